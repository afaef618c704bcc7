// The Bridge levels shipped for the first pack load and satisfy every board rule.
#include <gtest/gtest.h>

#include <string>

#include "board_invariants.h"
#include "lines/view/board_store.h"
#include "lines/view/game_controller.h"
#include "engine/context.h"
#include "state/play_state.h"

namespace Corvane::Pipeway {
namespace {

class ShippedBridgeLevel : public ::testing::TestWithParam<int> {
 protected:
  ShippedBridgeLevel() { ctx.resources = engine::Resources(TANGLE_SOURCE_DATA_DIR); }
  engine::Context ctx;
};

TEST_P(ShippedBridgeLevel, LoadsAsASoundBoard) {
  bool generated = false;
  ctx.log.toStderr = false;
  ctx.log.Subscribe([&generated](engine::LogKind, const std::string& line) {
    if (line.find("generating") != std::string::npos) generated = true;
  });
  GameController& board = CreateSquareBoard(ctx);
  AddBoardStore(board);
  board.Start(PlayState{1, 1, GetParam(), false});

  ASSERT_FALSE(generated) << "the shipped file was refused";
  EXPECT_EQ(board.Model().COLUMN * board.Model().ROW, 20);
  EXPECT_EQ(board.Model().totalTile, 21);
  EXPECT_NE(board.Model().bridgePosition, GridPos::Null());
  EXPECT_TRUE(board.Model().TileAt(board.Model().bridgePosition)->IsBridge());
  EXPECT_TRUE(testing::ShownBoardIsSound(board));
  // Lines a player can see: at least three cells, at most two of exactly three.
  int shortLines = 0;
  for (const auto& [key, cells] : board.Model().TrueLines) {
    EXPECT_GE(cells.size(), 3u) << "line " << key;
    if (cells.size() == 3) ++shortLines;
  }
  EXPECT_LE(shortLines, 2);
}

INSTANTIATE_TEST_SUITE_P(PackOne, ShippedBridgeLevel, ::testing::Range(1, 6));

}  // namespace
}  // namespace Corvane::Pipeway
