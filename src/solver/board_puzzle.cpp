#include "solver/board_puzzle.h"

#include "engine/context.h"
#include "solver/play_state_guard.h"

namespace Corvane::Pipeway {

SquarePuzzle PuzzleOfBoard(const GameController& board) {
  SquarePuzzle puzzle;
  puzzle.columns = board.COLUMN;
  puzzle.rows = board.ROW;
  for (const auto& [key, ends] : board.Origins) {
    if (ends.empty()) continue;
    puzzle.ends.push_back({ends.front(), ends.back()});
  }
  puzzle.bridge = board.bridgePosition;
  puzzle.frozen = board.ListPositions;
  return puzzle;
}

BoardSize PackBoardSize(int pack) {
  PlayStateGuard guard;
  Constant::PACK = pack;
  engine::Context ctx;
  ctx.log.toStderr = false;
  GameController& board = CreateSquareBoard(ctx);
  board.CheckMapSize();
  return {board.COLUMN, board.ROW};
}

}  // namespace Corvane::Pipeway
