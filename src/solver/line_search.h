// A search over a line puzzle that grows one pair's path at a time from its first end
// point and checks each step with deductions. With only the local deductions a person
// uses (a line end with one way on, a cell only one line end can reach, a cell that
// can no longer be filled) its number of guesses is the difficulty measure; the region
// check (every region of free cells open to a pair that can fill it) may be added.
//
// Exact, but its work grows with the board's area; the frontier count (line_counter.h)
// is the fast way to count. This search stays for what it measures: its move order
// and its deductions fix the guesses and nodes of the shipped difficulty values.
#pragma once

#include <cstdint>
#include <vector>

#include "solver/line_board.h"

namespace Corvane::Pipeway {

struct LineSearchOptions {
  int maxSolutions = 2;      // stop after this many
  uint64_t nodeLimit = 0;    // 0: no limit; otherwise stop (incomplete) past it
  bool regionCheck = false;  // add the region check to the local deductions
};

struct LineSearchResult {
  int solutions = 0;
  bool complete = true;  // false when the node limit cut the search short
  // Per pair the cells from its first end point to its second, the bridge included.
  std::vector<std::vector<int>> firstSolution;
  uint64_t nodes = 0;    // search nodes visited
  uint64_t guesses = 0;  // nodes at which more than one move was tried
};

// The board must pass CheckLineBoard.
LineSearchResult SearchLineSolutions(const LineBoard& board, const LineSearchOptions& options = {});

}  // namespace Corvane::Pipeway
