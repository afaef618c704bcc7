// Where the game draws the cells of a level: the level is laid out in-process with the
// game's own board code and camera, as the game does for --level in a window of that
// size, and each line of its solution is read back as a drag in window pixels.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/game_run.h"
#include "lines/view/board_store.h"
#include "lines/view/game_controller.h"
#include "engine/context.h"
#include "state/play_state.h"

namespace board_pixels {

// The solution's lines as drags; empty (with a reason) when the level was not read
// from its file as a board of the expected size.
inline std::vector<game_run::Drag> SolutionDrags(const std::filesystem::path& resources, const Corvane::PlayState& play,
                                                 engine::ScreenSize window, int columns, int rows,
                                                 std::string* problem) {
  std::vector<game_run::Drag> drags;
  engine::Context ctx;
  ctx.log.toStderr = false;
  ctx.screen = window;
  ctx.resources = engine::Resources(resources);
  Corvane::Pipeway::GameController& board = Corvane::Pipeway::CreateSquareBoard(ctx);
  Corvane::Pipeway::AddBoardStore(board);
  board.Start(play);
  const Corvane::Pipeway::BoardModel& model = board.Model();
  if (board.GeneratorStats().attempts > 0 || model.COLUMN != columns || model.ROW != rows || model.TrueLines.empty()) {
    *problem = "the fixture level was not shown as a " + std::to_string(columns) + " x " + std::to_string(rows) +
               " board";
    return drags;
  }
  for (const auto& line : model.TrueLines) {
    game_run::Drag drag;
    for (Corvane::GridPos cell : line.second) {
      engine::Vec3 world = board.Layout().ViewAt(cell)->GetNode().WorldPosition();
      drag.push_back(ctx.camera.WorldToScreen({world.x, world.y}, ctx.screen));
    }
    drags.push_back(std::move(drag));
  }
  return drags;
}

}  // namespace board_pixels
