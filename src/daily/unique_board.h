// Boards with exactly one solution, made at run time from a seed: the mode's own
// generator makes a board, then, while the count finds a second solution, a line of the
// intended solution is split at an edge that the other solution does not use (a split
// never adds solutions), and lines are lengthened again by merges that keep the board
// unique. Every choice comes from the integer random source seeded by the seed, so the
// same mode, size and seed give the same board on every machine.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "state/board_types.h"
#include "state/game_mode.h"
#include "state/line_table.h"

namespace Corvane::Daily {

struct UniqueBoard {
  LineTable lines;                   // the one solution, keys 0..n-1
  GridPos bridge = GridPos::Null();  // the bridge cell on a Bridge board
  std::vector<GridPos> frozen;       // the frozen cells on a Freeze board
  std::string text;                  // the level text the board reads (WriteLevelText)
  int attempts = 0;                  // generated boards tried
  int counts = 0;                    // solution counts run
};

// Nothing when no board of that size could be made unique (the caller may try another
// seed).
std::optional<UniqueBoard> MakeUniqueBoard(GameMode mode, BoardSize size, uint64_t seed);

}  // namespace Corvane::Daily
