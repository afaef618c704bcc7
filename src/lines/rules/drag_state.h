// What the player has in hand on the square board: the line being drawn, the cells the
// finger last crossed, the tails cut off in this drag, and the path assist's walk.
// Forgotten when the finger is lifted or a level starts.
#pragma once

#include <array>
#include <map>
#include <vector>

#include "state/board_types.h"
#include "state/line_table.h"

namespace Corvane::Pipeway {

class Tile;

struct DragState {
  int currentLineIndex = -1;
  Tile* lastTileClass = nullptr;     // the end of the line in hand
  Tile* processTileClass = nullptr;  // the cell under the finger
  GridPos currentPosition{-1, -1};
  int processDirection = -1;  // direction of the step lastTileClass -> processTileClass
  int lastDirection = -1;     // the previous processDirection
  bool completeLine = false;  // a line was finished in this drag: wait for the release
  std::map<GridPos, std::vector<GridPos>, GridPosLess> tempLines;  // tails cut in this drag
  // The line each tail in tempLines was cut from, so a tail only ever returns to it.
  std::map<GridPos, int, GridPosLess> tempLineOwners;

  // Path assist: the walk found, where it stands, and its last step (kept from one
  // search to the next).
  std::vector<GridPos> AIPath;
  GridPos _aiCurrentPosition{-1, -1};
  int _aiLastDirection = -1;
  std::array<GridPos, 2> _aiAbilities{};  // the hex walk's two y-steps
  GridPos _stepSwap{-1, 1};
  bool _completeSwap = false;
};

}  // namespace Corvane::Pipeway
