// The text form of a line level on either board shape, shared by the shipped level
// files and the stored endless board:
//   Classic, Freeze and the hex modes: {"0":["0-0","1-0",...],"1":[...],...}
//   Bridge:  {"lines":"<the line object above as a JSON string>","bridge":"2-3"}
// A position is "column-row" in decimal. Reading checks every rule a shown board
// relies on, so a bad text is refused here and never reaches the tiles. The reader
// never asks which shape it reads for: the board's geometry says which cells exist
// and which are neighbours, and the mode's rules say whether a bridge wraps the lines
// and whether unlisted cells freeze or every cell must be listed.
#pragma once

#include <optional>
#include <string>

#include "state/board_geometry.h"
#include "state/board_types.h"
#include "state/game_mode.h"
#include "state/line_table.h"

namespace Corvane::Pipeway {

struct LevelData {
  LineTable lines;                     // keys 0..n-1, each line from end point to end point
  GridPos bridge = GridPos::Null();    // the bridge cell (Bridge mode), else the null position
  int cellEntries = 0;                 // sum of the line lengths (the bridge counts twice)
};

// Reads a level text for the board of `geometry` under `rules` (its bridge and frozen
// cell flags; the shape flag is not read). A text is refused unless every line has at
// least 2 cells, each a cell of the board and a neighbour of the one before, its keys
// run 0 to n-1 in order, no cell but the bridge is listed twice, and every cell is
// listed (the bridge twice) unless unlisted cells freeze. A text over the size of a
// level file is refused unread, and an object with more members than the board has
// cells, or one naming a member twice, is refused while parsing. On failure returns
// nothing and puts a one-line reason in *reason, with any text it quotes escaped for a
// log line.
std::optional<LevelData> ReadLevelText(const std::string& text, const BoardGeometry& geometry,
                                       const GameRules& rules, std::string* reason);

// The same for the board of a mode number (a number that names no mode reads as
// Classic) of columns x rows positions: the mode's geometry and rules.
std::optional<LevelData> ReadLevelText(const std::string& text, int mode, int columns, int rows,
                                       std::string* reason);

// Writes lines (and under the bridge rule, when there is one, the bridge) as compact JSON.
std::string WriteLevelText(const LineTable& lines, GridPos bridge, const GameRules& rules);
std::string WriteLevelText(const LineTable& lines, GridPos bridge, int mode);

// "column-row", the form of a position in level texts.
std::string PositionText(GridPos position);

}  // namespace Corvane::Pipeway
