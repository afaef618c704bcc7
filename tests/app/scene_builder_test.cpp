// The scene as the game builds it: views, popups and menus wired to each other.
#include "app/scene_builder.h"

#include <gtest/gtest.h>

#include "app/popup_views/popup_views.h"
#include "engine/context.h"
#include "engine/navigator.h"
#include "shell/popup_hub.h"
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

}  // namespace
}  // namespace app
