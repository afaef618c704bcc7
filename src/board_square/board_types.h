// Shared value types the square board uses: grid positions, cell types and line tables
// come from the play state layer; the board adds a row-major ordering of positions.
#pragma once

#include "state/board_types.h"
#include "state/line_table.h"

namespace Corvane {

// Row-major order (row first, then column), for ordered maps keyed by position.
struct GridPosLess {
  bool operator()(GridPos a, GridPos b) const { return a.y != b.y ? a.y < b.y : a.x < b.x; }
};

}  // namespace Corvane
