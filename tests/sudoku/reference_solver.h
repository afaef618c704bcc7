// The plain search the fast solver must agree with: fill the first empty cell in
// reading order with 1 to 9 in increasing order, stop at the second solution.
#pragma once

#include "sudoku/grid.h"

namespace sudoku_test {

struct ReferenceResult {
  int count = 0;
  Sudoku::Grid first{};
};

inline bool Allowed(const Sudoku::Grid& grid, int cell, int digit) {
  for (int peer : Sudoku::PeersOf(cell)) {
    if (grid[Sudoku::RowOf(peer)][Sudoku::ColumnOf(peer)] == digit) return false;
  }
  return true;
}

// Digits used per row, column and box, so each try is three lookups; the order of the
// search is still the plain one.
struct ReferenceState {
  Sudoku::Grid grid;
  int rows[9] = {}, columns[9] = {}, boxes[9] = {};
};

inline void ReferenceSearch(ReferenceState& s, int from, ReferenceResult& result) {
  int cell = from;
  while (cell < Sudoku::kCells && s.grid[Sudoku::RowOf(cell)][Sudoku::ColumnOf(cell)] != 0) ++cell;
  if (cell == Sudoku::kCells) {
    if (result.count++ == 0) result.first = s.grid;
    return;
  }
  int r = Sudoku::RowOf(cell), c = Sudoku::ColumnOf(cell), b = Sudoku::BoxOf(cell);
  for (int digit = 1; digit <= 9 && result.count < 2; ++digit) {
    int bit = 1 << digit;
    if ((s.rows[r] | s.columns[c] | s.boxes[b]) & bit) continue;
    s.grid[r][c] = digit;
    s.rows[r] |= bit;
    s.columns[c] |= bit;
    s.boxes[b] |= bit;
    ReferenceSearch(s, cell + 1, result);
    s.rows[r] &= ~bit;
    s.columns[c] &= ~bit;
    s.boxes[b] &= ~bit;
  }
  s.grid[r][c] = 0;
}

// Givens that repeat count as no solution, as in the game's solver.
inline ReferenceResult ReferenceSolve(const Sudoku::Grid& grid) {
  ReferenceResult result;
  ReferenceState s;
  s.grid = grid;
  for (int cell = 0; cell < Sudoku::kCells; ++cell) {
    int digit = grid[Sudoku::RowOf(cell)][Sudoku::ColumnOf(cell)];
    if (digit == 0) continue;
    if (digit < 1 || digit > 9 || !Allowed(grid, cell, digit)) return result;
    int bit = 1 << digit;
    s.rows[Sudoku::RowOf(cell)] |= bit;
    s.columns[Sudoku::ColumnOf(cell)] |= bit;
    s.boxes[Sudoku::BoxOf(cell)] |= bit;
  }
  ReferenceSearch(s, 0, result);
  return result;
}

}  // namespace sudoku_test
