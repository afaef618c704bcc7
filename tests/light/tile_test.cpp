/*
 * Drives single tiles through turning, lighting, hinting, refreshing and resetting, with no board
 * around them. SetParams takes rotation, target and type in that order; the type's tens are the
 * role and its units the shape. Rotations run from 0 to 3 clockwise from up, and each Touch adds
 * one, going from 3 back to 0.
 */
#include <gtest/gtest.h>

#include "light/tile.h"

namespace Corvane::Gridlamp {
namespace {

TEST(LightTile, SameDirectionTreatsAHalfTurnedStraightAsRight) {
  struct Case {
    int type, direction, target;
    bool same;
  } cases[] = {
      {1, 3, 1, true},    // straight: half a turn off looks the same
      {1, 0, 1, false},   // straight: a quarter turn off does not
      {2, 3, 1, false},   // corner in the same state
      {10, 1, 1, true},   // house on target
      {23, 2, 0, false},  // three-way power plant half a turn off
  };
  for (const Case& c : cases) {
    Tile tile;
    tile.SetParams(c.direction, c.target, c.type);
    EXPECT_EQ(tile.SameDirection(), c.same) << c.type << " " << c.direction << " " << c.target;
  }
}

TEST(LightTile, FourTouchesComeBackToTheStart) {
  Tile tile;
  tile.SetParams(2, 0, 2);
  for (int i = 1; i <= 4; ++i) {
    tile.Touch();
    EXPECT_EQ(tile.Direction, (2 + i) % 4);
  }
  EXPECT_EQ(tile.Direction, 2);
}

// Shape 1 joins opposite sides, so rotation 3 gives 3 and (3 + 2) % 4 = 1; shape 2 joins the next
// side, (3 + 1) % 4 = 0. The lists are compared in order. Shape 5 has no piece and gives no arms.
TEST(LightTile, ArmsFollowShapeAndRotation) {
  EXPECT_EQ(ArmsOf(0, 1), (std::vector<int>{1}));
  EXPECT_EQ(ArmsOf(1, 3), (std::vector<int>{3, 1}));
  EXPECT_EQ(ArmsOf(2, 3), (std::vector<int>{3, 0}));
  EXPECT_EQ(ArmsOf(3, 0), (std::vector<int>{3, 0, 1}));
  EXPECT_TRUE(ArmsOf(5, 0).empty());
}

TEST(LightTile, PowerPlantStaysLitUnlessForced) {
  Tile plant;
  plant.SetParams(0, 0, 21);
  EXPECT_TRUE(plant.Light);  // a power plant lights itself
  // The second argument forces the change; without it a power plant ignores being darkened.
  plant.LightEffect(false, false);
  EXPECT_TRUE(plant.Light);
  plant.LightEffect(false, true);
  EXPECT_FALSE(plant.Light);

  Tile house;
  house.SetParams(0, 0, 10);
  house.LightEffect(true, false);
  EXPECT_TRUE(house.HighlightShown());
  house.LightEffect(false, false);
  EXPECT_FALSE(house.Light);
  EXPECT_FALSE(house.HighlightShown());
}

TEST(LightTile, HintTurnsToTargetOnceAndOnlyMarksARightTile) {
  Tile wrong;
  wrong.SetParams(1, 3, 2);
  wrong.Hint();
  EXPECT_TRUE(wrong.Hinted);
  EXPECT_TRUE(wrong.hintBadgeShown);
  EXPECT_EQ(wrong.Direction, 3);
  EXPECT_TRUE(wrong.Light);

  Tile right;
  right.SetParams(3, 3, 2);
  right.Hint();
  EXPECT_TRUE(right.hintBadgeShown);
  EXPECT_EQ(right.Direction, 3);
  EXPECT_FALSE(right.Light);  // already right: only the badge
}

TEST(LightTile, RefreshRestoresTheStartAndResetHidesEverything) {
  Tile tile;
  tile.SetParams(1, 2, 20);
  // 1 becomes 2, already the target, so the hint that follows adds only its badge, and Refresh has
  // both the turn and the badge to undo.
  tile.Touch();
  tile.Hint();
  tile.Refresh();
  EXPECT_EQ(tile.Direction, 1);
  EXPECT_FALSE(tile.Hinted);
  EXPECT_FALSE(tile.hintBadgeShown);
  EXPECT_TRUE(tile.rolePictureShown);
  tile.Reset();
  // Reset darkens even a power plant, unlike an unforced LightEffect.
  EXPECT_FALSE(tile.Light);
  EXPECT_FALSE(tile.rolePictureShown);
  EXPECT_FALSE(tile.piecePictureShown);
}

}  // namespace
}  // namespace Corvane::Gridlamp
