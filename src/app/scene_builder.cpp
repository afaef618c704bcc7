#include "app/scene_builder.h"

#include <memory>
#include <string>

#include "app/canvas_fit.h"
#include "app/light/light_game.h"
#include "app/loop_control.h"
#include "app/popup_views/popup_views.h"
#include "app/views/log_console_view.h"
#include "app/sudoku/sudoku_scene.h"
#include "app/views/menus.h"
#include "app/views/puzzle_boards.h"
#include "engine/context.h"
#include "shell/service.h"
#include "shell/ui_controller.h"
#include "light/light_rules.h"
#include "state/play_state.h"

namespace app {

void BuildScene(engine::Context& ctx, const Options& options) {
  LoopControl& loop = ctx.Get<LoopControl>();
  loop.AddFrameHook("fit canvas", FitCanvasToScreen);
  FitCanvasToScreen(ctx);
  if (options.game == GameKind::Sudoku) {
    if (options.syncUrl) ctx.Get<Corvane::iService>().syncUrl = *options.syncUrl;
    sudoku::BuildSudokuScene(ctx);
    return;
  }
  if (options.gameMode) ctx.Get<Corvane::PlayState>().GAME_MODE = *options.gameMode;
  const bool light = options.game == GameKind::Light;
  if (light) ctx.Get<Corvane::PlayState>().GAME_MODE = Corvane::Gridlamp::kLightGameMode;

  // The popups first, so that the menus find them in the hub and keep them. The
  // endless notice's play button goes through the menu's own endless handler (which
  // also switches the play state to endless), once the menus exist.
  auto menus = std::make_shared<Corvane::UIController*>(nullptr);
  BuildPopupViews(ctx, PopupViewCallbacks{[menus] {
                    if (*menus) (*menus)->Pack(std::to_string(Corvane::UIController::kEndlessButton));
                  }});

  views::MenuWiring wiring;
  if (light) light::UseLightGame(wiring);
  wiring.onQuit = [&loop] { loop.RequestQuit(); };
  if (options.level) {
    wiring.startPack = options.level->pack;
    wiring.startLevel = options.level->level;
  }
  wiring.startDaily = options.daily;
  wiring.startPuzzle = options.puzzle;
  if (options.today) ctx.Get<views::DailyToday>().fixed = options.today;
  views::BuildMenus(ctx, wiring);
  *menus = wiring.controller;

  // The once-a-day version check runs on the first frame.
  auto& service = ctx.Get<Corvane::iService>();
  if (options.syncUrl) service.syncUrl = *options.syncUrl;
  ctx.scene.Canvas().AddChild("Service").AddBehaviour<Corvane::ServiceStart>(ctx);

  // Last, so it lies over every view and popup.
  views::BuildLogConsole(ctx, options.logConsole);
}

}  // namespace app
