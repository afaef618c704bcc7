// Which way a key moves the cursor on the hex board. Its cells stand in columns, so
// each cell has a neighbour straight up and straight down and two on either side, half
// a cell higher and half a cell lower:
//   Up or W    up             Down or S   down
//   Q          upper left     E           upper right
//   A          lower left     D           lower right
//   Left, Right  the side's upper or lower neighbour, whichever keeps the cursor on its
//                row: it zigzags half a cell up and down, so repeated presses cross the
//                board level. At the board's slanted edges, where that neighbour is
//                missing, the other one on that side is taken.
#pragma once

#include "lines/shape/hex_geometry.h"
#include "engine/input.h"

namespace Corvane::Pipeway {

// Directions of kHexDirections by name.
inline constexpr int kHexUp = 0, kHexUpperRight = 1, kHexLowerRight = 2, kHexDown = 3, kHexLowerLeft = 4,
                     kHexUpperLeft = 5;

// A cell's height on screen in half cells: 2x - y. Each step to a neighbouring column
// changes it by one, up (Q, E) or down (A, D).
constexpr int HexHalfRow(GridPos cell) { return 2 * static_cast<int>(cell.x) - static_cast<int>(cell.y); }

// The direction a key steps from a cell, or -1 for a key the hex board does not move by
// (or a side with no neighbour at all).
inline int HexKeyDirection(engine::Key key, GridPos from, const BoardGeometry& geometry) {
  using engine::Key;
  switch (key) {
    case Key::Up: case Key::W: return kHexUp;
    case Key::Down: case Key::S: return kHexDown;
    case Key::Q: return kHexUpperLeft;
    case Key::E: return kHexUpperRight;
    case Key::A: return kHexLowerLeft;
    case Key::D: return kHexLowerRight;
    case Key::Left: case Key::Right: break;
    default: return -1;
  }
  const bool left = key == Key::Left;
  // On an even half row the cursor goes half a cell up, on an odd one half a cell down.
  const bool up = HexHalfRow(from) % 2 == 0;
  const int upper = left ? kHexUpperLeft : kHexUpperRight;
  const int lower = left ? kHexLowerLeft : kHexLowerRight;
  const int preferred = up ? upper : lower, other = up ? lower : upper;
  const auto steps = geometry.Directions();
  if (geometry.Inside(from + steps[static_cast<std::size_t>(preferred)])) return preferred;
  if (geometry.Inside(from + steps[static_cast<std::size_t>(other)])) return other;
  return -1;
}

}  // namespace Corvane::Pipeway
