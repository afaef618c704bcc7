// Small types every board shares: the cell type and the grid position.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <ostream>

namespace Corvane {

enum class TileType : int32_t { Blank = 0, Origin = 1, Bridge = 2, Freeze = 3 };

// A cell position on a board: two floats that always hold whole numbers. On the square
// board x is the column (0 = left) and y the row (0 = top). Compared exactly; used as a
// map key. The difference of two neighbouring positions is a direction vector.
struct GridPos {
  float x = 0;
  float y = 0;

  constexpr GridPos() = default;
  constexpr GridPos(float px, float py) : x(px), y(py) {}

  // Marks the absence of a position on the square board (no bridge, no current cell,
  // no neighbour).
  static constexpr GridPos Null() { return {-1.0f, -1.0f}; }

  constexpr bool operator==(const GridPos&) const = default;
  constexpr GridPos operator+(GridPos o) const { return {x + o.x, y + o.y}; }
  constexpr GridPos operator-(GridPos o) const { return {x - o.x, y - o.y}; }
};

std::ostream& operator<<(std::ostream& out, GridPos pos);

// The four neighbour steps of a square grid, indexed by direction: 0 up, 1 right,
// 2 down, 3 left.
inline constexpr std::array<GridPos, 4> kSquareDirections{{{0, -1}, {1, 0}, {0, 1}, {-1, 0}}};

// A board's size in cells.
struct BoardSize {
  int columns = 0;
  int rows = 0;
  bool operator==(const BoardSize&) const = default;
};

// Row-major order (row first, then column), for ordered maps keyed by position.
struct GridPosLess {
  bool operator()(GridPos a, GridPos b) const { return a.y != b.y ? a.y < b.y : a.x < b.x; }
};

}  // namespace Corvane

template <>
struct std::hash<Corvane::GridPos> {
  std::size_t operator()(const Corvane::GridPos& p) const noexcept {
    // +0.0f for -0.0f: the two compare equal, so they must hash alike.
    std::hash<float> h;
    std::size_t hx = h(p.x == 0.0f ? 0.0f : p.x);
    std::size_t hy = h(p.y == 0.0f ? 0.0f : p.y);
    return hx ^ (hy + 0x9e3779b97f4a7c15ULL + (hx << 6) + (hx >> 2));
  }
};
