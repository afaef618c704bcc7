// The popups as built for the game: presses reach their buttons, the backdrop keeps
// presses from the views below, and Back closes the popup on top.
#include "app/popup_views/popup_views.h"

#include <gtest/gtest.h>

#include "engine/context.h"
#include "engine/navigator.h"
#include "engine/node.h"
#include "engine/ui.h"
#include "shell/popup_hub.h"
#include "shell/rate.h"
#include "shell/shell_fakes.h"
#include "state/constant.h"
#include "state/play_state.h"
#include "state/settings.h"

namespace app {
namespace {

// Runs the popups against a real engine context with no window. The constructor puts one large
// button on the canvas, then builds the popups. A test opens a popup through hub, waits with
// Settle and presses its parts with Tap, which sends pointer input through DispatchUi as play
// does. The outcome is read from three places: the popup's own state, platform.opened for
// addresses the code asked to open, and viewPresses for presses that got past the popups.
class PopupViewsTest : public ::testing::Test {
 protected:
  PopupViewsTest() {
    ctx.log.toStderr = false;
    ctx.screen = {1080, 1920};
    ctx.canvas.scaleFactor = 1.0f;
    // A button of a view under the popups, in the middle of the screen.
    engine::Node& below = ctx.scene.Canvas().AddChild("ViewButton");
    // At 2000 x 2000 about the centre it reaches past all edges of the 1080 x 1920 screen, so a
    // press let through anywhere is counted.
    below.collider = engine::Collider{{2000, 2000}, {}};
    below.button.emplace();
    below.button->AddListener([this](engine::Node&) { ++viewPresses; });
    BuildPopupViews(ctx);
  }

  // A press and release on the node's centre, one frame each.
  void Tap(const engine::Node& node) {
    // Read once, so the release lands where the press did even if the node moves or scales in
    // between.
    engine::Vec3 at = node.WorldPosition();
    engine::Vec2 screen = ctx.canvas.CanvasToScreen({at.x, at.y}, ctx.screen);
    ctx.input.PointerDown(screen);
    Frame();
    ctx.input.PointerUp(screen);
    Frame();
  }
  void Frame() {
    // The input is set before Frame is called, so it has to be dispatched before BeginFrame starts
    // the next frame's input.
    engine::DispatchUi(ctx);
    ctx.Step(1.0f / 60.0f);
    ctx.input.BeginFrame();
  }
  // 30 frames of 1/60 s give half a second of game time for a popup to finish opening or closing.
  void Settle() {
    for (int i = 0; i < 30; ++i) Frame();
  }
  engine::Node& Part(const popup_views::PopupFrame& frame, const std::string& path) {
    engine::Node* node = frame.panel->FindPath(path);
    EXPECT_NE(node, nullptr) << path;
    return *node;
  }

  // Declared first because the references below are initialised from it.
  engine::Context ctx;
  Corvane::test::RecordingPlatform& platform = Corvane::test::UseRecordingPlatform(ctx);
  // Bound before the constructor's body runs; BuildPopupViews then fills this same object.
  PopupViews& views = ctx.Get<PopupViews>();
  Corvane::iPopup& hub = ctx.Get<Corvane::iPopup>();
  int viewPresses = 0;
};

TEST_F(PopupViewsTest, BuiltHiddenAndHandedToTheHub) {
  for (const auto* frame : {&views.message, &views.rate, &views.upgrade, &views.endless}) {
    EXPECT_FALSE(frame->root->ActiveSelf());
    EXPECT_FALSE(frame->popup->IsOpen());
  }
  EXPECT_EQ(hub._popup, views.message.popup);
  EXPECT_EQ(hub._ratePopup, views.rate.popup);
  EXPECT_EQ(hub._upgradePopup, views.upgrade.popup);
  EXPECT_EQ(hub._unlockInfinitivePopup, views.endless.popup);
  ASSERT_NE(hub.messageTxt, nullptr);
  // Also proves that ViewButton counts at all, without which the zero in the five stars test would
  // mean nothing.
  Tap(*ctx.scene.Canvas().Find("ViewButton"));
  EXPECT_EQ(viewPresses, 1) << "closed popups take no presses";
}

TEST_F(PopupViewsTest, FiveStarsAndConfirmOpenTheStoreAndClose) {
  hub.CompletePopup();
  Settle();
  engine::Node& confirm = Part(views.rate, "Main/Confirm");
  Tap(confirm);
  EXPECT_TRUE(platform.opened.empty()) << "confirm does nothing before a star is chosen";
  Tap(Part(views.rate, "Main/Stars/Star5"));
  EXPECT_EQ(views.rater->score, 5);
  Tap(confirm);
  Settle();
  ASSERT_EQ(platform.opened.size(), 1u);
  EXPECT_EQ(platform.opened[0], Corvane::Constant::APP_STORE_URL);
  EXPECT_FALSE(views.rate.popup->IsOpen());
  EXPECT_FALSE(hub.popupShowed);
  EXPECT_EQ(viewPresses, 0) << "no press went through to the view below";
}

TEST_F(PopupViewsTest, ThreeStarsLeadToTheFeedbackMail) {
  hub.RatePopup();
  Settle();
  Tap(Part(views.rate, "Main/Stars/Star3"));
  Tap(Part(views.rate, "Main/Confirm"));
  ASSERT_TRUE(Part(views.rate, "Feedback").ActiveSelf());
  EXPECT_FALSE(Part(views.rate, "Main").ActiveSelf());
  Tap(Part(views.rate, "Feedback/Send"));
  Settle();
  ASSERT_EQ(platform.opened.size(), 1u);
  // With start position 0, rfind can match only at the front, so a result of 0 means "begins
  // with".
  EXPECT_EQ(platform.opened[0].rfind("mailto:" + Corvane::Constant::FEEDBACK_EMAIL + "?subject=", 0), 0u);
  EXPECT_FALSE(views.rate.popup->IsOpen());
}

TEST_F(PopupViewsTest, UpgradeButtonOpensTheStore) {
  ctx.Get<Corvane::Settings>().LAST_VERSION("99.0");
  hub.ShowPopupUpgrade();
  Settle();
  ASSERT_TRUE(views.upgrade.popup->IsOpen());
  Tap(Part(views.upgrade, "Update"));
  Settle();
  ASSERT_EQ(platform.opened.size(), 1u);
  EXPECT_EQ(platform.opened[0], Corvane::Constant::APP_STORE_URL);
  EXPECT_FALSE(views.upgrade.popup->IsOpen());
}

TEST_F(PopupViewsTest, MessageIsWrappedAndTheOkButtonCloses) {
  // The message holds no line break of its own, so the one found below can come only from
  // wrapping.
  hub.Show("No hints are left for this level. Solve it to earn more of them.");
  Settle();
  const std::string& shown = hub.messageTxt->text->text;
  EXPECT_NE(shown.find('\n'), std::string::npos);
  Tap(Part(views.message, "Ok"));
  Settle();
  EXPECT_FALSE(views.message.popup->IsOpen());
}

TEST_F(PopupViewsTest, EndlessNoticePlayButtonClosesAndReports) {
  // A second build is ignored, so this test builds its own context.
  engine::Context other;
  other.log.toStderr = false;
  int played = 0;
  PopupViews& built = BuildPopupViews(other, PopupViewCallbacks{[&played] { ++played; }});
  other.Get<Corvane::iPopup>().InfyPopup();
  // Tap works on the fixture's ctx, so the listener in the other context is called directly.
  built.endless.panel->Find("Play")->button->onClick[0](*built.endless.panel->Find("Play"));
  for (int i = 0; i < 30; ++i) other.Step(1.0f / 60.0f);
  EXPECT_EQ(played, 1);
  EXPECT_FALSE(built.endless.popup->IsOpen());
}

// Each mode's tip says its own rule, and the tip shows the one of the mode played
// when it opens.
TEST_F(PopupViewsTest, TheTipSaysTheRuleOfTheModePlayed) {
  struct Case {
    int mode;
    const char* word;  // a word only this mode's rule has
  };
  // Modes 2 and 11 share a word, so the full text is compared with TipOf as well.
  const Case cases[] = {{0, "empty"}, {1, "bridge"}, {2, "frozen"}, {10, "six sides"}, {11, "frozen"}, {20, "turns"}};
  for (const Case& c : cases) {
    // Set before TipPopup, since the tip picks its text on opening; each round closes it again for
    // the next mode.
    ctx.Get<Corvane::PlayState>().GAME_MODE = c.mode;
    hub.TipPopup();
    Settle();
    const std::string rule = Part(views.tip, "Rule").text->text;
    EXPECT_NE(rule.find(c.word), std::string::npos) << c.mode << ": " << rule;
    EXPECT_EQ(rule, TipOf(c.mode).rule);
    EXPECT_EQ(Part(views.tip, "Goal").text->text, TipOf(c.mode).goal);
    views.tip.popup->Close();
    Settle();
  }
  EXPECT_EQ(std::string(TipOf(99).rule), TipOf(0).rule);  // no such mode: Classic's
  EXPECT_NE(std::string(TipOf(20).goal), TipOf(0).goal);  // the light game has its own goal
}

TEST_F(PopupViewsTest, LaterPopupDrawsAboveAndBackClosesItFirst) {
  hub.RatePopup();
  hub.Show("Hello");
  Settle();
  // The earlier popup's face is compared with the later one's backdrop, its lowest layer.
  int rateFace = views.rate.panel->FindPath("Face/Middle")->sprite->sortingOrder;
  int messageBackdrop = views.message.root->Find("Backdrop")->sprite->sortingOrder;
  EXPECT_GT(messageBackdrop, rateFace) << "the whole later popup lies above the earlier one";
  EXPECT_EQ(views.Topmost(), views.message.popup);

  ctx.input.backPressed = true;
  EXPECT_TRUE(views.HandleBack());
  EXPECT_FALSE(ctx.input.backPressed) << "the press is taken";
  Settle();
  EXPECT_FALSE(views.message.popup->IsOpen());
  EXPECT_TRUE(views.rate.popup->IsOpen());
  EXPECT_TRUE(hub.popupShowed);

  // The first Back left popupShowed true because the rate popup was still open; it falls only when
  // this last one closes.
  ctx.input.backPressed = true;
  EXPECT_TRUE(views.HandleBack());
  Settle();
  EXPECT_FALSE(hub.popupShowed);
  ctx.input.backPressed = true;
  EXPECT_FALSE(views.HandleBack()) << "no popup open: Back is left to the views";
  EXPECT_TRUE(ctx.input.backPressed);
}

TEST(WrapText, BreaksAtBlanksAndKeepsLineBreaks) {
  using popup_views::WrapText;
  // The width is inclusive: "one two" is exactly 7 characters and stays on one line.
  EXPECT_EQ(WrapText("one two three", 7), "one two\nthree");
  EXPECT_EQ(WrapText("a\nb c", 10), "a\nb c");
  // A word of 15 letters exceeds the width of 5 but is kept whole, and the break comes at the next
  // blank.
  EXPECT_EQ(WrapText("unbreakableword x", 5), "unbreakableword\nx");
  EXPECT_EQ(WrapText("", 5), "");
}

}  // namespace
}  // namespace app
