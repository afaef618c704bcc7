// The bridge rule, said once. The bridge is one cell that two lines may pass, each
// straight across: a line crossing it sideways lies on its second (horizontal) layer,
// a line crossing it up or down on its main layer, so the two never meet. A level needs
// the vertical crossing; the horizontal one may stay empty.
#pragma once

#include "state/board_geometry.h"

namespace Corvane::Pipeway {

// A line leaves the bridge in the direction it came in by.
constexpr bool CrossesStraight(int entryDirection, int exitDirection) {
  return entryDirection >= 0 && exitDirection == entryDirection;
}

// A step in this direction onto or off the bridge uses its second layer.
inline bool OnSecondLayer(const BoardGeometry& geometry, int direction) { return geometry.IsHorizontal(direction); }

}  // namespace Corvane::Pipeway
