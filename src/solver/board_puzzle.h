// The puzzle a shown square board poses: its end points in line order, its bridge and
// its frozen cells, as the solver takes them.
#pragma once

#include "board_square/game_controller.h"
#include "solver/square_solver.h"

namespace Corvane::Pipeway {

// Reads Origins (end points), bridgePosition and ListPositions (the frozen cells of a
// shown board); the solution lines are not looked at.
SquarePuzzle PuzzleOfBoard(const GameController& board);

struct BoardSize {
  int columns = 0;
  int rows = 0;
};

// The board size of a pack (1 to 15) by the board's own rule (CheckMapSize).
BoardSize PackBoardSize(int pack);

}  // namespace Corvane::Pipeway
