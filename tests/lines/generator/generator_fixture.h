// The generator's working board of a given size and mode, ready for its steps, plus
// small helpers to write lines compactly in tests.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/random.h"
#include "lines/generator/line_generator.h"

namespace Corvane::Pipeway::testing {

using Cells = std::vector<GridPos>;

inline GridPos P(int x, int y) { return {static_cast<float>(x), static_cast<float>(y)}; }

// Cells from pairs of whole numbers: C({{0,0},{1,0}}).
inline Cells C(std::initializer_list<std::pair<int, int>> cells) {
  Cells out;
  for (auto [x, y] : cells) out.push_back(P(x, y));
  return out;
}

// Game modes by number in test tables: 0 Classic, 1 Bridge, 2 Freeze.
inline GameMode ModeOf(int mode) { return static_cast<GameMode>(mode); }

class Board {
 public:
  Board(int columns, int rows, int mode) : board(columns, rows, ModeOf(mode)) {
    log.toStderr = false;
    log.Subscribe([this](engine::LogKind, const std::string& text) { logLines.push_back(text); });
    board.ResetTiles();
  }

  // Replaces the generator's lines; every cell on no line is free, unless `free` is given.
  void SetLines(std::vector<std::pair<int, Cells>> lines) {
    board.GameLines.clear();
    for (auto& [key, cells] : lines) board.GameLines[key] = cells;
    board.ListPositions.clear();
    for (GridPos cell : board.MapPositions) {
      bool used = false;
      for (const auto& [key, cells] : board.GameLines)
        for (GridPos c : cells) used = used || c == cell;
      if (!used) board.ListPositions.push_back(cell);
    }
  }
  void SetFree(Cells free) { board.ListPositions = std::move(free); }

  // A generator reading the board's current fields.
  LineGenerator Unstamped() { return LineGenerator(board, random, log); }
  // The same, with the cells stamped from the fields.
  LineGenerator Generator() {
    LineGenerator generator(board, random, log);
    generator.ShowLine();
    return generator;
  }

  bool Logged(const std::string& prefix) const {
    for (const auto& line : logLines)
      if (line.rfind(prefix, 0) == 0) return true;
    return false;
  }

  engine::Random random;
  engine::Log log;
  GeneratorBoard board;
  std::vector<std::string> logLines;
};

}  // namespace Corvane::Pipeway::testing
