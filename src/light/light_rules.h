// The fixed rules of the rotate-to-light game: its mode number, the four directions,
// the tile types (role and shape), the arms of a piece, and each pack's board size,
// difficulty and name. Plain values, shared by the model, the generator and the views.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "state/board_types.h"
#include "state/play_state.h"

namespace Corvane::Gridlamp {

// The GAME_MODE of this game: its level files live in Data/20/, and its progress,
// endless unlock and stored boards are keyed by 20, apart from every line-puzzle mode
// (0 to 2 square, 10 and 11 hex).
inline constexpr int kLightGameMode = 20;

// Up, right, down, left, as on every square grid; row 0 is the top row.
inline constexpr const std::array<GridPos, 4>& directions = kSquareDirections;
// The corner sums up+right, right+down, down+left, left+up: a corner's target is the index.
inline constexpr std::array<GridPos, 4> lDirections{GridPos{1, -1}, GridPos{1, 1}, GridPos{-1, 1}, GridPos{-1, -1}};

// Index of a step in `directions`, -1 if it is none.
constexpr int Direction(GridPos distance) {
  for (int i = 0; i < 4; ++i)
    if (directions[static_cast<std::size_t>(i)] == distance) return i;
  return -1;
}
constexpr GridPos DirectionVector(int direction) { return directions[static_cast<std::size_t>(direction & 3)]; }

// Type = 10 x role + shape.
enum class Role { Cable = 0, House = 1, PowerPlant = 2 };
enum class Shape { Half = 0, Straight = 1, Corner = 2, ThreeWay = 3 };
inline constexpr int kShapeCount = 4;

constexpr int RoleOf(int type) { return type / 10; }
constexpr int ShapeOf(int type) { return type % 10; }
constexpr bool IsHouse(int type) { return type >= 10 && type <= 19; }
constexpr bool IsPowerPlant(int type) { return type >= 20 && type <= 29; }
constexpr int MakeType(Role role, Shape shape) { return 10 * static_cast<int>(role) + static_cast<int>(shape); }
// A type a tile can show: a known role with one of the four shapes.
constexpr bool IsKnownType(int type) { return type >= 0 && type < 30 && ShapeOf(type) < kShapeCount; }

// The directions the cable of a shape leaves the cell in at rotation r (0..3); none for
// an unknown shape.
std::vector<int> ArmsOf(int shape, int rotation);

// Packs of this game are the line puzzle's: kPackCount packs of kLevelsPerPack levels.

// Board size of a pack; nothing for a number that is no pack (the board keeps its size).
bool LightBoardSize(int pack, BoardSize& size);

// Difficulty of a pack's play report (-1: none). Pack 15 reports as EXPERT (3) like
// packs 11 to 14: a fifth difficulty would go to a report nobody shows.
inline constexpr std::array<int, 20> pack2Difficult{-1, -1, 0, 0, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 3, 4, 4, 4, 4};
int PackDifficulty(int pack);

// The pack names, pack p at index p - 1.
extern const std::array<std::string, 15> pack2String;
// The pack's name ("" for a number that is no pack).
std::string PackName(int pack);

}  // namespace Corvane::Gridlamp
