// Contact tests between a cell and a line, and between two lines, on the square grid.
// Lines are passed as spans so that parts of a line can be tested without copying.
#pragma once

#include <span>

#include "state/board_types.h"
#include "state/line_table.h"
#include "state/board_geometry.h"

namespace Corvane::Pipeway {

using CellSpan = std::span<const GridPos>;

// True when `position` is a neighbour of a cell of `line` other than the first
// occurrence of `uncheck`: the position touches the line somewhere else.
bool AdjacentLinePosition(CellSpan line, GridPos uncheck, GridPos position);

// The same, leaving out also the first remaining occurrence of `uncheck2`.
bool AdjacentLinePosition(CellSpan line, GridPos uncheck, GridPos position, GridPos uncheck2);

// True when the two lines touch in more than one place: the number of neighbouring cell
// pairs, counted cell by cell along line1, reaches 2.
bool LinesAdjacent(CellSpan line1, CellSpan line2);

// The same tests with the neighbours of a given board geometry (the forms above use the
// square grid's).
bool AdjacentLinePosition(const BoardGeometry& geometry, CellSpan line, GridPos uncheck, GridPos position);
bool AdjacentLinePosition(const BoardGeometry& geometry, CellSpan line, GridPos uncheck, GridPos position,
                          GridPos uncheck2);
bool LinesAdjacent(const BoardGeometry& geometry, CellSpan line1, CellSpan line2);

}  // namespace Corvane::Pipeway
