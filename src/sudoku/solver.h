// Counts the solutions of a grid up to two and keeps the first one, where "first" is
// the one a depth-first search finds when it fills the first empty cell in reading
// order with 1 to 9 in increasing order: the smallest solution in reading order.
//
// The search keeps one 81-bit board per digit (the cells where it may still go) and
// prunes with naked and hidden singles. Pruning only removes digits that are in no
// solution, so it never changes which solution is smallest. Counting branches on the
// most constrained cell; only a grid found to have several solutions is searched a
// second time, branching in reading order with digits in increasing order, to find
// its smallest solution. The given grid is never changed.
#pragma once

#include <cstdint>

#include "sudoku/grid.h"

namespace Sudoku {

class Solver {
 public:
  static constexpr int BoardSize = kSize;
  static constexpr int MaxSolutions = 2;

  // True when the grid has a solution. Afterwards SolutionCount is 0, 1 or 2 (2 means
  // "two or more") and GetFirstSolution holds the smallest solution when there is one.
  bool Solve(const Grid& boardData);
  int SolutionCount() const { return solutionCount; }
  Grid GetFirstSolution() const { return firstSolution; }

  // No digit repeats in a row, a column or a box, and every value is 0 to 9.
  static bool IsConsistent(const Grid& boardData);
  static Grid CopyBoard(const Grid& boardData) { return boardData; }

  // Branch points the last Solve tried (guesses beyond what the singles forced); a
  // measure of search effort that the puzzle grading uses.
  int64_t Guesses() const { return guesses_; }

 private:
  int solutionCount = 0;
  Grid firstSolution{};
  int64_t guesses_ = 0;
};

}  // namespace Sudoku
