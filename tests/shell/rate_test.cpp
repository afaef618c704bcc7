// The rate prompt's content: the star score, the confirm button, and where a score
// leads.
#include "shell/rate.h"

#include <gtest/gtest.h>

#include "engine/ui.h"
#include "shell/popup_hub.h"
#include "shell/shell_fakes.h"
#include "state/constant.h"
#include "state/settings.h"

namespace Corvane {
namespace {

using namespace std::chrono_literals;

// The colours differ from one another, so a value taken from the wrong field fails the comparison.
const engine::Color kActive{1, 0.8f, 0.2f, 1};
const engine::Color kInactive{0.2f, 0.25f, 0.45f, 1};
const engine::Color kButtonOn{1, 0.75f, 0.3f, 1};

// A rate prompt as a scene would build it: five star glyphs, a locked confirm button,
// the main panel and the hidden feedback panel.
class RateTest : public ::testing::Test {
 protected:
  RateTest() {
    ctx.log.toStderr = false;
    settings.clock = [this] { return clock.now; };
    engine::Node& root = ctx.scene.Canvas().AddChild("RatePrompt");
    popup = &root.AddBehaviour<engine::Popup>();
    rate = &root.AddBehaviour<iRate>(ctx);
    rate->ACTIVE_COLOR = kActive;
    rate->UNACTIVE_COLOR = kInactive;
    rate->RATE_BUTTON_COLOR = kButtonOn;
    rate->main = &root.AddChild("Main");
    rate->main4Feedback = &root.AddChild("Feedback");
    rate->main4Feedback->SetActive(false);
    for (int i = 0; i < 5; ++i) {
      engine::Node& star = rate->main->AddChild("Star");
      // The star's colour is kept in its text, which has to exist before a score can light it.
      star.text.emplace();
      rate->StarIcons.push_back(&star);
    }
    engine::Node& confirm = rate->main->AddChild("Confirm");
    confirm.sprite.emplace();
    confirm.button.emplace();
    confirm.button->interactable = false;
    rate->rateButton = &confirm;
    // Ties the content to the popup's openings once the panels, stars and button are in place.
    rate->Attach(*popup);
    root.SetActive(false);
    // The hub opens the prompt through this pointer, so the tests go the same way as a solved
    // board.
    ctx.Get<iPopup>()._ratePopup = popup;
    ctx.Get<iPopup>().Watch(*popup);
  }

  // Opens through the hub, so the stored times apply: a second call opens nothing until twelve
  // hours have passed since the last showing.
  void OpenPrompt() {
    ctx.Get<iPopup>().CompletePopup();
    test::RunFrames(ctx);
  }
  void ClosePrompt() {
    popup->Close();
    test::RunFrames(ctx);
  }
  // Asks the engine about the whole node instead of reading the button's own flag.
  bool ConfirmLocked() const { return !engine::IsInteractable(*rate->rateButton); }

  engine::Context ctx;
  test::RecordingPlatform& platform = test::UseRecordingPlatform(ctx);
  test::ManualClock clock;
  Settings& settings = ctx.Get<Settings>();
  engine::Popup* popup = nullptr;
  iRate* rate = nullptr;
};

TEST_F(RateTest, StarsUpToTheScoreAreLit) {
  for (int score = 0; score <= 5; ++score) {
    rate->SelectScore(score);
    EXPECT_EQ(rate->score, score);
    // Star i is lit when i is below the score: a score of 3 lights stars 0, 1 and 2, and 0 lights
    // none.
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(rate->StarIcons[i]->text->color, i < score ? kActive : kInactive) << "score " << score << " star " << i;
  }
}

TEST_F(RateTest, ConfirmIsLockedUntilAStarIsChosen) {
  OpenPrompt();
  EXPECT_TRUE(ConfirmLocked());
  // With the score at 0 the call must change nothing: no store page, and the panels stay as they
  // are.
  rate->Rate();  // a stray call without a score
  EXPECT_TRUE(platform.opened.empty());
  EXPECT_TRUE(rate->main->ActiveSelf());
  EXPECT_FALSE(rate->main4Feedback->ActiveSelf());

  rate->SelectScore(2);
  EXPECT_FALSE(ConfirmLocked());
  EXPECT_EQ(rate->rateButton->button->normal, kButtonOn);
}

TEST_F(RateTest, EachOpeningStartsCleanAndLocked) {
  OpenPrompt();
  // Leaves as much behind as possible, a score, an unlocked button and the feedback panel, for the
  // next opening to reset.
  rate->SelectScore(3);
  rate->Rate();
  ASSERT_TRUE(rate->main4Feedback->ActiveSelf());
  ClosePrompt();

  // Without this the hub would refuse to open the prompt a second time.
  clock.Advance(12h);
  OpenPrompt();
  ASSERT_TRUE(popup->IsOpen());
  EXPECT_EQ(rate->score, 0);
  EXPECT_TRUE(rate->main->ActiveSelf());
  EXPECT_FALSE(rate->main4Feedback->ActiveSelf());
  EXPECT_TRUE(ConfirmLocked()) << "the score of the last opening must not unlock confirm";
  for (engine::Node* star : rate->StarIcons) EXPECT_EQ(star->text->color, kInactive);
}

struct ScoreCase {
  int score;
  bool toStore;  // opens the store page, closes the prompt, never asks again
};

class RateScoreTest : public RateTest, public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(RateScoreTest, HighScoresGoToTheStoreLowScoresToTheFeedbackPanel) {
  const ScoreCase c = GetParam();
  OpenPrompt();
  rate->SelectScore(c.score);
  rate->Rate();
  // Lets a closing popup finish, since the board stays blocked until the animation has ended.
  test::RunFrames(ctx);

  if (c.toStore) {
    ASSERT_EQ(platform.opened.size(), 1u);
    EXPECT_EQ(platform.opened[0], Constant::APP_STORE_URL);
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_FALSE(ctx.Get<iPopup>().popupShowed);
  } else {
    EXPECT_TRUE(platform.opened.empty());
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_FALSE(rate->main->ActiveSelf());
    EXPECT_TRUE(rate->main4Feedback->ActiveSelf());
    // A low score leaves the prompt open on the feedback panel, so the test closes it itself.
    ClosePrompt();
  }

  // The clock has stood still since the prompt opened. At 11 hours both outcomes are inside the
  // wait; at exactly 12 they part, and a year later the high score must still hold.
  clock.Advance(11h);
  EXPECT_FALSE(settings.CAN_RATE());
  clock.Advance(1h);
  EXPECT_EQ(settings.CAN_RATE(), !c.toStore) << "a low score asks again after 12 hours, a high one never";
  clock.Advance(24h * 365);
  EXPECT_EQ(settings.CAN_RATE(), !c.toStore);
}

// Scores 3 and 4 sit on either side of the border between feedback and store. The generator gives
// names such as Stars4, since test names must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Scores, RateScoreTest,
                         ::testing::Values(ScoreCase{1, false}, ScoreCase{3, false}, ScoreCase{4, true},
                                           ScoreCase{5, true}),
                         [](const auto& param) { return "Stars" + std::to_string(param.param.score); });

}  // namespace
}  // namespace Corvane
