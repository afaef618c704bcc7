// The geometry a mode's board plays on: the square grid, or the hexagon of six-sided
// cells. The rules of play and the generator see the board only through it.
#pragma once

#include <memory>

#include "lines/shape/hex_geometry.h"
#include "lines/shape/square_geometry.h"
#include "state/game_mode.h"

namespace Corvane::Pipeway {

inline std::shared_ptr<const BoardGeometry> MakeBoardGeometry(const GameRules& rules, int columns, int rows) {
  if (rules.hexBoard) return std::make_shared<HexGeometry>(columns, rows);
  return std::make_shared<SquareGeometry>(columns, rows);
}

}  // namespace Corvane::Pipeway
