// The scene as the game builds it: views, popups and menus wired to each other.
#include "app/scene_builder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/popup_views/popup_views.h"
#include "app/views/log_console_view.h"
#include "engine/context.h"
#include "engine/navigator.h"
#include "shell/log_tracking.h"
#include "shell/popup_hub.h"
#include "shell/ui_controller.h"
#include "state/play_state.h"
#include "state/settings.h"

namespace app {
namespace {

TEST(SceneBuilder, EndlessNoticePlayOpensTheEndlessPacksInEndlessMode) {
  engine::Context ctx;
  ctx.log.toStderr = false;
  ctx.screen = {540, 960};
  ctx.Get<Corvane::Settings>().UNLOCK_INFINITIVE(true);
  BuildScene(ctx, Options{});
  for (int i = 0; i < 30; ++i) ctx.Step(1.0f / 60);

  PopupViews& popups = ctx.Get<PopupViews>();
  ctx.Get<Corvane::iPopup>().InfyPopup();
  engine::Node* play = popups.endless.panel->Find("Play");
  ASSERT_NE(play, nullptr);
  play->button->onClick[0](*play);
  for (int i = 0; i < 30; ++i) ctx.Step(1.0f / 60);

  EXPECT_TRUE(ctx.Get<Corvane::PlayState>().IS_INFINITE);
  EXPECT_EQ(ctx.Get<engine::Navigator>().Current(), "EndlessView");
}

// Endless mode opened in an earlier run is no news: the notice stays closed at every
// start, and the lock is gone.
TEST(SceneBuilder, AnOpenEndlessModeIsNotAnnouncedAtStart) {
  for (int start = 0; start < 3; ++start) {
    SCOPED_TRACE(start);
    engine::Context ctx;
    ctx.log.toStderr = false;
    ctx.screen = {540, 960};
    ctx.Get<Corvane::Settings>().UNLOCK_INFINITIVE(true);
    BuildScene(ctx, Options{});
    for (int i = 0; i < 30; ++i) ctx.Step(1.0f / 60);
    Corvane::iPopup& hub = ctx.Get<Corvane::iPopup>();
    ASSERT_NE(hub._unlockInfinitivePopup, nullptr);
    EXPECT_FALSE(hub._unlockInfinitivePopup->IsOpen());
    EXPECT_FALSE(hub.popupShowed);
  }
}

// The test context's device is not a test device: the console runs only when asked for.
TEST(SceneBuilder, TheLogConsoleRunsOnlyWithItsOption) {
  for (bool asked : {false, true}) {
    SCOPED_TRACE(asked);
    engine::Context ctx;
    ctx.log.toStderr = false;
    ctx.screen = {540, 960};
    Options options;
    options.logConsole = asked;
    BuildScene(ctx, options);
    ctx.Step(1.0f / 60);
    ctx.log.Info("a line");
    engine::Node* console = ctx.scene.Canvas().Find(views::kLogConsoleName);
    ASSERT_NE(console, nullptr);
    EXPECT_EQ(console->ActiveSelf(), asked);
    EXPECT_EQ(console->GetBehaviour<Corvane::LogTracking>()->logs.empty(), !asked);
  }
}

// The game mode is the start value's alone: settings has no row that changes it, and the
// pack list names the mode the game was started in.
TEST(SceneBuilder, TheGameModeComesFromTheStartAndSettingsOffersNoBoardChoice) {
  struct Case {
    std::optional<int> mode;
    int expected;
    const char* subtitle;
  };
  const Case cases[] = {{std::nullopt, 1, "BRIDGE MODE"}, {2, 2, "FREEZE MODE"}, {0, 0, "CLASSIC MODE"}};
  for (const Case& c : cases) {
    engine::Context ctx;
    ctx.log.toStderr = false;
    ctx.screen = {540, 960};
    Options options;
    options.gameMode = c.mode;
    BuildScene(ctx, options);
    ctx.Step(1.0f / 60);
    EXPECT_EQ(ctx.scene.Canvas().FindPath("SettingsView/List/Board"), nullptr) << c.subtitle;
    EXPECT_EQ(ctx.Get<Corvane::PlayState>().GAME_MODE, c.expected) << c.subtitle;
    EXPECT_EQ(ctx.scene.Canvas().FindPath("PackView/Header/Subtitle")->text->text, c.subtitle);
  }
}

// A pack whose last level is solved shows a tick and COMPLETE with its count of Perfect
// levels in place of its level and bar; a pack waiting on level 160 does not.
TEST(SceneBuilder, AFinishedPackLooksFinishedOnThePackList) {
  struct Case {
    int pack;
    std::string marks;
    bool finished;
    const char* text;
  };
  const std::string allSolved(160, Corvane::Settings::kLevelSolved);
  std::string mixed = allSolved;
  for (int i = 0; i < 37; ++i) mixed[static_cast<size_t>(i * 4)] = Corvane::Settings::kLevelPerfect;
  std::string waiting = mixed;
  waiting.back() = Corvane::Settings::kLevelOpen;
  const Case cases[] = {
      {2, mixed, true, "COMPLETE \xC2\xB7 37 PERFECT"},
      {3, allSolved, true, "COMPLETE \xC2\xB7 0 PERFECT"},
      {4, waiting, false, nullptr},
  };
  engine::Context ctx;
  ctx.log.toStderr = false;
  ctx.screen = {540, 960};
  for (const Case& c : cases) ctx.prefs->SetString("LEVEL_MARKS_KEY_1_" + std::to_string(c.pack), c.marks);
  BuildScene(ctx, Options{});
  ctx.Step(1.0f / 60);
  ctx.Get<engine::Navigator>().Send(Corvane::MenuEvent::ChoosePack);
  ctx.Step(1.0f / 60);
  for (const Case& c : cases) {
    engine::Node* card = ctx.scene.Canvas().FindPath("PackView/Scroll/List/" + std::to_string(c.pack));
    ASSERT_NE(card, nullptr) << c.pack;
    EXPECT_EQ(card->Find("Tick")->ActiveSelf(), c.finished) << c.pack;
    EXPECT_EQ(card->Find("Complete")->ActiveSelf(), c.finished) << c.pack;
    EXPECT_EQ(card->Find("Progress")->ActiveSelf(), !c.finished) << c.pack;
    EXPECT_EQ(card->Find("Fill")->ActiveSelf(), !c.finished) << c.pack;
    if (c.finished) {
      EXPECT_EQ(card->Find("Complete")->text->text, c.text) << c.pack;
    }
  }
}

}  // namespace
}  // namespace app
