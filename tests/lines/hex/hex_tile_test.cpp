// Where the hex cell's rules differ from the square cell's: the commit after a release
// (Backup) and the type pictures (ShowType), over a table of cell states.
#include <gtest/gtest.h>

#include "engine/context.h"
#include "lines/rules/board_model.h"
#include "lines/rules/tile.h"
#include "lines/view/tile_view.h"

namespace Corvane::Pipeway {
namespace {

// A cell as the board leaves it before the commit; both shapes' answers after it.
struct BackupCase {
  const char* name;
  TileType type;
  // State before the commit: lineIndex is the line now drawn through the cell, stableIndex the
  // last committed one, and -1 stands for no line.
  int lineIndex, stableIndex, connect;
  // What the accessors must return after Backup. In every row both indices end up equal, whichever
  // of the two won.
  struct After {
    int lineIndex, stableIndex;
    bool active;
  } hex, square;
};

TEST(HexTileBackup, CommitsByTheHexRuleWhereTheSquareRuleDiffers) {
  const BackupCase cases[] = {
      {"a line drawn through an empty cell", TileType::Blank, 4, -1, 10, {4, 4, true}, {4, 4, true}},
      {"a cell taken over by another line", TileType::Blank, 5, 2, 21, {5, 5, true}, {5, 5, true}},
      {"a piece removed, its line kept", TileType::Blank, 3, 3, -1, {3, 3, false}, {3, 3, false}},
      {"a cell left with no line goes back to its committed line", TileType::Blank, -1, 3, -1, {3, 3, false},
       {-1, -1, false}},
      {"the committed line's piece still shows", TileType::Blank, -1, 3, 12, {3, 3, true}, {-1, -1, false}},
      {"a cell never drawn", TileType::Blank, -1, -1, -1, {-1, -1, false}, {-1, -1, false}},
      {"an end point left with no line takes none", TileType::Origin, -1, 6, 0, {-1, -1, false}, {6, 6, true}},
      {"an end point on its line", TileType::Origin, 2, 2, 50, {2, 2, true}, {2, 2, true}},
      {"a frozen cell", TileType::Freeze, -1, -1, -1, {-1, -1, false}, {-1, -1, false}},
  };
  for (const BackupCase& c : cases) {
    for (bool hex : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (hex ? " (hex)" : " (square)"));
      // Backup rewrites the tile it runs on, so each shape needs a fresh one.
      Tile tile;
      tile.cellRules = hex ? HexShape().Cells() : SquareShape().Cells();
      tile.type = c.type;
      tile.lineIndex = c.lineIndex;
      tile.stableIndex = c.stableIndex;
      tile.connect = c.connect;
      tile.Backup();
      const BackupCase::After& expected = hex ? c.hex : c.square;
      EXPECT_EQ(tile.LineIndex(), expected.lineIndex);
      EXPECT_EQ(tile.StableIndex(), expected.stableIndex);
      EXPECT_EQ(tile.Active(), expected.active);
    }
  }
}

TEST(HexTileBackup, OnlyTheHexBoardMakesHexCells) {
  for (GameMode mode : {GameMode::Hexagon, GameMode::HexaFreeze, GameMode::Bridge, GameMode::Freeze}) {
    BoardModel model;
    model.rules = RulesOf(mode);
    model.Build(5, 5);
    // With no tiles the loop below would pass without checking anything.
    ASSERT_FALSE(model.tiles.empty());
    for (const Tile& tile : model.tiles) EXPECT_EQ(tile.cellRules.blanksReturnToCommittedLine, model.rules.hexBoard) << ModeNumber(mode);
  }
}

TEST(HexTileBackup, ACellGivenBackItsLineTakesThatLinesColour) {
  Tile tile;
  tile.cellRules = HexShape().Cells();
  tile.stableIndex = 13;
  tile.Backup();
  EXPECT_EQ(tile.TileColor(), ColorList::LineColor(1));
}

// A frozen hex cell vanishes from the board, and shows again as its type changes.
TEST(HexTileView, AFrozenCellVanishesFromTheBoard) {
  engine::Context ctx;
  TileView& view = *ctx.scene.World().AddChild(MakeHexTileNode()).GetBehaviour<TileView>();
  Tile tile;
  tile.cellRules = HexShape().Cells();
  tile.SetParams(TileType::Freeze, -1);
  view.Draw(tile);
  // The cell is hidden by a zero scale, so the same node can be drawn again below.
  EXPECT_EQ(view.GetNode().scale, (engine::Vec3{0, 0, 0}));
  tile.Type(TileType::Origin);
  // The new type reaches the view through this second Draw, which must also undo the zero scale.
  view.Draw(tile);
  EXPECT_NE(view.GetNode().scale.x, 0.0f);
  EXPECT_TRUE(view.Circle->ActiveSelf());
}

}  // namespace
}  // namespace Corvane::Pipeway
