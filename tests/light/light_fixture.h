// Small boards for the rotate-to-light tests, put on a LightBoard from cell records.
#pragma once

#include <string>
#include <vector>

#include "light/level_text.h"
#include "light/light_board.h"

namespace Corvane::Gridlamp::testing {

// A board of columns x rows holding the records, started (counters reset, lit).
inline LightBoard MakeBoard(int columns, int rows, const std::vector<CellRecord>& cells) {
  LightBoard board;
  board.Build(columns, rows);
  board.ClearForNewLevel(false);
  board.ApplyLevel(cells);
  board.StartLevel();
  return board;
}

// One row: a power plant pointing right, a straight cable, a house pointing left; all
// solved unless rotations are given.
inline std::vector<CellRecord> PowerLineHouse(int straightDirection = 1, int houseDirection = 3) {
  return {{0, 0, 20, 1, 1}, {1, 0, 1, straightDirection, 1}, {2, 0, 10, houseDirection, 3}};
}

inline GridPos At(int x, int y) { return {static_cast<float>(x), static_cast<float>(y)}; }

// Turns every tile of a board to its solution.
inline void TurnAllToTarget(LightBoard& board) {
  for (auto& [position, tile] : board.ListTileInMap) {
    tile.Direction = tile.TargetDirection;
    tile.changed = true;
  }
}

}  // namespace Corvane::Gridlamp::testing
