// Level generation entry point: attempts until a board passes the acceptance test, then
// shows and stores it. A board that failed the test is never shown or stored: when no
// attempt passes within the time budget a shipped level of the same size is shown, and
// failing that a plain built-in board.
#include <string>

#include "engine/context.h"
#include "generator_square/square_generator.h"

namespace Corvane::Pipeway {

void GameController::CreateMap() {
  SquareGenerator generator(*this);
  generator.CreateMap();
}

void SquareGenerator::CreateMap() {
  auto& stats = board_.generatorStats;
  stats = {};
  if (RunAttempts([this] { return RunAttempt(); }, policy, stats)) {
    board_.DisplayMap(false);
    board_.SaveMap();
    return;
  }
  const std::string size = std::to_string(board_.COLUMN) + " x " + std::to_string(board_.ROW);
  ctx_.log.Warning("No generated " + size + " board passed the check in " + std::to_string(stats.attempts) +
                   " attempts; showing a shipped level instead");
  if (ShowShippedLevel()) {
    stats.shippedLevel = true;
    board_.SaveMap();
    return;
  }
  if (BuildPlainBoard()) {
    stats.plainBoard = true;
    ctx_.log.Warning("No shipped " + size + " level could be read; showing a plain built-in board");
    board_.DisplayMap(false);
    board_.SaveMap();
    return;
  }
  // Only a board size that no pack uses gets here: show no lines and store nothing.
  ctx_.log.Error("No level can be made for a " + size + " board");
  board_.GameLines.clear();
  board_.ResetTiles();
  board_.DisplayMap(false);
}

}  // namespace Corvane::Pipeway
