// The exact solver on the hex board: the hexagon of six-sided cells handed to the line
// solvers as an abstract board (cells in the board's own order, y by y, the six hex
// directions with (d + 3) mod 6 opposite, no bridge). The rule of a solution is the
// square board's without the bridge: each pair joined by one path of neighbouring
// cells, every cell that is not frozen covered, no cell used twice.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "solver/line_board.h"
#include "solver/square_solver.h"
#include "state/board_types.h"

namespace Corvane::Pipeway {

struct HexPuzzle {
  int columns = 0;  // the rectangle of positions the hexagon is cut from
  int rows = 0;
  std::vector<std::pair<GridPos, GridPos>> ends;  // per pair, in line index order
  std::vector<GridPos> frozen;
};

// Sizes, end points and frozen cells on the hexagon and apart; empty when sound.
std::string CheckHexPuzzle(const HexPuzzle& puzzle);
// The abstract board of a hex puzzle (the puzzle must pass CheckHexPuzzle).
SolverBoard LineBoardOfHex(const HexPuzzle& puzzle);
SolverResult SolveHex(const HexPuzzle& puzzle, const SolverOptions& options = {});

}  // namespace Corvane::Pipeway
