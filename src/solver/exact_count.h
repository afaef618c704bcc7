// The exact solution count of a line puzzle, up to a cap, at any board size.
// Two counts: the frontier count (line_counter.h) settles narrow boards in a
// fraction of a millisecond, but its states grow exponentially with the width
// of the cut it sweeps; the clause count (clause_count.h) has a start-up cost,
// but its work follows how much the board makes one guess, not its width. A
// board whose narrowest sweep is wide goes to the clause count at once; any
// other gets a short head start on the frontier and goes on with the clause
// count when that is not enough.
#pragma once

#include <cstdint>
#include <vector>

#include "solver/line_board.h"
#include "solver/line_counter.h"

namespace Corvane::Pipeway {

// Cuts wider than this (edges across it, in the narrowest of the board's orders) go
// to the clause count at once (measured: a 10 x 12 board still counts faster on the
// frontier, a 12 x 14 board or any hexagon from 7 x 7 up on clauses).
constexpr int kWidestFrontierCut = 12;
// The frontier count's head start, in states made.
constexpr uint64_t kFrontierHeadStart = 100'000;

// The most edges between cells decided and cells still to decide, over the
// cells in the given order (every cell once), or in index order when it is
// empty.
int CutWidth(const SolverBoard& board, const std::vector<int>& order);

// The board must pass CheckLineBoard. Always complete.
LineCount CountExactly(const SolverBoard& board, int maxSolutions);

}  // namespace Corvane::Pipeway
