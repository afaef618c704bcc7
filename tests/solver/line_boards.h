// Boards for the line solver tests: a plain enumeration of every path on an abstract
// board, a hexagon board, and random square boards laid from a random cover of paths
// (so they have at least one solution) in each square mode.
#pragma once

#include <vector>

#include "engine/random.h"
#include "solver/line_board.h"
#include "solver/square_solver.h"

namespace Corvane::Pipeway::testing {

// Every solution counted by walking each pair's every simple path in turn.
int EnumerateSolutions(const SolverBoard& board);

// Rows of `columns` hexagons, odd rows shifted half a cell to the right. Directions
// clockwise from the right: 0 right, 1 down-right, 2 down-left, 3 left, 4 up-left,
// 5 up-right; 0 and 3 horizontal.
SolverBoard HexBoard(int columns, int rows);

// A random square board of the mode (0 Classic, 1 Bridge, 2 Freeze) whose end points
// are those of a random cover of the board by paths; false when no cover was laid.
// Each path end stops growing with a chance of 1 in `stop` per step.
// End points and frozen cells of a random cover of `shape`'s cells by random walks:
// each walk starts at the first cell not yet used, stops with a chance of 1 in `stop`
// per step or when stuck; a walk of one cell is frozen, any other is a pair.
struct Cover {
  std::vector<std::pair<int, int>> ends;
  std::vector<int> frozen;
};
Cover RandomWalkCover(engine::Random& random, const SolverBoard& shape, int stop);

bool RandomSquarePuzzle(engine::Random& random, int columns, int rows, int mode, SquarePuzzle& out, int stop);

}  // namespace Corvane::Pipeway::testing
