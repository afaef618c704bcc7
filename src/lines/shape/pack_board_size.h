// The size of the square board of each pack: the one place this rule lives.
#pragma once

#include <array>

#include "state/board_types.h"

namespace Corvane::Pipeway {

using Corvane::BoardSize;

// Difficulty per pack number (element 0 unused): selects the board size and the report.
inline constexpr std::array<int, 16> pack2Difficult{-1, -1, 0, 0, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 3};


// Difficulty of a pack (-1 for pack 1 and for a number that is no pack).
constexpr int PackDifficulty(int pack) {
  return pack >= 0 && pack < static_cast<int>(pack2Difficult.size()) ? pack2Difficult[static_cast<std::size_t>(pack)]
                                                                     : -1;
}

// Board size of a pack: difficulty + 5 columns and 5, 6, 7, 8 or 10 rows (difficulty -1
// to 3). A number that is no pack keeps the start size 4 x 5.
constexpr BoardSize SquareBoardSize(int pack) {
  constexpr std::array<int, 5> kRowsByDifficulty{5, 6, 7, 8, 10};
  if (pack < 0 || pack >= static_cast<int>(pack2Difficult.size())) return {4, 5};
  const int d = pack2Difficult[static_cast<std::size_t>(pack)];
  return {d + 5, kRowsByDifficulty[static_cast<std::size_t>(d + 1)]};
}

}  // namespace Corvane::Pipeway
