// The geometry and the board size a mode's board plays on, from the mode's shape. The
// rules of play and the generator see the board only through them.
#pragma once

#include <memory>

#include "lines/shape/line_shape.h"
#include "state/game_mode.h"

namespace Corvane::Pipeway {

inline std::shared_ptr<const BoardGeometry> MakeBoardGeometry(const GameRules& rules, int columns, int rows) {
  return ShapeOf(rules).MakeGeometry(columns, rows);
}

// The board size of a pack in a mode.
inline BoardSize BoardSizeOf(const GameRules& rules, int pack) { return ShapeOf(rules).PackBoardSize(pack); }

}  // namespace Corvane::Pipeway
