// The light check and play on small hand-made boards.
#include <gtest/gtest.h>

#include "light_fixture.h"

namespace Corvane::Gridlamp {
namespace {

using testing::At;
using testing::MakeBoard;
using testing::PowerLineHouse;

TEST(LightCheck, ASolvedLineLightsEverythingAndCompletes) {
  int solved = 0;
  LightBoard board;
  board.events.solved = [&] { ++solved; };
  board.Build(3, 1);
  board.ApplyLevel(PowerLineHouse());
  board.StartLevel();
  EXPECT_TRUE(board.complete);
  EXPECT_EQ(solved, 1);
  EXPECT_EQ(board.lightTile, 3);
  EXPECT_EQ(board.lightDot, 1);
  EXPECT_EQ(board.totalDot, 1);
  EXPECT_EQ(board.lineFXes.size(), 2u);
}

TEST(LightCheck, AHalfTurnedStraightStillConducts) {
  LightBoard board = MakeBoard(3, 1, PowerLineHouse(/*straightDirection=*/3));
  EXPECT_TRUE(board.complete);
}

TEST(LightCheck, DarkeningATileDarkensWhatWasLitOnlyThroughIt) {
  // Power, straight, straight, house in a row; the first straight turns away.
  LightBoard board =
      MakeBoard(4, 1, {{0, 0, 20, 1, 1}, {1, 0, 1, 0, 1}, {2, 0, 1, 1, 1}, {3, 0, 10, 3, 3}});
  ASSERT_FALSE(board.complete);
  EXPECT_EQ(board.lightTile, 1);
  board.Tap(At(1, 0));  // 0 -> 1: the line is whole
  ASSERT_TRUE(board.complete);

  LightBoard again = MakeBoard(4, 1, {{0, 0, 20, 1, 1}, {1, 0, 1, 0, 1}, {2, 0, 1, 1, 1}, {3, 0, 10, 2, 3}});
  again.Tap(At(1, 0));  // lights 1 and 2; the house points down
  EXPECT_EQ(again.lightTile, 3);
  EXPECT_TRUE(again.TileAt(At(2, 0))->Light);
  EXPECT_EQ(again.lineFXes.size(), 2u);
  again.Tap(At(1, 0));  // turned away: 1 and 2 go dark, their glows go
  EXPECT_FALSE(again.TileAt(At(1, 0))->Light);
  EXPECT_FALSE(again.TileAt(At(2, 0))->Light);
  EXPECT_TRUE(again.TileAt(At(0, 0))->Light);
  EXPECT_EQ(again.lightTile, 1);
  EXPECT_TRUE(again.lineFXes.empty());
}

TEST(LightCheck, FacingTilesWithoutAPathStayDarkWithoutGlow) {
  // The power plant points up, off the board; cells 1 and 2 face each other.
  LightBoard board = MakeBoard(3, 1, {{0, 0, 20, 0, 1}, {1, 0, 0, 1, 1}, {2, 0, 10, 3, 3}});
  EXPECT_FALSE(board.TileAt(At(1, 0))->Light);
  EXPECT_FALSE(board.TileAt(At(2, 0))->Light);
  EXPECT_TRUE(board.lineFXes.empty());
}

TEST(LightCheck, AGlowGoesWhenTwoTilesLitOtherwiseTurnApart) {
  // A 2 x 2 loop of corners: every neighbour pair glows.
  LightBoard board = MakeBoard(2, 2, {{0, 0, 22, 1, 1}, {1, 0, 2, 2, 2}, {0, 1, 2, 0, 0}, {1, 1, 2, 3, 3}});
  ASSERT_TRUE(board.complete);
  ASSERT_EQ(board.lineFXes.size(), 4u);
  // Turned at once (as a restart does): the right pair, still lit through the left
  // cells, no longer faces each other, and only their search arms are looked along.
  board.complete = false;
  board.TileAt(At(1, 0))->Direction = 3;  // left and up
  board.TileAt(At(1, 1))->Direction = 2;  // down and left
  board.CheckConnection();
  EXPECT_EQ(board.lineFXes.size(), 3u);
  for (const LineFX& fx : board.lineFXes) EXPECT_FALSE(fx.ofLine(At(1, 0), At(1, 1)));
}

TEST(LightPlay, RepeatedTapsOnOneTileCountOnce) {
  int turned = 0;
  LightBoard board = MakeBoard(3, 1, PowerLineHouse(0, 0));
  board.events.tileTurned = [&](GridPos) { ++turned; };
  for (int i = 0; i < 4; ++i) board.Tap(At(2, 0));  // round to where it started
  EXPECT_EQ(board.rotateNumber, 1);
  EXPECT_EQ(turned, 4);
  board.Tap(At(1, 0));
  board.Tap(At(2, 0));
  board.Tap(At(1, 0));
  EXPECT_EQ(board.rotateNumber, 4);
}

TEST(LightPlay, ATapOnAHintedTileChangesNothing) {
  LightBoard board = MakeBoard(3, 1, PowerLineHouse(0, 0));
  board.Hint();
  EXPECT_TRUE(board.chooseTile2Hint);
  board.Tap(At(1, 0));
  EXPECT_FALSE(board.chooseTile2Hint);
  EXPECT_TRUE(board.usedHint);
  EXPECT_EQ(board.TileAt(At(1, 0))->Direction, 1);
  int counts = 0;
  board.events.countsChanged = [&] { ++counts; };
  board.Tap(At(1, 0));
  EXPECT_EQ(board.TileAt(At(1, 0))->Direction, 1);
  EXPECT_EQ(board.rotateNumber, 0);
  EXPECT_EQ(counts, 0);  // no check ran
}

TEST(LightPlay, RotateAcceptRoundsHalvesUp) {
  struct Case {
    int target, accept;
  } cases[] = {{0, 0}, {1, 1}, {5, 7}, {7, 9}, {10, 13}, {15, 20}};
  for (const Case& c : cases) EXPECT_EQ(RotateAccept(c.target), c.accept) << c.target;
}

TEST(LightPlay, BadgeNeedsFewTapsAndNoHint) {
  LightBoard board = MakeBoard(3, 1, PowerLineHouse(0, 0));
  board.rotateAccept = RotateAccept(7);
  board.rotateNumber = 9;
  EXPECT_TRUE(board.Badge());
  board.rotateNumber = 10;
  EXPECT_FALSE(board.Badge());
  board.rotateNumber = 1;
  board.usedHint = true;
  EXPECT_FALSE(board.Badge());
}

TEST(LightPlay, RefreshRestoresStartRotationsAndCounters) {
  LightBoard board = MakeBoard(3, 1, PowerLineHouse(0, 0));
  EXPECT_EQ(board.rotateTarget, 2);
  board.Tap(At(1, 0));
  board.Hint();
  board.Refresh();
  EXPECT_EQ(board.TileAt(At(1, 0))->Direction, 0);
  EXPECT_EQ(board.rotateNumber, 0);
  EXPECT_FALSE(board.chooseTile2Hint);
  EXPECT_EQ(board.lightTile, 1);
}

TEST(LightPlay, NoTapCountsAfterCompletion) {
  LightBoard board = MakeBoard(3, 1, PowerLineHouse(1, 2));
  board.Tap(At(2, 0));
  ASSERT_TRUE(board.complete);
  board.Tap(At(2, 0));
  EXPECT_EQ(board.TileAt(At(2, 0))->Direction, 3);
  EXPECT_EQ(board.rotateNumber, 1);
}

}  // namespace
}  // namespace Corvane::Gridlamp
