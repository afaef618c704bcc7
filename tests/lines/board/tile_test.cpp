#include "lines/rules/tile.h"

#include "lines/view/tile_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "engine/context.h"

namespace Corvane::Pipeway {
namespace {

// A cell's model drawn by a view made from the template, placed in a scene so
// activation works as in the game. Every node read goes through a fresh Draw.
struct DrawnTile {
  Tile& model;
  TileView& view;
  TileView& Drawn() {
    view.Draw(model);
    return view;
  }
};

class TileTest : public ::testing::Test {
 protected:
  engine::Context ctx;
  Tile tile;
  TileView& tileView = *ctx.scene.World().AddChild(MakeTileNode()).GetBehaviour<TileView>();
  TileView& View() {
    tileView.Draw(tile);
    return tileView;
  }
  DrawnTile Another(Tile& model) {
    return {model, *ctx.scene.World().AddChild(MakeTileNode()).GetBehaviour<TileView>()};
  }

  static bool Visible(const engine::Node* n) { return n->ActiveSelf(); }
};

// Screen direction index (0 up, 1 right, 2 down, 3 left) of a point relative to the
// tile's centre, read from where the node transforms put it.
int ScreenDirection(engine::Vec3 p) {
  if (std::fabs(p.x) > std::fabs(p.y)) return p.x > 0 ? 1 : 3;
  return p.y > 0 ? 0 : 2;
}

// The edges a visible piece reaches, from its shape's end points taken through the
// node transforms (shapes point right from the centre; the corner also reaches down).
std::set<int> EdgesOf(const engine::Node& tileNode, const engine::Node& piece) {
  engine::Mat4 toTile;
  tileNode.WorldMatrix().InverseAffine(toTile);
  engine::Mat4 m = toTile * piece.WorldMatrix();
  std::set<int> edges;
  const std::string& shape = piece.sprite->shape;
  auto add = [&](float x, float y) { edges.insert(ScreenDirection(m.TransformPoint({x, y, 0}))); };
  if (shape == "straight") {
    add(0.5f, 0);
    add(-0.5f, 0);
  } else if (shape == "half") {
    add(0.5f, 0);
  } else if (shape == "corner") {
    add(0.5f, 0);
    add(0, -0.5f);
  }
  return edges;
}

int Opposite(int direction) { return (direction + 2) % 4; }

TEST_F(TileTest, EveryConnectKeyDrawsAPieceJoiningTheEdgesOfItsSteps) {
  const auto& table = SquareConnectCodes();
  ASSERT_EQ(table.size(), 21u);
  for (const auto& [key, code] : table) {
    SCOPED_TRACE(key);
    int in = std::stoi(key.substr(0, key.find('.')));
    int out = std::stoi(key.substr(key.find('.') + 1));
    std::set<int> expected;
    if (in >= 0) expected.insert(Opposite(in));  // the edge towards the previous cell
    if (out >= 0) expected.insert(out);          // the edge towards the next cell

    tile.Reset(true);
    tile.SetConnect(3, code, true);
    std::set<int> drawn;
    int visiblePieces = 0;
    for (engine::Node* piece : {View().Line, View().Half, View().LConnect, View().BridgeLine, View().BridgeHalf})
      if (piece->ActiveInHierarchy()) {
        ++visiblePieces;
        drawn = EdgesOf(View().GetNode(), *piece);
        EXPECT_EQ(piece->sprite->tint, ColorList::LineColor(3));
      }
    EXPECT_EQ(visiblePieces, expected.empty() ? 0 : 1);
    EXPECT_EQ(drawn, expected);
  }
}

TEST_F(TileTest, BridgeCellShowsHorizontalAndVerticalLinesInTheirOwnLayers) {
  tile.SetParams(TileType::Bridge, -1);
  EXPECT_TRUE(Visible(View().Bridge));
  EXPECT_FALSE(Visible(View().Circle));

  tile.SetConnect(2, 10, true);  // vertical straight: main layer
  tile.SetConnect(5, 11, true);  // horizontal straight: bridge layer
  EXPECT_TRUE(Visible(View().Line));
  EXPECT_TRUE(Visible(View().BridgeLine));
  EXPECT_EQ(View().Line->sprite->tint, ColorList::LineColor(2));
  EXPECT_EQ(View().BridgeLine->sprite->tint, ColorList::LineColor(5));
  EXPECT_EQ(tile.LineIndex(), 2);
  EXPECT_EQ(tile.BridgeIndex(), 5);
  std::set<int> horizontal{1, 3}, vertical{0, 2};
  EXPECT_EQ(EdgesOf(View().GetNode(), *View().BridgeLine), horizontal);
  EXPECT_EQ(EdgesOf(View().GetNode(), *View().Line), vertical);

  // Half pieces pointing left or right go to the bridge layer too; left is mirrored.
  tile.BridgeConnect(-1);
  tile.SetConnect(5, 3, true);
  EXPECT_TRUE(Visible(View().BridgeHalf));
  EXPECT_EQ(EdgesOf(View().GetNode(), *View().BridgeHalf), std::set<int>{3});
  EXPECT_TRUE(Visible(View().Line));  // the vertical line is untouched
}

TEST_F(TileTest, ALineMovingBetweenTheBridgeLayersLeavesTheOtherLayer) {
  tile.SetParams(TileType::Bridge, -1);
  tile.SetConnect(4, 10, true);
  EXPECT_EQ(tile.LineIndex(), 4);
  tile.SetConnect(4, 11, true);  // the same line now crosses horizontally
  EXPECT_EQ(tile.LineIndex(), -1);
  EXPECT_EQ(tile.BridgeIndex(), 4);
  EXPECT_TRUE(Visible(View().Line));  // its old piece is left for Blank to remove
  tile.SetConnect(4, 10, true);
  EXPECT_EQ(tile.BridgeIndex(), -1);
  EXPECT_EQ(tile.LineIndex(), 4);
}

TEST_F(TileTest, OneCellLineShowsNothingAndLeavesTheHolderUnturned) {
  tile.SetConnect(0, 50, true);
  for (engine::Node* piece : {View().Line, View().Half, View().LConnect, View().BridgeLine, View().BridgeHalf})
    EXPECT_FALSE(Visible(piece));
  EXPECT_EQ(View().ConnectBox->rotation, (engine::Vec3{0, 0, 0}));
}

TEST_F(TileTest, TheViewRedrawsAChangedCellOnlyAndKeepsTheTurnOfARemovedPiece) {
  tile.SetConnect(0, 22, true);  // a corner, turned twice
  TileView& view = View();
  const engine::Vec3 turned = view.ConnectBox->rotation;
  ASSERT_NE(turned, (engine::Vec3{0, 0, 0}));
  view.GetNode().scale = {2, 2, 1};  // a swell of the cell, under way
  view.Sync(tile);
  EXPECT_EQ(view.GetNode().scale.x, 2.0f) << "an unchanged cell is drawn again";
  tile.Blank(0);
  view.Sync(tile);
  EXPECT_FALSE(Visible(view.LConnect));
  EXPECT_EQ(view.ConnectBox->rotation, turned);
}

TEST_F(TileTest, ThePieceChangesColourOnlyThroughAChangeOfCode) {
  tile.SetConnect(0, 1, true);
  EXPECT_EQ(View().Half->sprite->tint, ColorList::LineColor(0));
  tile.SetConnect(1, 1, true);  // same code, another line
  EXPECT_EQ(tile.TileColor(), ColorList::LineColor(1));
  EXPECT_EQ(View().Half->sprite->tint, ColorList::LineColor(0));
  tile.SetConnect(1, 2, true);
  EXPECT_EQ(View().Half->sprite->tint, ColorList::LineColor(1));
}

TEST_F(TileTest, LineColoursRepeatEveryTwelveLinesAndMinusOneKeepsTheColour) {
  tile.LineIndex(12);
  EXPECT_EQ(tile.TileColor(), ColorList::LineColor(0));
  EXPECT_EQ(tile.TileColor(), engine::Color::FromHex(0xE57373));
  tile.LineIndex(-1);
  EXPECT_EQ(tile.TileColor(), ColorList::LineColor(0));
  tile.BridgeIndex(23);
  EXPECT_EQ(tile.BridgeColor(), engine::Color::FromHex(0xD03899));
}

TEST_F(TileTest, EndPointTakesItsLineColourAndKeepsItsLine) {
  tile.SetParams(TileType::Origin, 7);
  EXPECT_TRUE(Visible(View().Circle));
  EXPECT_EQ(View().Circle->sprite->tint, ColorList::LineColor(7));
  EXPECT_EQ(tile.StableIndex(), 7);
  tile.SetConnect(2, 0, true);  // another line's piece never changes an end point's line
  EXPECT_EQ(tile.LineIndex(), 7);
}

TEST_F(TileTest, RestartKeepsEndPointsAndTheBridgeButClearsPieces) {
  Tile bridge;
  DrawnTile bridgeView = Another(bridge);
  tile.SetParams(TileType::Origin, 2);
  tile.SetConnect(2, 1, true);
  tile.Backup();
  bridge.SetParams(TileType::Bridge, -1);
  bridge.SetConnect(1, 11, true);
  bridge.SetConnect(3, 10, true);
  bridge.Backup();
  ASSERT_TRUE(tile.Active());
  ASSERT_TRUE(bridge.BridgeActive());

  tile.Reset(false);
  bridge.Reset(false);
  EXPECT_TRUE(tile.IsOrigin());
  EXPECT_TRUE(Visible(View().Circle));
  EXPECT_EQ(tile.LineIndex(), 2);
  EXPECT_EQ(tile.StableIndex(), 2);
  EXPECT_EQ(tile.Connect(), -1);
  EXPECT_FALSE(Visible(View().Half));
  EXPECT_FALSE(tile.Active());
  EXPECT_FALSE(Visible(View().Background));

  EXPECT_TRUE(bridge.IsBridge());
  EXPECT_TRUE(Visible(bridgeView.Drawn().Bridge));
  EXPECT_EQ(bridge.LineIndex(), -1);
  EXPECT_EQ(bridge.BridgeIndex(), -1);
  EXPECT_EQ(bridge.StableBIndex(), -1);
  EXPECT_FALSE(Visible(bridgeView.Drawn().BridgeLine));
  EXPECT_FALSE(Visible(bridgeView.Drawn().Line));
  EXPECT_FALSE(bridge.BridgeActive());

  tile.Reset(true);  // a new level clears the end point too
  EXPECT_EQ(tile.Type(), TileType::Blank);
  EXPECT_FALSE(Visible(View().Circle));
  EXPECT_EQ(tile.LineIndex(), -1);
}

TEST_F(TileTest, BackupCommitsTheCurrentOccupancy) {
  tile.SetConnect(4, 10, true);
  tile.Backup();
  EXPECT_EQ(tile.StableIndex(), 4);
  EXPECT_TRUE(tile.Active());
  EXPECT_TRUE(Visible(View().Background));

  tile.Blank(4);  // the piece goes, the line index stays until the next commit
  EXPECT_EQ(tile.Connect(), -1);
  EXPECT_EQ(tile.LineIndex(), 4);
  tile.Backup();
  EXPECT_FALSE(tile.Active());

  // An end point whose line was taken for a moment gets it back on commit.
  Tile end;
  end.SetParams(TileType::Origin, 6);
  end.lineIndex = -1;
  end.Backup();
  EXPECT_EQ(end.LineIndex(), 6);
}

TEST_F(TileTest, ActiveTileShowsTheLayerHoldingTheLine) {
  tile.SetParams(TileType::Bridge, -1);
  tile.SetConnect(1, 11, true);
  tile.SetConnect(2, 10, true);
  tile.Backup();
  tile.ActiveTile(1, false);
  EXPECT_FALSE(tile.BridgeActive());
  EXPECT_TRUE(tile.Active());
  tile.ActiveTile(2, false);
  EXPECT_FALSE(tile.Active());
  tile.ActiveTile(9, true);  // a line not on the tile changes nothing
  EXPECT_FALSE(tile.Active());
  EXPECT_FALSE(tile.BridgeActive());
}

TEST_F(TileTest, FrozenCellVanishesAndCannotBeTouched) {
  engine::Vec2 centre{View().GetNode().position.x, View().GetNode().position.y};
  EXPECT_EQ(ctx.scene.HitTest(centre, engine::Layer::World), &View().GetNode());
  EXPECT_EQ(View().GetNode().tag, "Tile");
  tile.SetParams(TileType::Freeze, -1);
  EXPECT_EQ(View().GetNode().scale, (engine::Vec3{0, 0, 0}));
  EXPECT_EQ(ctx.scene.HitTest(centre, engine::Layer::World), nullptr);
  tile.Reset(true);
  EXPECT_EQ(ctx.scene.HitTest(centre, engine::Layer::World), &View().GetNode());
}

TEST_F(TileTest, BridgeLayerCutShortIsNoLongerCommitted) {
  tile.SetParams(TileType::Bridge, -1);
  tile.SetConnect(4, 11, true);  // a horizontal line crosses the bridge
  tile.Backup();
  ASSERT_TRUE(tile.BridgeActive());
  tile.Blank(4);  // that line is cut back before the bridge
  tile.Backup();
  EXPECT_FALSE(tile.BridgeActive());
}

}  // namespace
}  // namespace Corvane::Pipeway
