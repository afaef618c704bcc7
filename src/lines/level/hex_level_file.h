// Reading a hex level: the same line object as a square Classic level ({"0":["x-y",
// ...],...}, no bridge member in any hex mode), checked against the hexagon's cells.
// A text is refused unless every line has at least 2 distinct cells, its keys run 0 to
// n-1 in order, each cell exists and follows a neighbour, no cell is listed twice, and
// in Hexagon mode every cell is listed (in Hexa Freeze mode the unlisted cells freeze).
// The writer is the square board's (WriteLevelText), which writes no bridge outside
// Bridge mode.
#pragma once

#include <optional>
#include <string>

#include "lines/level/level_file.h"

namespace Corvane::Pipeway {

std::optional<LevelData> ReadHexLevelText(const std::string& text, int mode, int columns, int rows,
                                          std::string* reason);

// The reader of a mode's board: the hex reader on the hex board, else the square one.
std::optional<LevelData> ReadBoardLevelText(const std::string& text, int mode, int columns, int rows,
                                            std::string* reason);

}  // namespace Corvane::Pipeway
