// The text form of a square level, shared by the shipped level files and the stored
// endless board:
//   Classic and Freeze: {"0":["0-0","1-0",...],"1":[...],...}
//   Bridge:             {"lines":"<the line object above as a JSON string>","bridge":"2-3"}
// A position is "column-row" in decimal. Reading checks every rule a shown board
// relies on, so a bad text is refused here and never reaches the tiles.
#pragma once

#include <optional>
#include <string>

#include "state/board_types.h"
#include "state/line_table.h"

namespace Corvane::Pipeway {

struct LevelData {
  LineTable lines;                     // keys 0..n-1, each line from end point to end point
  GridPos bridge = GridPos::Null();    // the bridge cell (Bridge mode), else the null position
  int cellEntries = 0;                 // sum of the line lengths (the bridge counts twice)
};

// Reads a level text for a board of column x row cells in the given game mode (1 is
// Bridge, 2 Freeze, any other value is read as Classic). On failure returns nothing and
// puts a one-line reason in *reason, with any text it quotes escaped for a log line.
// A text over the size of a level file is refused unread.
std::optional<LevelData> ReadLevelText(const std::string& text, int mode, int column, int row,
                                       std::string* reason);

// Writes lines (and in Bridge mode, when there is one, the bridge) as compact JSON.
std::string WriteLevelText(const LineTable& lines, GridPos bridge, int mode);

// "column-row", the form of a position in level texts.
std::string PositionText(GridPos position);

}  // namespace Corvane::Pipeway
