// A board in progress, kept in the preference store after every stroke so that it comes
// back where it was the next time its level opens, also after a kill: the player's
// lines and the move and hint counters, for one mode, pack and endless flag.
//   {"level":12,"moves":5,"hints":1,"lines":{"0":["2-0","2-1"],"3":[]}}
#pragma once

#include <optional>
#include <string>

#include "state/board_types.h"
#include "state/line_table.h"
#include "state/play_state.h"

namespace Corvane::Pipeway {

struct BoardInProgress {
  int level = 0;
  int moves = 0;
  int hints = 0;
  LineTable lines;  // the player's lines by line index, each from its end point
};

// The preference key of the board in progress of a mode, pack and endless flag.
std::string BoardInProgressKey(const PlayState& play);

std::string WriteBoardInProgress(const BoardInProgress& board);

// Reads a stored board in progress for a board of column x row cells; nothing (and a
// reason) for a text that is not one: not JSON, a field missing or of the wrong type,
// a number out of range, a cell off the board.
std::optional<BoardInProgress> ReadBoardInProgress(const std::string& text, int column, int row,
                                                   std::string* reason);

}  // namespace Corvane::Pipeway
