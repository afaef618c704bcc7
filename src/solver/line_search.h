// A search over a line puzzle that grows one pair's path at a time from its first end
// point and checks each step with deductions. With only the local deductions a person
// uses (a line end with one way on, a cell only one line end can reach, a cell that
// can no longer be filled) its number of guesses is the difficulty measure; the region
// check (every region of free cells open to a pair that can fill it) may be added.
//
// Exact, but its work grows with the board's area; the frontier count (line_counter.h)
// is the fast way to count. This search stays for what it measures: its move order
// and its deductions fix the guesses and nodes of the shipped difficulty values. A
// dead position met again (dead_end_table.h) is counted from its first search, which
// leaves every count as it was and saves most of the work on large boards.
#pragma once

#include <cstdint>
#include <vector>

#include "solver/line_board.h"

namespace Corvane::Pipeway {

struct LineSearchOptions {
  int maxSolutions = 2;      // stop after this many
  uint64_t nodeLimit = 0;    // 0: no limit; otherwise stop (incomplete) past it
  bool regionCheck = false;  // add the region check to the local deductions
  // Count a dead position met again from what its first search counted, instead of
  // searching it again (the same results; off only to check that).
  bool reuseDeadEnds = true;
};

struct LineSearchResult {
  int solutions = 0;
  bool complete = true;  // false when the node limit cut the search short
  // Per pair the cells from its first end point to its second, the bridge included.
  std::vector<std::vector<int>> firstSolution;
  uint64_t nodes = 0;    // search nodes visited
  uint64_t searched = 0; // of those, the nodes searched (the rest were dead ends met before)
  uint64_t guesses = 0;  // nodes at which more than one move was tried
};

// The board must pass CheckLineBoard.
LineSearchResult SearchLineSolutions(const SolverBoard& board, const LineSearchOptions& options = {});

}  // namespace Corvane::Pipeway
