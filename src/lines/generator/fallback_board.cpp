// The plain board shown when generation finds none in time: straight lines, with one
// crossing in Bridge mode and one frozen cell in the modes with frozen cells.
#include <vector>

#include "lines/generator/create_map.h"
#include "lines/generator/line_generator.h"

namespace Corvane::Pipeway {

namespace {

std::vector<GridPos> Column(int x, int fromRow, int rows) {
  std::vector<GridPos> cells;
  for (int y = fromRow; y < rows; ++y) cells.push_back({static_cast<float>(x), static_cast<float>(y)});
  return cells;
}

}  // namespace

std::optional<GeneratedBoard> BuildPlainBoard(int columns, int rows, GameMode mode, engine::Log& log) {
  if (columns < 3 || rows < 5 || columns > 11) return std::nullopt;
  const GameRules rules = RulesOf(mode);
  GeneratorBoard board(columns, rows, mode);
  LineTable lines;
  board.ListPositions.clear();
  if (board.shape->Plain() == PlainLayout::LinePerColumn) {
    // One straight line per y (a column of six-sided cells on screen); with frozen cells
    // the middle column gives up its first cell.
    for (GridPos cell : board.MapPositions) {
      const int y = static_cast<int>(cell.y);
      if (rules.frozenCells && y == rows / 2 && !lines.contains(y)) {
        lines[y];
        board.ListPositions.push_back(cell);
        continue;
      }
      lines[y].push_back(cell);
    }
  } else if (rules.bridge) {
    // Column 1 runs down through the bridge at (1, 1); a short hook crosses it there.
    lines[0] = Column(1, 0, rows);
    lines[1] = {{0, 0}, {0, 1}, {1, 1}, {2, 1}, {2, 0}};
    lines[2] = Column(0, 2, rows);
    lines[3] = Column(2, 2, rows);
    for (int x = 3; x < columns; ++x) lines[x + 1] = Column(x, 0, rows);
    board.bridgePosition = {1, 1};
  } else {
    // One line per column; in Freeze mode the top left cell stays free to be frozen.
    for (int x = 0; x < columns; ++x) lines[x] = Column(x, x == 0 && rules.frozenCells ? 1 : 0, rows);
    if (rules.frozenCells) board.ListPositions.push_back({0, 0});
  }
  board.GameLines = std::move(lines);
  if (!PassesTest(board, log)) return std::nullopt;
  GeneratedBoard plain;
  plain.ok = true;
  plain.lines = ShownLines(board.GameLines);
  plain.bridge = board.bridgePosition;
  plain.free = board.ListPositions;
  plain.totalTile = board.totalTile;
  return plain;
}

}  // namespace Corvane::Pipeway
