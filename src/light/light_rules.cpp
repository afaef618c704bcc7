/*
 * Answers the game's fixed questions by plain lookup: which ways a rotated piece's arms point, and
 * what size, difficulty and name belong to a pack number.
 */
#include "light/light_rules.h"

namespace Corvane::Gridlamp {

const std::array<std::string, 15> pack2String{"VERY EASY", "EASY I",     "EASY II",   "MEDIUM I",   "MEDIUM II",
                                              "MEDIUM III", "HARD I",     "HARD II",   "HARD III",   "HARD IV",
                                              "EXPERT I",  "EXPERT II",  "EXPERT III", "EXPERT IV", "EXPERT V"};

// Each rotation step adds one to every arm, wrapping at 4: a corner at rotation 3 has arms 3 and
// 0. The mask also brings rotations outside 0..3 into range.
std::vector<int> ArmsOf(int shape, int rotation) {
  const int r = rotation & 3;
  switch (shape) {
    case 0: return {r};
    case 1: return {r, (r + 2) % 4};
    case 2: return {r, (r + 1) % 4};
    case 3: return {(r + 3) % 4, r, (r + 1) % 4};
    default: return {};
  }
}

// On false `size` is left untouched, so a caller can pass its current size and keep it.
bool LightBoardSize(int pack, BoardSize& size) {
  if (pack < 1 || pack > kPackCount) return false;
  if (pack == 1) size = {4, 5};
  else if (pack <= 3) size = {5, 6};
  else if (pack <= 6) size = {6, 7};
  else if (pack <= 10) size = {7, 8};
  else size = {8, 10};
  return true;
}

int PackDifficulty(int pack) {
  return pack >= 0 && pack < static_cast<int>(pack2Difficult.size()) ? pack2Difficult[static_cast<std::size_t>(pack)]
                                                                     : -1;
}

std::string PackName(int pack) {
  return pack >= 1 && pack <= kPackCount ? pack2String[static_cast<std::size_t>(pack - 1)] : std::string();
}

}  // namespace Corvane::Gridlamp
