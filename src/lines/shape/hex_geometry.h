// The hexagon board's geometry: six directions clockwise from "up" ((1, 0) up, (0, -1)
// upper right, (-1, -1) lower right, (-1, 0) down, (0, 1) lower left, (1, 1) upper
// left), the null position (-5, -5), a hexagon-shaped set of cells cut from a
// COLUMN x ROW rectangle of positions, and the connect codes of its four pieces turned
// in 60-degree steps.
#pragma once

#include <array>
#include <cstddef>

#include "state/board_geometry.h"

namespace Corvane::Pipeway {

inline constexpr std::array<GridPos, 6> kHexDirections{{{1, 0}, {0, -1}, {-1, -1}, {-1, 0}, {0, 1}, {1, 1}}};

// Connect code of a cell a line enters by step `in` and leaves by step `out` (-1: no
// step): 10 x kind + r, the piece drawn for rotation 0 and turned clockwise by r x 60
// degrees. Kind 0 half (to edge r), 1 straight (edges r and r+3), 2 sharp bend (edges r
// and r+1), 3 wide bend (edges r and r+2), 5 nothing; -1 for a step straight back.
constexpr int HexConnectCode(int in, int out) {
  if (in < -1 || in > 5 || out < -1 || out > 5) return -1;
  if (in < 0 && out < 0) return 50;
  if (in < 0) return out;                // half towards the way out
  const int entry = (in + 3) % 6;        // the edge a line arriving by `in` comes through
  if (out < 0) return entry;             // half towards the way in
  const int turn = (out - entry + 6) % 6;
  switch (turn) {
    case 3: return 10 + (entry < out ? entry : out);
    case 1: return 20 + entry;
    case 5: return 20 + out;
    case 2: return 30 + entry;
    case 4: return 30 + out;
    default: return -1;  // leaves by the edge it came in through
  }
}

class HexGeometry : public BoardGeometry {
 public:
  static constexpr GridPos kNullPosition{-5, -5};

  HexGeometry(int columns, int rows) : columns_(columns), rows_(rows), originCenter_((rows - 1) / 2) {}

  int Columns() const override { return columns_; }
  int Rows() const override { return rows_; }
  int OriginCenter() const { return originCenter_; }

  std::span<const GridPos> Directions() const override { return kHexDirections; }
  int Opposite(int direction) const override { return direction < 0 ? -1 : (direction + 3) % 6; }
  // The hex board has no bridge, so no step uses a second layer.
  bool IsHorizontal(int /*direction*/) const override { return false; }
  GridPos NullPosition() const override { return kNullPosition; }
  // Inside the rectangle with two opposite corners cut off:
  // -originCenter <= x - y <= COLUMN - originCenter - 1.
  bool Inside(GridPos p) const override {
    if (p.x < 0 || p.y < 0 || p.x >= static_cast<float>(columns_) || p.y >= static_cast<float>(rows_)) return false;
    if (p.x != static_cast<float>(static_cast<int>(p.x)) || p.y != static_cast<float>(static_cast<int>(p.y)))
      return false;
    const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
    return y < originCenter_ ? x < y + columns_ - originCenter_ : x >= y - originCenter_;
  }
  // (x-1, y-1), (x, y-1), (x-1, y), (x+1, y), (x, y+1), (x+1, y+1): the order a scan of
  // the board, y by y and x ascending within it, meets them.
  std::size_t NeighboursInScanOrder(GridPos p, Neighbours& out) const override {
    static constexpr std::array<GridPos, 6> kScanSteps{{{-1, -1}, {0, -1}, {-1, 0}, {1, 0}, {0, 1}, {1, 1}}};
    std::size_t count = 0;
    for (GridPos step : kScanSteps)
      if (Inside(p + step)) out[count++] = p + step;
    return count;
  }
  int ConnectCode(int in, int out) const override { return HexConnectCode(in, out); }
  // The difference is one of the six steps: (+-1, 0), (0, +-1), (1, 1) or (-1, -1).
  bool AreNeighbours(GridPos a, GridPos b) const override {
    const float dx = b.x - a.x, dy = b.y - a.y;
    if (dx == 0) return dy == 1 || dy == -1;
    if (dy == 0) return dx == 1 || dx == -1;
    return (dx == 1 && dy == 1) || (dx == -1 && dy == -1);
  }

  // COLUMN x ROW - h(h + 1), h = (ROW - 1) / 2: the number of cells when ROW is odd (an
  // even ROW cuts one corner a cell shorter than the other).
  int NumberTileOfMap() const {
    const int h = (rows_ - 1) / 2;
    return columns_ * rows_ - h * (h + 1);
  }

 private:
  int columns_;
  int rows_;
  int originCenter_;
};

}  // namespace Corvane::Pipeway
