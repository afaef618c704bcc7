#include "solver/board_puzzle.h"

#include <vector>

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

SquarePuzzle PuzzleOfBoard(const GeneratedBoard& board, BoardSize size) {
  SquarePuzzle puzzle = PuzzleOfLines(board.lines, board.bridge, size);
  puzzle.frozen = board.free;
  return puzzle;
}

SquarePuzzle PuzzleOfLevel(const LevelData& level, BoardSize size) {
  SquarePuzzle puzzle = PuzzleOfLines(level.lines, level.bridge, size);
  std::vector<bool> listed(static_cast<std::size_t>(size.columns) * static_cast<std::size_t>(size.rows), false);
  for (const auto& [key, cells] : level.lines)
    for (GridPos p : cells)
      listed[static_cast<std::size_t>(static_cast<int>(p.y) * size.columns + static_cast<int>(p.x))] = true;
  for (int y = 0; y < size.rows; ++y)
    for (int x = 0; x < size.columns; ++x)
      if (!listed[static_cast<std::size_t>(y * size.columns + x)])
        puzzle.frozen.push_back({static_cast<float>(x), static_cast<float>(y)});
  return puzzle;
}

}  // namespace Corvane::Pipeway
