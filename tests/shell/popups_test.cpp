// The popup hub: which popup opens when, and how long the boards are blocked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/popup_hub.h"
#include "shell/shell_fakes.h"
#include "state/play_state.h"
#include "state/settings.h"

namespace Corvane {
namespace {

using namespace std::chrono_literals;

// Wires a hub to four bare popups, a message text and a clock moved by hand. Member order matters:
// ctx comes first because the platform, settings, hub and popups are all obtained from it in the
// initialisers below, before the constructor body connects them.
class PopupHubTest : public ::testing::Test {
 protected:
  PopupHubTest() {
    ctx.log.toStderr = false;
    ctx.log.Subscribe([this](engine::LogKind, const std::string& line) { log.push_back(line); });
    platform.appVersion = "1.2";
    // Reads clock.now at each call, so Advance moves the time the settings see without any
    // waiting.
    settings.clock = [this] { return clock.now; };
    // Watching is what lets the hub follow a popup's opening and closing; the assignments below
    // merely tell it which popup serves which purpose.
    for (engine::Popup* p : {&message, &rate, &upgrade, &endless}) hub.Watch(*p);
    hub._popup = &message;
    hub._ratePopup = &rate;
    hub._upgradePopup = &upgrade;
    hub._unlockInfinitivePopup = &endless;
    // The text is optional on a node, so it has to exist before Show can write into it.
    messageText.text.emplace();
    hub.messageTxt = &messageText;
  }
  bool Logged(const std::string& start) const {
    for (const auto& l : log)
      if (l.rfind(start, 0) == 0) return true;
    return false;
  }

  engine::Context ctx;
  std::vector<std::string> log;
  test::RecordingPlatform& platform = test::UseRecordingPlatform(ctx);
  test::ManualClock clock;
  Settings& settings = ctx.Get<Settings>();
  iPopup& hub = ctx.Get<iPopup>();
  engine::Popup& message = test::MakeBarePopup(ctx, "Message");
  engine::Popup& rate = test::MakeBarePopup(ctx, "Rate");
  engine::Popup& upgrade = test::MakeBarePopup(ctx, "Upgrade");
  engine::Popup& endless = test::MakeBarePopup(ctx, "Endless");
  engine::Node messageText{"MessageText"};
};

// The 0.01 second steps are short enough to land inside each animation, while RunFrames runs long
// enough to finish it. The block has to cover both animations, not just the time the popup stands
// open.
TEST_F(PopupHubTest, BoardIsBlockedFromTheOpeningUntilFullyClosed) {
  message.Open();
  EXPECT_TRUE(hub.popupShowed) << "blocked while the opening animation runs";
  ctx.Step(0.01f);
  EXPECT_EQ(message.GetState(), engine::Popup::State::Opening);
  EXPECT_TRUE(hub.popupShowed);
  test::RunFrames(ctx);
  message.Close();
  ctx.Step(0.01f);
  EXPECT_EQ(message.GetState(), engine::Popup::State::Closing);
  EXPECT_TRUE(hub.popupShowed) << "still blocked while it closes";
  test::RunFrames(ctx);
  EXPECT_FALSE(hub.popupShowed);
}

TEST_F(PopupHubTest, ClosingOnePopupKeepsTheBoardBlockedWhileAnotherIsOpen) {
  rate.Open();
  endless.Open();
  test::RunFrames(ctx);
  endless.Close();
  test::RunFrames(ctx);
  EXPECT_TRUE(hub.popupShowed);
  EXPECT_EQ(hub.OpenCount(), 1);
  rate.Close();
  test::RunFrames(ctx);
  EXPECT_FALSE(hub.popupShowed);
}

// Reopening halfway through closing must neither count the popup twice nor let the interrupted
// close release the board, hence a count of exactly 1 once the animation is over.
TEST_F(PopupHubTest, ReopeningDuringTheClosingAnimationStaysBlocked) {
  message.Open();
  test::RunFrames(ctx);
  message.Close();
  ctx.Step(0.05f);
  message.Open();
  test::RunFrames(ctx);
  EXPECT_TRUE(hub.popupShowed);
  EXPECT_EQ(hub.OpenCount(), 1);
}

TEST_F(PopupHubTest, TheLastOpenedPopupIsLastAmongItsSiblings) {
  rate.Open();
  message.Open();
  // A reference to the live child list, so the second check sees the order after rate is opened
  // again.
  auto& kids = ctx.scene.Canvas().Children();
  EXPECT_EQ(kids.back().get(), &message.GetNode());
  rate.Close();
  test::RunFrames(ctx);
  rate.Open();
  EXPECT_EQ(kids.back().get(), &rate.GetNode());
}

TEST_F(PopupHubTest, ShowPutsTheMessageIntoTheTextAndOpens) {
  hub.Show("No hints left");
  EXPECT_EQ(messageText.text->text, "No hints left");
  EXPECT_TRUE(message.IsOpen());
}

TEST_F(PopupHubTest, InfyPopupOpensTheEndlessNotice) {
  hub.InfyPopup();
  EXPECT_TRUE(endless.IsOpen());
}

// The tip opens on level 1 of pack 1 the first time each mode gets there: Bridge under
// the key it always had (a player who saw it before never sees it again), every other
// mode under its own.
TEST_F(PopupHubTest, TheFirstTipOpensOncePerModeOnTheFirstLevel) {
  engine::Popup& tip = test::MakeBarePopup(ctx, "Tip");
  hub.Watch(tip);
  hub._tipPopup = &tip;
  struct Case {
    const char* name;
    PlayState play;
    bool opens;
  };
  const Case cases[] = {
      {"Classic, first level", {0, 1, 1, false}, true},
      {"Classic again", {0, 1, 1, false}, false},
      {"Freeze, not the first level", {2, 1, 2, false}, false},
      {"Freeze, another pack", {2, 2, 1, false}, false},
      {"Freeze, endless", {2, 1, 1, true}, false},
      {"Freeze, first level", {2, 1, 1, false}, true},
      {"Hexagon", {10, 1, 1, false}, true},
      {"Hexa Freeze", {11, 1, 1, false}, true},
      {"the light game", {20, 1, 1, false}, true},
      {"Bridge, seen before this change", {1, 1, 1, false}, false},
  };
  // Marks the tip as seen under the key without a mode suffix, which is the one Bridge, mode 1,
  // reads. The last case therefore stays closed.
  ctx.prefs->SetInt(Settings::TIP_SHOWN_KEY, 1);
  for (const Case& c : cases) {
    tip.Close();
    // Half a second of frames lets the tip from the case before finish closing, so IsOpen reflects
    // this case alone.
    for (int i = 0; i < 30; ++i) ctx.Step(1.0f / 60);
    EXPECT_EQ(hub.FirstTip(c.play), c.opens) << c.name;
    EXPECT_EQ(tip.IsOpen(), c.opens) << c.name;
    // Checked just for cases that open: showing the tip must also record it for that mode.
    EXPECT_TRUE(settings.TIP_SHOWN(c.play.GAME_MODE) || !c.opens) << c.name;
  }
  // Freeze, mode 2, is stored under its own suffixed key, while Bridge gets no such key and keeps
  // using the plain one.
  EXPECT_EQ(ctx.prefs->GetInt("TIP_SHOWN_KEY_2", 0), 1);
  EXPECT_FALSE(ctx.prefs->HasKey("TIP_SHOWN_KEY_1"));
}

// With no popup assigned, the hub logs the gap and leaves the board unblocked; a block set here
// would have no popup whose closing could lift it.
TEST_F(PopupHubTest, MissingViewsAreLoggedAndNothingElseHappens) {
  hub._popup = nullptr;
  hub._unlockInfinitivePopup = nullptr;
  hub.Show("text");
  hub.InfyPopup();
  EXPECT_TRUE(Logged("No view for the message popup"));
  EXPECT_TRUE(Logged("No view for the endless-mode notice"));
  EXPECT_FALSE(hub.popupShowed);
}

TEST_F(PopupHubTest, RatePromptAtTheFirstSolveAndNotAgainWithinTwelveHours) {
  hub.CompletePopup();
  EXPECT_TRUE(rate.IsOpen()) << "fresh install: no rate time stored";
  rate.Close();
  test::RunFrames(ctx);

  clock.Advance(11h + 59min);
  hub.CompletePopup();
  EXPECT_FALSE(rate.IsOpen());

  // Brings the total to exactly twelve hours, so the limit is inclusive. It also shows that the
  // refused call a minute earlier did not restart the wait.
  clock.Advance(1min);
  hub.CompletePopup();
  EXPECT_TRUE(rate.IsOpen()) << "twelve hours after it was shown";
}

// No rate time is stored here, so without CAN_RATE(false) the prompt would open as on a fresh
// install.
TEST_F(PopupHubTest, RatedPlayersAreNeverAskedAgain) {
  settings.CAN_RATE(false);
  clock.Advance(24h * 400);
  hub.CompletePopup();
  EXPECT_FALSE(rate.IsOpen());
}

struct UpgradeCase {
  const char* lastVersion;
  const char* appVersion;
  bool offered;
};

// Parts compare as numbers, not as text: 1.10 is newer than 1.9. When the shared parts are equal
// the longer version wins, so 1.2.0 is offered over 1.2. A version that does not parse, on either
// side, gives no offer.
TEST_F(PopupHubTest, UpgradeOfferOnlyForANewerVersion) {
  const UpgradeCase cases[] = {
      {"1.3", "1.2", true},   {"1.2", "1.2", false},     {"1.1", "1.2", false}, {"1.2.0", "1.2", true},
      {"2.0", "1.10", true},  {"1.10", "1.9", true},     {"1.9", "1.10", false}, {"bad", "1.2", false},
      {"1.3", "", false},
  };
  for (const UpgradeCase& c : cases) {
    // Each case needs its own context, because an offer shown in one records its time and would
    // hold back the next for twelve hours.
    engine::Context fresh;
    fresh.log.toStderr = false;
    test::RecordingPlatform& p = test::UseRecordingPlatform(fresh);
    p.appVersion = c.appVersion;
    iPopup& h = fresh.Get<iPopup>();
    engine::Popup& offer = test::MakeBarePopup(fresh, "Upgrade");
    h._upgradePopup = &offer;
    fresh.Get<Settings>().LAST_VERSION(c.lastVersion);
    h.ShowPopupUpgrade();
    EXPECT_EQ(offer.IsOpen(), c.offered) << c.lastVersion << " vs " << c.appVersion;
    EXPECT_EQ(fresh.prefs->HasKey(Settings::SHOW_UPGRADE_TIME_KEY), c.offered) << "time recorded only when shown";
  }
}

// The stored 1.3 stays newer than the running 1.2 throughout, so the time since the last offer is
// all that decides: refused at 11 hours, shown again at exactly 12.
TEST_F(PopupHubTest, UpgradeOfferAtMostOncePerTwelveHours) {
  settings.LAST_VERSION("1.3");
  hub.ShowPopupUpgrade();
  ASSERT_TRUE(upgrade.IsOpen());
  upgrade.Close();
  test::RunFrames(ctx);
  clock.Advance(11h);
  hub.ShowPopupUpgrade();
  EXPECT_FALSE(upgrade.IsOpen());
  clock.Advance(1h);
  hub.ShowPopupUpgrade();
  EXPECT_TRUE(upgrade.IsOpen());
}

}  // namespace
}  // namespace Corvane
