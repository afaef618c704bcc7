// The code of a daily or custom board: its mode, size and seed in a short text that
// survives being read aloud, for example "B-10x13-7QK3F". The seed is five letters of a
// 32-letter alphabet without I, L, O and U (so no two letters look or sound alike); a
// code is read back case-insensitively, with O read as 0 and I or L as 1.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "state/board_types.h"
#include "state/game_mode.h"

namespace Corvane::Daily {

// Seeds run from 0 to kSeedCount - 1 (25 bits).
inline constexpr uint32_t kSeedCount = 1u << 25;

struct PuzzleCode {
  GameMode mode = GameMode::Bridge;
  BoardSize size;
  uint32_t seed = 0;
  bool operator==(const PuzzleCode&) const = default;
};

// The sizes a code may carry for a mode: what fits a phone held upright.
bool SizeFits(GameMode mode, BoardSize size);
BoardSize SmallestSize(GameMode mode);
BoardSize LargestSize(GameMode mode);

std::string WriteCode(const PuzzleCode& code);
// Nothing, with a reason fit for the player, for a text that is no code.
std::optional<PuzzleCode> ReadCode(const std::string& text, std::string* reason);

}  // namespace Corvane::Daily
