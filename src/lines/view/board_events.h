// What a board reports upwards, in the past tense, for the coordinator above it (the
// app's board_flow) and the board's store. The board acts on none of them itself.
#pragma once

#include <functional>

#include "state/play_state.h"

namespace Corvane::Pipeway {

// A board was solved.
struct BoardSolved {
  bool perfect = false;  // few enough moves and no hint: the badge
  int moves = 0;
  int hints = 0;
  PlayState play;        // the play state after the solve (LEVEL already the next one,
                         // but for a daily or custom board)
};

// Each may be left empty.
struct BoardEvents {
  // A board was made in place of a level (generated, a shipped one of the same size, or
  // plain) and shown.
  std::function<void()> onLevelMade;
  // A stroke ended: a drag or tap released, a hint, a restart, an undo.
  std::function<void()> onStrokeEnded;
  // At the solve, and again when the result shows (0.2 s later, unless the board was
  // left before).
  std::function<void(const BoardSolved&)> onBoardSolved;
  std::function<void(const BoardSolved&)> onResultShown;
  std::function<void()> onLeaked;
  std::function<void(float pitch)> onLineFinished;
  // The last level of a pack was solved and shown; the board leaves when the
  // coordinator takes the player away, else it goes on with the next level.
  std::function<void(const PlayState&)> onPackFinished;
  // A daily or custom board was solved and its result shown for its time; without a
  // handler the same board starts again.
  std::function<void(const PlayState&)> onPuzzleFinished;
};

}  // namespace Corvane::Pipeway
