/*
 * Decides whether a cell touches a line anywhere but at the cells left out, and whether two lines
 * touch in two or more cell pairs. The square forms and the geometry forms run the same templates
 * and differ only in the neighbour test they pass in. Cells to leave out are first turned into
 * indices, so one occurrence is skipped and a repeat of the same cell still counts.
 */
#include "lines/generator/line_predicates.h"

#include <cstddef>

#include "lines/shape/square_geometry.h"

namespace Corvane::Pipeway {

namespace {
constexpr std::ptrdiff_t kNone = -1;

// Indices start at 0, so kNone as skip passes over nothing. A result of kNone likewise makes
// TouchesExcept test the whole line.
std::ptrdiff_t FirstIndexOf(CellSpan line, GridPos cell, std::ptrdiff_t skip) {
  for (std::size_t i = 0; i < line.size(); ++i)
    if (static_cast<std::ptrdiff_t>(i) != skip && line[i] == cell) return static_cast<std::ptrdiff_t>(i);
  return kNone;
}

template <typename Adjacent>
bool TouchesExcept(CellSpan line, GridPos position, std::ptrdiff_t skip1, std::ptrdiff_t skip2, Adjacent adjacent) {
  for (std::size_t i = 0; i < line.size(); ++i) {
    auto index = static_cast<std::ptrdiff_t>(i);
    if (index == skip1 || index == skip2) continue;
    if (adjacent(line[i], position)) return true;
  }
  return false;
}

// One cell with two neighbours in the other line is enough: (1, 1) against (0, 1), (0, 0), (1, 0)
// counts 2. An empty line gives false.
template <typename Adjacent>
bool CountTouches(CellSpan line1, CellSpan line2, Adjacent adjacent) {
  int count = 0;
  for (GridPos a : line1) {
    for (GridPos b : line2)
      if (adjacent(a, b)) ++count;
    if (count >= 2) return true;
  }
  return false;
}

bool SquareAdjacent(GridPos a, GridPos b) { return SquareGeometry::IsAdjacent(a, b); }
}  // namespace

// For the line (0, 0), (1, 0), (1, 1) with (1, 1) left out, position (0, 1) still touches (0, 0),
// so the result is true.
bool AdjacentLinePosition(CellSpan line, GridPos uncheck, GridPos position) {
  return TouchesExcept(line, position, FirstIndexOf(line, uncheck, kNone), kNone, SquareAdjacent);
}

bool AdjacentLinePosition(CellSpan line, GridPos uncheck, GridPos position, GridPos uncheck2) {
  std::ptrdiff_t first = FirstIndexOf(line, uncheck, kNone);
  std::ptrdiff_t second = FirstIndexOf(line, uncheck2, first);
  return TouchesExcept(line, position, first, second, SquareAdjacent);
}

bool LinesAdjacent(CellSpan line1, CellSpan line2) { return CountTouches(line1, line2, SquareAdjacent); }

bool AdjacentLinePosition(const BoardGeometry& geometry, CellSpan line, GridPos uncheck, GridPos position) {
  auto adjacent = [&geometry](GridPos a, GridPos b) { return geometry.AreNeighbours(a, b); };
  return TouchesExcept(line, position, FirstIndexOf(line, uncheck, kNone), kNone, adjacent);
}

bool AdjacentLinePosition(const BoardGeometry& geometry, CellSpan line, GridPos uncheck, GridPos position,
                          GridPos uncheck2) {
  auto adjacent = [&geometry](GridPos a, GridPos b) { return geometry.AreNeighbours(a, b); };
  std::ptrdiff_t first = FirstIndexOf(line, uncheck, kNone);
  std::ptrdiff_t second = FirstIndexOf(line, uncheck2, first);
  return TouchesExcept(line, position, first, second, adjacent);
}

bool LinesAdjacent(const BoardGeometry& geometry, CellSpan line1, CellSpan line2) {
  return CountTouches(line1, line2, [&geometry](GridPos a, GridPos b) { return geometry.AreNeighbours(a, b); });
}

}  // namespace Corvane::Pipeway
