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

// Cuts wider than this (edges across it, in the narrowest of the board's
// orders) go to the clause count at once.
constexpr int kWidestFrontierCut = 18;
// The frontier count's head start, in states made; cuts wider than
// kWideFrontierCut get the shorter one (measured: a 9 x 9 hexagon still settles
// within it, an 11 x 9 one mostly does not, and the clause count does those
// faster).
constexpr uint64_t kFrontierHeadStart = 100'000;
constexpr int kWideFrontierCut = 16;
constexpr uint64_t kWideFrontierHeadStart = 10'000;

// The most edges between cells decided and cells still to decide, over the
// cells in the given order (every cell once), or in index order when it is
// empty.
int CutWidth(const SolverBoard& board, const std::vector<int>& order);

// The board must pass CheckLineBoard. Always complete.
LineCount CountExactly(const SolverBoard& board, int maxSolutions);

}  // namespace Corvane::Pipeway
