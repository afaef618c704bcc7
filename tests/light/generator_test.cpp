// The generator over many seeds and every pack size: each board it makes can be lit.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/random.h"
#include "light_fixture.h"

namespace Corvane::Gridlamp {
namespace {

using testing::At;

// Each board: pieces on every cell, houses only at leaves, one power plant that is no
// house, every arm of the solution pointing at a tree neighbour (a bend is never drawn
// straight), and turning everything to its target lights the board and completes it.
void ExpectFinishable(LightBoard& board, const std::string& what) {
  ASSERT_EQ(board.Tiles.size(), board.ListPosition.size()) << what;
  int plants = 0;
  for (const GridPos& position : board.ListPosition) {
    const Tile& tile = *board.TileAt(position);
    if (tile.IsPowerPlantTile()) ++plants;
    if (tile.IsHouseTile()) {
      EXPECT_EQ(tile.Type, 10) << what;
      EXPECT_EQ(tile.NumberConnect(), 1) << what;
    }
    std::vector<int> arms = ArmsOf(tile.ShapeNumber(), tile.TargetDirection);
    std::vector<int> joined;
    for (const GridPos& other : tile.Connection) joined.push_back(Direction(other - position));
    std::sort(arms.begin(), arms.end());
    std::sort(joined.begin(), joined.end());
    EXPECT_EQ(arms, joined) << what << " cell " << position;
  }
  EXPECT_EQ(plants, 1) << what;
  bool solved = false;
  board.events.solved = [&] { solved = true; };
  board.StartLevel();
  testing::TurnAllToTarget(board);
  board.CheckConnection();
  EXPECT_TRUE(solved) << what;
  EXPECT_EQ(board.lightTile, board.totalTile) << what;
  EXPECT_EQ(board.lightDot, board.totalDot) << what;
}

TEST(LightGenerator, EveryBoardOverSeedsAndSizesCanBeLit) {
  for (int pack : {1, 2, 4, 7, 11}) {
    BoardSize size;
    ASSERT_TRUE(LightBoardSize(pack, size));
    LightBoard board;
    board.Build(size.columns, size.rows);
    engine::Random random(static_cast<uint64_t>(pack));
    // Many levels in a row on one board, as endless mode does: none keeps anything of
    // the one before.
    for (int seed = 0; seed < 60; ++seed) {
      board.ClearForNewLevel(true);
      board.CreateMap(random);
      ExpectFinishable(board, "pack " + std::to_string(pack) + " level " + std::to_string(seed));
      for (const auto& [position, tile] : board.ListTileInMap) EXPECT_FALSE(tile.Stopped && tile.Leaf());
    }
  }
}

TEST(LightGenerator, TheCombTreeServesWhenNoGrownTreeCovers) {
  LightBoard board;
  board.Build(8, 10);
  board.treeAttempts = 0;
  engine::Random random(3);
  board.CreateMap(random);
  EXPECT_TRUE(board.generatorStats.fallback);
  ExpectFinishable(board, "comb");
}

TEST(LightGenerator, ASeedGivesTheSameBoard) {
  auto make = [](uint64_t seed) {
    LightBoard board;
    board.Build(6, 7);
    engine::Random random(seed);
    board.CreateMap(random);
    return board.Tiles;
  };
  EXPECT_EQ(make(11), make(11));
  EXPECT_NE(make(11), make(12));
}

TEST(LightGenerator, RotationsAreScrambledByAtMostTwoQuarterTurns) {
  LightBoard board;
  board.Build(7, 8);
  engine::Random random(5);
  board.CreateMap(random);
  for (const auto& [position, tile] : board.ListTileInMap) EXPECT_NE(tile.Direction, (tile.TargetDirection + 3) % 4);
}

}  // namespace
}  // namespace Corvane::Gridlamp
