/*
 * Touch tests between cells and lines, which the generator uses to keep a line from running
 * alongside itself. Exempt cells are first turned into indices, so one occurrence is skipped
 * rather than each equal cell.
 */
#include "generator_square/line_predicates.h"

#include <cstddef>

#include "generator_square/square_geometry.h"

namespace Corvane::Pipeway {

namespace {
constexpr std::ptrdiff_t kNone = -1;

std::ptrdiff_t FirstIndexOf(CellSpan line, GridPos cell, std::ptrdiff_t skip) {
  for (std::size_t i = 0; i < line.size(); ++i)
    if (static_cast<std::ptrdiff_t>(i) != skip && line[i] == cell) return static_cast<std::ptrdiff_t>(i);
  return kNone;
}

bool TouchesExcept(CellSpan line, GridPos position, std::ptrdiff_t skip1, std::ptrdiff_t skip2) {
  for (std::size_t i = 0; i < line.size(); ++i) {
    auto index = static_cast<std::ptrdiff_t>(i);
    if (index == skip1 || index == skip2) continue;
    if (SquareGeometry::IsAdjacent(line[i], position)) return true;
  }
  return false;
}
}  // namespace

bool AdjacentLinePosition(CellSpan line, GridPos uncheck, GridPos position) {
  return TouchesExcept(line, position, FirstIndexOf(line, uncheck, kNone), kNone);
}

bool AdjacentLinePosition(CellSpan line, GridPos uncheck, GridPos position, GridPos uncheck2) {
  std::ptrdiff_t first = FirstIndexOf(line, uncheck, kNone);
  // Skipping the first match lets two equal exempt cells cover two separate occurrences; a cell
  // that is not in the line exempts nothing.
  std::ptrdiff_t second = FirstIndexOf(line, uncheck2, first);
  return TouchesExcept(line, position, first, second);
}

// Counts touching pairs, not cells: one pair can be the joint between two lines, a second means
// they also touch elsewhere.
bool LinesAdjacent(CellSpan line1, CellSpan line2) {
  int count = 0;
  for (GridPos a : line1) {
    for (GridPos b : line2)
      if (SquareGeometry::IsAdjacent(a, b)) ++count;
    if (count >= 2) return true;
  }
  return false;
}

}  // namespace Corvane::Pipeway
