#include "app/scene_builder.h"

#include <memory>
#include <string>

#include "app/canvas_fit.h"
#include "app/loop_control.h"
#include "app/popup_views/popup_views.h"
#include "app/sudoku/sudoku_scene.h"
#include "app/views/menus.h"
#include "engine/context.h"
#include "shell/service.h"
#include "shell/ui_controller.h"
#include "state/play_state.h"

namespace app {

void BuildScene(engine::Context& ctx, const Options& options) {
  LoopControl& loop = ctx.Get<LoopControl>();
  loop.AddFrameHook("fit canvas", FitCanvasToScreen);
  FitCanvasToScreen(ctx);
  if (options.game == "sudoku") {
    if (options.syncUrl) ctx.Get<Corvane::iService>().syncUrl = *options.syncUrl;
    sudoku::BuildSudokuScene(ctx);
    return;
  }
  if (options.gameMode) ctx.Get<Corvane::PlayState>().GAME_MODE = *options.gameMode;

  // The popups first, so that the menus find them in the hub and keep them. The
  // endless notice's play button goes through the menu's own endless handler (which
  // also switches the play state to endless), once the menus exist.
  auto menus = std::make_shared<Corvane::UIController*>(nullptr);
  BuildPopupViews(ctx, PopupViewCallbacks{[menus] {
                    if (*menus) (*menus)->Pack(std::to_string(Corvane::UIController::kEndlessButton));
                  }});

  views::MenuWiring wiring;
  wiring.onQuit = [&loop] { loop.RequestQuit(); };
  if (options.level) {
    wiring.startPack = options.level->pack;
    wiring.startLevel = options.level->level;
  }
  views::BuildMenus(ctx, wiring);
  *menus = wiring.controller;

  // The once-a-day version check runs on the first frame.
  auto& service = ctx.Get<Corvane::iService>();
  if (options.syncUrl) service.syncUrl = *options.syncUrl;
  ctx.scene.Canvas().AddChild("Service").AddBehaviour<Corvane::ServiceStart>(ctx);
}

}  // namespace app
