// One thing the player did to the line board, as a value: a drag (the cells the finger
// or the key cursor passed over, in order; a tap is a drag of one cell), a hint, or a
// restart. Played again through the rules from where it began it does the same again,
// which is how undo, redo and a resumed board rebuild the board.
#pragma once

#include <vector>

#include "state/board_types.h"
#include "state/line_table.h"

namespace Corvane::Pipeway {

// What the player held as a stroke began, beyond the lines on the board: the line in
// hand and its loose end (a later tap continues it), the path assist's last step (its
// next walk starts from it), and the counters. Undo drops the hand and keeps a hint
// taken back as used, so a stroke carries these rather than trusting the strokes
// before it to leave them.
struct StrokeStart {
  int line = -1;                     // the line in hand, -1 for none
  GridPos end = GridPos::Null();     // the end of the line in hand, null for none
  int assistDirection = -1;
  int moves = 0;
  int hints = 0;

  bool operator==(const StrokeStart&) const = default;
};

struct Stroke {
  enum class Kind { Drag, Hint, Restart };
  Kind kind = Kind::Drag;
  StrokeStart start;
  std::vector<GridPos> cells;  // Drag only: each cell the rules were handed, in order

  bool operator==(const Stroke&) const = default;
};

// The strokes of a board in progress and the board they start from (the player's lines
// and counters, empty at the level's start), as the stored board keeps them.
struct StrokeRecord {
  LineTable startLines;
  int startMoves = 0;
  int startHints = 0;
  std::vector<Stroke> strokes;

  bool operator==(const StrokeRecord&) const = default;
};

}  // namespace Corvane::Pipeway
