/*
 * Reads a puzzle and its solution into two grids and disguises them with random moves that keep
 * the Sudoku rules intact. GetMap runs the whole path: it parses, shuffles positions, then renames
 * digits. Each random choice is made once and applied to both grids, so every given digit still
 * matches the solution.
 */
#include "sudoku/board.h"

#include <utility>
#include <vector>

#include "engine/random.h"

namespace Sudoku {

namespace {

Grid ReadDigits(const std::string& text) {
  Grid grid{};
  // Text past 81 characters is ignored, and a shorter text leaves the remaining cells at 0.
  for (size_t k = 0; k < text.size() && k < static_cast<size_t>(kCells); ++k) {
    int value = text[k] - '0';
    grid[k / kSize][k % kSize] = value >= 1 && value <= 9 ? value : 0;
  }
  return grid;
}

void SwapRows(Grid& grid, int a, int b) { std::swap(grid[a], grid[b]); }

void SwapColumns(Grid& grid, int a, int b) {
  for (auto& row : grid) std::swap(row[a], row[b]);
}

// Quarter turn clockwise: the new cell [c][8 - r] takes the old cell [r][c].
Grid TurnClockwise(const Grid& grid) {
  Grid turned{};
  for (int r = 0; r < kSize; ++r) {
    for (int c = 0; c < kSize; ++c) turned[c][kSize - 1 - r] = grid[r][c];
  }
  return turned;
}

}  // namespace

Grid Board::GetMap(const std::string& puzzle_str, const std::string& solution_str) {
  puzzle = ReadDigits(puzzle_str);
  solution = ReadDigits(solution_str);
  Shuffle();
  Relabel();
  return puzzle;
}

void Board::Transform(int o, int g, int p, int q) {
  for (Grid* grid : {&puzzle, &solution}) {
    switch (o) {
      // Rows trade places only within one band, so each box keeps its digits: g = 1, p = 0, q = 2
      // swaps rows 3 and 5.
      case 0:
        SwapRows(*grid, 3 * g + p, 3 * g + q);
        break;
      case 1:
        SwapColumns(*grid, 3 * g + p, 3 * g + q);
        break;
      case 2:
        // Here p and q are whole stacks and g is unused: p = 0, q = 2 swaps columns 0 to 2 with 6
        // to 8.
        for (int i = 0; i < 3; ++i) SwapColumns(*grid, 3 * p + i, 3 * q + i);
        break;
      case 3:
        for (int i = 0; i < 3; ++i) SwapRows(*grid, 3 * p + i, 3 * q + i);
        break;
      default:
        *grid = TurnClockwise(*grid);
        break;
    }
  }
}

void Board::Shuffle() {
  for (int step = 0; step < ShuffleSteps; ++step) {
    int o = random_.Range(0, 5);
    int g = random_.Range(0, 3);
    // Taking the first two entries of a reordered 0, 1, 2 makes p and q differ, so a swap is never
    // of a part with itself.
    std::vector<int> order{0, 1, 2};
    engine::ShuffleByValue(order, random_);
    Transform(o, g, order[0], order[1]);
  }
}

void Board::Relabel(const std::array<int, 9>& order) {
  for (Grid* grid : {&puzzle, &solution}) {
    for (auto& row : *grid) {
      for (int& value : row) {
        // Empty cells stay 0. Each cell is replaced once from its old value, so an order that
        // exchanges 1 and 5 does not undo itself.
        if (value >= 1 && value <= 9) value = order[value - 1];
      }
    }
  }
}

void Board::Relabel() {
  std::array<int, 9> order = cellNumbers;
  // A Fisher-Yates shuffle on a copy, leaving cellNumbers in order. It relies on Range excluding
  // its upper bound: i = 8 may pick index 0 to 8.
  for (int i = 8; i >= 0; --i) std::swap(order[i], order[random_.Range(0, i + 1)]);
  Relabel(order);
}

}  // namespace Sudoku
