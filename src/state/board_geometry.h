// The shape of a board as the rules see it: the steps between neighbouring cells, which
// of them cross a bridge on its second layer, the null position, which positions are
// cells, the order a scan of the board meets a cell's neighbours, and the piece a line
// shows in a cell. The square board implements it; the hex board supplies its own.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <vector>

#include "state/board_types.h"

namespace Corvane {

class BoardGeometry {
 public:
  // Enough room for the neighbours of a cell on any board.
  static constexpr std::size_t kMaxDirections = 6;
  using Neighbours = std::array<GridPos, kMaxDirections>;

  virtual ~BoardGeometry() = default;

  // The unit steps between neighbouring cells; a step's index is its direction.
  virtual std::span<const GridPos> Directions() const = 0;
  // The direction back along a step.
  virtual int Opposite(int direction) const = 0;
  // A step in this direction crosses a bridge on its second (horizontal) layer.
  virtual bool IsHorizontal(int direction) const = 0;
  // Marks the absence of a position (no bridge, no current cell).
  virtual GridPos NullPosition() const = 0;
  // The position is a cell of the board.
  virtual bool Inside(GridPos position) const = 0;
  // The neighbours of a cell that lie on the board, in the order a scan of the board
  // meets them; returns how many.
  virtual std::size_t NeighboursInScanOrder(GridPos position, Neighbours& out) const = 0;
  // Connect code (10 x kind + direction) of the piece a line shows in a cell it enters
  // by direction `in` and leaves by direction `out`; -1 stands for no step.
  virtual int ConnectCode(int in, int out) const = 0;
  // The rectangle of positions the cells are cut from: every cell has 0 <= x <
  // Columns() and 0 <= y < Rows().
  virtual int Columns() const = 0;
  virtual int Rows() const = 0;

  // Every cell, y by y and x ascending within it: the order the board makes them.
  std::vector<GridPos> Cells() const {
    std::vector<GridPos> cells;
    for (int y = 0; y < Rows(); ++y)
      for (int x = 0; x < Columns(); ++x)
        if (GridPos p{static_cast<float>(x), static_cast<float>(y)}; Inside(p)) cells.push_back(p);
    return cells;
  }
  // Index of a position in its rectangle, y by y (callers check Inside first).
  int RectIndex(GridPos p) const { return static_cast<int>(p.y) * Columns() + static_cast<int>(p.x); }

  int DirectionCount() const { return static_cast<int>(Directions().size()); }
  // Index of a step in Directions(), or -1 for any other step.
  int DirectionOf(GridPos step) const {
    std::span<const GridPos> steps = Directions();
    for (std::size_t i = 0; i < steps.size(); ++i)
      if (steps[i] == step) return static_cast<int>(i);
    return -1;
  }
  virtual bool AreNeighbours(GridPos a, GridPos b) const { return DirectionOf(b - a) >= 0; }
};

}  // namespace Corvane
