// The square board's geometry: four directions (0 up, 1 right, 2 down, 3 left), the odd
// ones horizontal, the null position (-1, -1), cells in rows and columns, and the
// connect-code table of its pieces.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>

#include "state/board_geometry.h"

namespace Corvane::Pipeway {

// Index of a step in kSquareDirections, or -1 for any other step.
constexpr int SquareDirectionOf(GridPos step) {
  for (std::size_t i = 0; i < kSquareDirections.size(); ++i)
    if (kSquareDirections[i] == step) return static_cast<int>(i);
  return -1;
}

// Left and right steps are horizontal: they cross the bridge on its second layer.
constexpr bool IsHorizontalDirection(int direction) { return direction >= 0 && direction % 2 == 1; }

// A piece whose direction digit is horizontal: on the bridge cell it belongs to the
// horizontal layer.
constexpr bool IsHorizontalPiece(int connect) { return connect >= 0 && connect % 2 == 1; }

// Connect code by the directions into and out of a cell (-1 = none): 10 x kind +
// direction; kind 0 half, 1 straight, 2 corner, 5 nothing; -1 for a turn back.
constexpr int SquareConnectCode(int in, int out) {
  // Rows: in = -1..3; columns: out = -1..3.
  constexpr int kTable[5][5] = {
      {50, 0, 1, 2, 3},    // no way in: a half piece towards the way out
      {2, 10, 21, -1, 22},  // in going up
      {3, 23, 11, 22, -1},  // in going right
      {0, -1, 20, 10, 23},  // in going down
      {1, 20, -1, 21, 11},  // in going left
  };
  if (in < -1 || in > 3 || out < -1 || out > 3) return -1;
  return kTable[in + 1][out + 1];
}

class SquareGeometry : public BoardGeometry {
 public:
  SquareGeometry(int columns, int rows) : columns_(columns), rows_(rows) {}

  int Columns() const override { return columns_; }
  int Rows() const override { return rows_; }
  int CellCount() const { return columns_ * rows_; }

  std::span<const GridPos> Directions() const override { return kSquareDirections; }
  int Opposite(int direction) const override { return direction < 0 ? -1 : (direction + 2) % 4; }
  bool IsHorizontal(int direction) const override { return IsHorizontalDirection(direction); }
  GridPos NullPosition() const override { return GridPos::Null(); }
  bool Inside(GridPos p) const override {
    return p.x >= 0 && p.x < static_cast<float>(columns_) && p.y >= 0 && p.y < static_cast<float>(rows_);
  }
  // Above, left, right, below: the order a row-major scan of the board meets them.
  std::size_t NeighboursInScanOrder(GridPos p, Neighbours& out) const override {
    static constexpr std::array<GridPos, 4> kRowMajorSteps{{{0, -1}, {-1, 0}, {1, 0}, {0, 1}}};
    std::size_t count = 0;
    for (GridPos step : kRowMajorSteps)
      if (Inside(p + step)) out[count++] = p + step;
    return count;
  }
  int ConnectCode(int in, int out) const override { return SquareConnectCode(in, out); }
  bool AreNeighbours(GridPos a, GridPos b) const override { return IsAdjacent(a, b); }

  // Row-major index of a cell (callers check Inside first).
  int CellIndex(GridPos p) const { return static_cast<int>(p.y) * columns_ + static_cast<int>(p.x); }

  // The generator's contact rule: |dx| + |dy|, truncated to a whole number, is 1.
  static bool IsAdjacent(GridPos a, GridPos b) {
    return static_cast<int>(std::fabs(a.x - b.x) + std::fabs(a.y - b.y)) == 1;
  }

 private:
  int columns_;
  int rows_;
};

}  // namespace Corvane::Pipeway
