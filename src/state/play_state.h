// What is being played: the mode, the pack, the level and whether boards are endless.
// A plain value: the context owns the running game's one (ctx.Get<PlayState>()), a
// board is started with a copy of it, and worker threads take copies of their own.
#pragma once

#include <cstdint>
#include <string>

#include "state/game_mode.h"

namespace engine {
class Context;
}

namespace Corvane {

// Levels in every pack, and the packs of the line puzzle.
inline constexpr int kLevelsPerPack = 160;
inline constexpr int kPackCount = 15;
// The highest level a play state holds. A pack's levels and any endless count stay far
// below it; a level read from outside (a stored value) above it is refused, and moving
// on from it stays on it, so counting levels never overflows.
inline constexpr int32_t kMaxLevel = 1'000'000'000;

struct PlayState {
  // Below 10 the square board plays, above 9 the hex board. This product plays Bridge.
  int32_t GAME_MODE = 1;
  // Current pack, 1 to 15.
  int32_t PACK = 1;
  // Current level: 1 to 160 in a pack (161 right after the last one is solved); in
  // endless mode the running number of the next generated board.
  int32_t LEVEL = 1;
  // Endless mode: boards are generated instead of read from a level file.
  bool IS_INFINITE = false;
  // The code of a daily or custom board in play ("B-10x13-7QK3F"); empty for the packs
  // and endless mode. Such a board is played from its own level text, keeps its board
  // in progress under its code, and counts toward no pack.
  std::string PUZZLE;

  PlayState() = default;
  PlayState(int32_t mode, int32_t pack, int32_t level, bool infinite)
      : GAME_MODE(mode), PACK(pack), LEVEL(level), IS_INFINITE(infinite) {}
  // The context's own instance starts at the start values.
  explicit PlayState(engine::Context&) {}

  GameRules Rules() const { return RulesOf(GAME_MODE); }
  bool IsPuzzle() const { return !PUZZLE.empty(); }
  bool operator==(const PlayState&) const = default;
};

// The resource path of a shipped level file: "Data/<mode>/<pack>/lv_<level>".
std::string LevelFilePath(int mode, int pack, int level);

}  // namespace Corvane
