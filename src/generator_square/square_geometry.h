// Grid geometry of the square board as the generator sees it: which positions are cells,
// which cells are neighbours, and the order in which a cell's neighbours are met. Kept
// apart from the generator's rules so that another board shape can supply its own.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>

#include "board_square/board_types.h"

namespace Corvane::Pipeway {

class SquareGeometry {
 public:
  SquareGeometry(int columns, int rows) : columns_(columns), rows_(rows) {}

  int Columns() const { return columns_; }
  int Rows() const { return rows_; }
  int CellCount() const { return columns_ * rows_; }

  bool Inside(GridPos p) const { return p.x >= 0 && p.x < static_cast<float>(columns_) && p.y >= 0 && p.y < static_cast<float>(rows_); }

  // Row-major index of a cell (callers check Inside first).
  int CellIndex(GridPos p) const { return static_cast<int>(p.y) * columns_ + static_cast<int>(p.x); }

  // Two cells share an edge: |dx| + |dy|, truncated to a whole number, is 1.
  static bool IsAdjacent(GridPos a, GridPos b) {
    return static_cast<int>(std::fabs(a.x - b.x) + std::fabs(a.y - b.y)) == 1;
  }

  // The neighbouring cells of p that lie on the board, in row-major order (above, left,
  // right, below): the order in which a scan of the tiles meets them. Returns the count.
  std::size_t NeighboursRowMajor(GridPos p, std::array<GridPos, 4>& out) const {
    static constexpr std::array<GridPos, 4> kRowMajorSteps{{{0, -1}, {-1, 0}, {1, 0}, {0, 1}}};
    std::size_t count = 0;
    for (GridPos step : kRowMajorSteps)
      if (Inside(p + step)) out[count++] = p + step;
    return count;
  }

 private:
  int columns_;
  int rows_;
};

}  // namespace Corvane::Pipeway
