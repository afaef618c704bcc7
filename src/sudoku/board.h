// A stored puzzle and its solution, made to look new: both grids go through the same
// random row, column, band and stack swaps, quarter turns and relabelling of the
// digits, which keep a unique solution unique.
#pragma once

#include <array>
#include <string>

#include "sudoku/grid.h"

namespace engine {
class Random;
}

namespace Sudoku {

class Board {
 public:
  static constexpr int ShuffleSteps = 50;

  explicit Board(engine::Random& random) : random_(random) {}

  // Parses both texts (81 digits each; any other character reads as an empty cell),
  // transforms both grids and returns the puzzle.
  Grid GetMap(const std::string& puzzle_str, const std::string& solution_str);
  Grid GetSolution() const { return solution; }
  Grid GetPuzzle() const { return puzzle; }

  // One step of the shuffle, applied to both grids (o: 0 rows, 1 columns, 2 stacks,
  // 3 bands, 4 quarter turn; g: the band or stack; p, q: the two swapped parts).
  void Transform(int o, int g, int p, int q);
  void Shuffle();
  // Every digit v becomes order[v - 1]; order holds 1 to 9 once each.
  void Relabel(const std::array<int, 9>& order);
  void Relabel();

  Grid puzzle{};
  Grid solution{};
  std::array<int, 9> cellNumbers{1, 2, 3, 4, 5, 6, 7, 8, 9};

 private:
  engine::Random& random_;
};

}  // namespace Sudoku
