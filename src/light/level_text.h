// The level format of the rotate-to-light game: a JSON array of strings, one per cell,
// each "column-row-type-direction-target". The same text is a shipped level file and
// the stored endless board.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "light/light_rules.h"

namespace Corvane::Gridlamp {

struct CellRecord {
  int x = 0;
  int y = 0;
  int type = 0;
  int direction = 0;
  int target = 0;
  bool operator==(const CellRecord&) const = default;
};

// One cell as the format writes it: "{0}-{1}-{2}-{3}-{4}".
std::string CellText(const CellRecord& cell);
// The whole level as a compact JSON array.
std::string LevelText(const std::vector<std::string>& cells);

// Reads a level for a board of columns x rows. Records of cells outside the board are
// skipped. Refused (nothing, with the reason) unless every cell of the board is named
// exactly once, with a known type and rotations 0 to 3, and exactly one power plant:
// anything less would leave a tile of the last level showing, index out of range, or
// make a board nobody can light.
std::optional<std::vector<CellRecord>> ReadLevelText(const std::string& text, int columns, int rows,
                                                     std::string* reason = nullptr);

// The fewest taps that solve a level: each tile's quarter turns to its solution (a
// straight piece also counts its half-turned look as solved).
int MinimumTaps(const std::vector<CellRecord>& cells);

}  // namespace Corvane::Gridlamp
