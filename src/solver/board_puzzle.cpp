/*
 * Reduces a board to what the solver needs, dropping the drawn paths and keeping each line's first
 * and last cell. Both entry points share that step and differ in the frozen cells: a generated
 * board hands over its own list, while a level's are worked out as the cells left uncovered.
 */
#include "solver/board_puzzle.h"

#include <vector>

#include "lines/shape/board_shape.h"

namespace Corvane::Pipeway {

namespace {

SquarePuzzle PuzzleOfLines(const LineTable& lines, GridPos bridge, BoardSize size) {
  SquarePuzzle puzzle;
  puzzle.columns = size.columns;
  puzzle.rows = size.rows;
  for (const auto& [key, cells] : lines) {
    if (cells.empty()) continue;
    puzzle.ends.push_back({cells.front(), cells.back()});
  }
  puzzle.bridge = bridge;
  return puzzle;
}

}  // namespace

SquarePuzzle PuzzleOfBoard(const GeneratedBoard& board, BoardSize size, bool hexBoard) {
  SquarePuzzle puzzle = PuzzleOfLines(board.lines, board.bridge, size);
  puzzle.frozen = board.free;
  puzzle.hexBoard = hexBoard;
  return puzzle;
}

SquarePuzzle PuzzleOfLevel(const LevelData& level, BoardSize size, bool hexBoard) {
  SquarePuzzle puzzle = PuzzleOfLines(level.lines, level.bridge, size);
  puzzle.hexBoard = hexBoard;
  // One flag per grid cell at y * columns + x, so with 5 columns cell (2, 3) is flag 17; a line
  // cell outside the given size would index past the end.
  std::vector<bool> listed(static_cast<std::size_t>(size.columns) * static_cast<std::size_t>(size.rows), false);
  for (const auto& [key, cells] : level.lines)
    for (GridPos p : cells)
      listed[static_cast<std::size_t>(static_cast<int>(p.y) * size.columns + static_cast<int>(p.x))] = true;
  GameRules shape;
  shape.hexBoard = hexBoard;
  for (GridPos cell : MakeBoardGeometry(shape, size.columns, size.rows)->Cells())
    if (!listed[static_cast<std::size_t>(static_cast<int>(cell.y) * size.columns + static_cast<int>(cell.x))])
      puzzle.frozen.push_back(cell);
  return puzzle;
}

}  // namespace Corvane::Pipeway
