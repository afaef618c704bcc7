/*
 * Draws the board into a grid of cells layer by layer, then prints the grid row by row. Each layer
 * overwrites the one before: paths, frozen cells, the bridge, and last the end points, so an end
 * point stays visible whatever else lies on its cell. Positions outside the board are skipped.
 */
#include "solver/board_picture.h"

#include <algorithm>

namespace Corvane::Pipeway {

namespace {

// Twelve distinct terminal colours, one per line index modulo 12.
constexpr const char* kColours[12] = {"31", "32", "33", "34", "35", "36", "91", "92", "93", "94", "95", "96"};

// The line index is kept beside the glyph to choose the colour; -1 leaves the cell uncoloured.
struct Cell {
  char glyph = '.';
  int line = -1;
};

bool Inside(const SquarePuzzle& puzzle, GridPos p) {
  return p.x >= 0 && p.y >= 0 && p.x < static_cast<float>(puzzle.columns) && p.y < static_cast<float>(puzzle.rows);
}

}  // namespace

char LineLetter(int line, bool endPoint) {
  if (line < 0 || line >= 26) return '*';
  return static_cast<char>((endPoint ? 'A' : 'a') + line);
}

std::string BoardPicture(const SquarePuzzle& puzzle, const std::vector<std::vector<GridPos>>& lines, bool colour) {
  if (puzzle.columns < 1 || puzzle.rows < 1) return "";
  std::vector<Cell> cells(static_cast<std::size_t>(puzzle.columns * puzzle.rows));
  // Cells lie row by row: with 5 columns, (2, 1) is element 7. There is no range check here, so
  // callers test Inside first.
  auto at = [&](GridPos p) -> Cell& {
    return cells[static_cast<std::size_t>(static_cast<int>(p.y) * puzzle.columns + static_cast<int>(p.x))];
  };
  for (std::size_t k = 0; k < lines.size(); ++k)
    for (GridPos p : lines[k])
      if (Inside(puzzle, p)) at(p) = {LineLetter(static_cast<int>(k), false), static_cast<int>(k)};
  for (GridPos p : puzzle.frozen)
    if (Inside(puzzle, p)) at(p) = {'#', -1};
  if (Inside(puzzle, puzzle.bridge)) at(puzzle.bridge) = {'+', -1};
  for (std::size_t k = 0; k < puzzle.ends.size(); ++k)
    for (GridPos p : {puzzle.ends[k].first, puzzle.ends[k].second})
      if (Inside(puzzle, p)) at(p) = {LineLetter(static_cast<int>(k), true), static_cast<int>(k)};

  std::string text;
  for (int y = 0; y < puzzle.rows; ++y) {
    for (int x = 0; x < puzzle.columns; ++x) {
      const Cell& cell = cells[static_cast<std::size_t>(y * puzzle.columns + x)];
      if (x > 0) text += ' ';
      if (colour && cell.line >= 0) {
        // Capitals come before 'a' in ASCII, so end points print bold. '*' does too, which makes
        // lines past the 26th bold along their whole path.
        text += std::string("\x1b[") + (cell.glyph < 'a' ? "1;" : "") + kColours[cell.line % 12] + "m";
        text += cell.glyph;
        text += "\x1b[0m";
      } else {
        text += cell.glyph;
      }
    }
    text += '\n';
  }
  return text;
}

}  // namespace Corvane::Pipeway
