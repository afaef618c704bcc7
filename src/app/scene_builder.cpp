#include "app/scene_builder.h"

#include "app/board_view.h"
#include "app/canvas_fit.h"
#include "app/loop_control.h"
#include "app/title_view.h"
#include "board_square/game_controller.h"
#include "engine/context.h"
#include "shell/sound_controller.h"
#include "state/constant.h"

namespace app {

namespace {

// Starts the square board on the chosen pack and level, with its frame.
void StartBoardDirectly(engine::Context& ctx, const LevelChoice& choice) {
  Corvane::Constant::IS_INFINITE = false;
  Corvane::Constant::PACK = choice.pack;
  Corvane::Constant::LEVEL = choice.level;
  auto& board = Corvane::Pipeway::CreateSquareBoard(ctx);
  LoopControl& loop = ctx.Get<LoopControl>();
  engine::Node& view = BuildBoardView(ctx, board, BoardViewCallbacks{[&loop] { loop.RequestQuit(); }});
  view.SetActive(true);
  board.GetNode().SetActive(true);
}

}  // namespace

void BuildScene(engine::Context& ctx, const Options& options) {
  LoopControl& loop = ctx.Get<LoopControl>();
  loop.AddFrameHook("fit canvas", FitCanvasToScreen);
  FitCanvasToScreen(ctx);
  if (options.gameMode) Corvane::Constant::GAME_MODE = *options.gameMode;

  ctx.Get<Corvane::SoundController>().PlayMusic();

  if (options.level) {
    StartBoardDirectly(ctx, *options.level);
    return;
  }

  engine::Context* context = &ctx;
  BuildTitleView(ctx, TitleCallbacks{
                          // The menus take over here once they exist.
                          [context] { context->log.Info("play pressed"); },
                          // Until the menus handle Back, Back on the title ends the game.
                          [&loop] { loop.RequestQuit(); },
                      });
}

}  // namespace app
