// The variants the line puzzle plays, and what each one's rules switch on. Modes below
// 10 play on the square board, the others on the hex board; the numbers are the ones
// in level file paths and preference keys.
#pragma once

#include <cstdint>
#include <optional>

namespace Corvane {

enum class GameMode : int32_t { Classic = 0, Bridge = 1, Freeze = 2, Hexagon = 10, HexaFreeze = 11 };

// The rules a mode switches on, said once so no code tests a bare mode number.
struct GameRules {
  bool bridge = false;       // one cell holds two crossing lines
  bool frozenCells = false;  // cells left out of every line, hidden from play
  bool hexBoard = false;     // six-sided cells
};

constexpr GameRules RulesOf(GameMode mode) {
  switch (mode) {
    case GameMode::Bridge: return {true, false, false};
    case GameMode::Freeze: return {false, true, false};
    case GameMode::Hexagon: return {false, false, true};
    case GameMode::HexaFreeze: return {false, true, true};
    case GameMode::Classic: break;
  }
  return {};
}

// The rules of a mode number; a number that names no mode reads as Classic.
constexpr GameRules RulesOf(int mode) {
  return RulesOf(static_cast<GameMode>(mode == 1 || mode == 2 || mode == 10 || mode == 11 ? mode : 0));
}

constexpr int ModeNumber(GameMode mode) { return static_cast<int>(mode); }

// The mode a number names, or nothing.
constexpr std::optional<GameMode> GameModeFromNumber(int number) {
  switch (number) {
    case 0: return GameMode::Classic;
    case 1: return GameMode::Bridge;
    case 2: return GameMode::Freeze;
    case 10: return GameMode::Hexagon;
    case 11: return GameMode::HexaFreeze;
    default: return std::nullopt;
  }
}

}  // namespace Corvane
