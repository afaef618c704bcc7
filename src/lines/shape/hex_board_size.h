// The size of the hex board of each pack: COLUMN = 2d + 5 and ROW 5, 7, 9, 9 for the
// pack's difficulty d = 0 to 3 (regular hexagons of 3, 4 and 5 cells a side, then a
// stretched one of 79 cells). Pack 1 (difficulty -1) plays the smallest hexagon, 5 x 5:
// it is the first board a player meets, as the square board's pack 1 is its smallest,
// and ROW stays odd so the cell count formula holds.
#pragma once

#include <array>

#include "lines/shape/pack_board_size.h"

namespace Corvane::Pipeway {

constexpr BoardSize HexBoardSize(int pack) {
  constexpr std::array<int, 4> kRowsByDifficulty{5, 7, 9, 9};
  const int d = PackDifficulty(pack);
  if (d < 0) return {5, 5};
  return {2 * d + 5, kRowsByDifficulty[static_cast<std::size_t>(d)]};
}

}  // namespace Corvane::Pipeway
