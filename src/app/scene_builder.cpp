#include "app/scene_builder.h"

#include "app/canvas_fit.h"
#include "app/loop_control.h"
#include "app/popup_views/popup_views.h"
#include "app/views/menus.h"
#include "engine/context.h"
#include "engine/navigator.h"
#include "shell/service.h"
#include "state/constant.h"

namespace app {

void BuildScene(engine::Context& ctx, const Options& options) {
  LoopControl& loop = ctx.Get<LoopControl>();
  loop.AddFrameHook("fit canvas", FitCanvasToScreen);
  FitCanvasToScreen(ctx);
  if (options.gameMode) Corvane::Constant::GAME_MODE = *options.gameMode;

  // The popups first, so that the menus find them in the hub and keep them.
  engine::Context* context = &ctx;
  BuildPopupViews(ctx, PopupViewCallbacks{[context] { context->Get<engine::Navigator>().Send("INFINITIVE"); }});

  views::MenuWiring wiring;
  wiring.onQuit = [&loop] { loop.RequestQuit(); };
  if (options.level) {
    wiring.startPack = options.level->pack;
    wiring.startLevel = options.level->level;
  }
  views::BuildMenus(ctx, wiring);

  // The once-a-day version check runs on the first frame.
  auto& service = ctx.Get<Corvane::iService>();
  if (options.syncUrl) service.syncUrl = *options.syncUrl;
  ctx.scene.Canvas().AddChild("Service").AddBehaviour<Corvane::ServiceStart>(ctx);
}

}  // namespace app
