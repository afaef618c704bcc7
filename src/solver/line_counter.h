// Exact solution count of a line puzzle by frontier-based dynamic programming.
//
// The board becomes a graph: one node per cell that is not frozen, the bridge split
// into one node per crossing (a pair of opposite directions), so "straight" is built
// in. A solution is a set of edges in which every end point has one edge, every other
// node two (an optional crossing zero or two), that forms no cycle and joins only end
// points of the same pair. Nodes are decided one at a time in cell order; the state
// is only what the decided part tells the rest: for each edge across the cut, whether
// it is used and to what its path fragment leads (a pair's end point, or another cut
// edge). Equal states merge and their counts add, so the cost grows with the width of
// the cut (a board's shorter side) instead of exponentially with its area.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "solver/line_board.h"

namespace Corvane::Pipeway {

struct LineCount {
  int solutions = 0;    // capped at the limit asked for
  bool complete = true; // false when the state limit stopped the count
  uint64_t states = 0;  // states made, summed over every step
  uint64_t widest = 0;  // the most states after one step
  // The first solution: per pair the cells from its first end point to its second,
  // the bridge cell included where the path crosses it. Empty when there is none.
  std::vector<std::vector<int>> firstSolution;
  bool traceDropped = false;  // the way back passed its budget (the first solution was then found anew)
};

// The memory the count's state tables may take, summed over the orders it races. A
// table that would grow past its share splits its states in two and counts each half
// on its own, so the count always finishes, exactly, within about this much (plus its
// way back to the first solution, about a byte per state made, up to kTraceBytes).
constexpr size_t kCountTableBytes = size_t{128} << 20;
// The way back to the first solution may take this much. A count that passes it goes
// on without, and a solution is then found by a second count asked for one, whose
// tables are small: it goes deep, stops at the first solution and keeps only the way
// back of the parts it is in.
constexpr size_t kTraceBytes = size_t{192} << 20;
constexpr size_t kFindOneTableBytes = size_t{1} << 20;

struct LineCountOptions {
  int maxSolutions = 2;   // at least 1; the count stops as soon as that many are found
  uint64_t stateLimit = 0;  // 0: none; otherwise stop, incomplete, past that many states
  size_t tableBytes = kCountTableBytes;
  // Settle the edges local rules force before counting (forced_edges.h): the same
  // count with less work; off only to check that.
  bool settleForced = true;
  size_t traceBytes = kTraceBytes;
};

// The board must pass CheckLineBoard.
LineCount CountLineSolutions(const SolverBoard& board, const LineCountOptions& options);
inline LineCount CountLineSolutions(const SolverBoard& board, int maxSolutions = 2, uint64_t stateLimit = 0) {
  return CountLineSolutions(board, LineCountOptions{maxSolutions, stateLimit});
}

}  // namespace Corvane::Pipeway
