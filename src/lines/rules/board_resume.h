// A board in progress, kept in the preference store after every stroke so that it comes
// back where it was the next time its level opens, also after a kill: the player's
// lines and the move and hint counters, for one mode, pack and endless flag, and the
// strokes that drew them, so undo goes on working after a resume:
//   {"level":12,"moves":5,"hints":1,"lines":{"0":["2-0","2-1"],"3":[]},
//    "strokes":[{"kind":"drag","line":-1,"assist":-1,"moves":0,"hints":0,"cells":["2-0","2-1"]},
//               {"kind":"hint","line":0,"end":"2-1","assist":-1,"moves":1,"hints":0}]}
// "start" (the lines and counters the strokes start from) is there only when that is not
// the level's start. A text with "lines" alone (as an older game wrote it) resumes
// without undo.
#pragma once

#include <optional>
#include <string>

#include "lines/rules/stroke.h"
#include "state/board_types.h"
#include "state/line_table.h"
#include "state/play_state.h"

namespace Corvane::Pipeway {

struct BoardInProgress {
  int level = 0;
  int moves = 0;
  int hints = 0;
  LineTable lines;  // the player's lines by line index, each from its end point
  // The strokes that drew the lines, when they were kept and could be read.
  std::optional<StrokeRecord> strokes;
  // Why stored strokes were left unread (the lines still are); empty when they were read
  // or there were none.
  std::string strokesRefused;
};

// The preference key of the board in progress of a mode, pack and endless flag.
std::string BoardInProgressKey(const PlayState& play);

// A board whose strokes would make the text too large to read back is written with its
// lines alone.
std::string WriteBoardInProgress(const BoardInProgress& board);

// Reads a stored board in progress for a board of column x row cells; nothing (and a
// reason) for a text that is not one: not JSON, a field missing or of the wrong type,
// a number out of range, a cell off the board. Strokes that cannot be read leave the
// board without them (and say why in strokesRefused).
std::optional<BoardInProgress> ReadBoardInProgress(const std::string& text, int column, int row,
                                                   std::string* reason);

}  // namespace Corvane::Pipeway
