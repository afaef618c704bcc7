// The pictures follow the model: a tap's quarter turn is animated, the glow grows each
// time the pool hands it out, and the pool reuses its glows from level to level.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/context.h"
#include "engine/pool.h"
#include "light/game_controller.h"
#include "light/tile_view.h"

namespace Corvane::Gridlamp {
namespace {

// Steps whole frames of 1/60 s, so the time that passes is rounded up and can exceed seconds by
// about a frame.
void Advance(engine::Context& ctx, float seconds) {
  for (float t = 0; t < seconds; t += 1.0f / 60) ctx.Step(1.0f / 60);
}

TEST(LightTileView, AQuarterTurnIsAnimatedAndOtherTurnsJump) {
  engine::Context ctx;
  engine::Node& node = ctx.scene.World().AddChild(MakeTileNode(ctx));
  TileView& view = *node.GetBehaviour<TileView>();
  Tile tile;
  tile.SetParams(1, 0, 2);
  view.Draw(tile);
  // Each rotation step is -90 degrees about z: 1 is drawn at -90 and 2 at -180.
  EXPECT_FLOAT_EQ(view.Connect->rotation.z, -90.0f);
  EXPECT_TRUE(view.ConnectL->ActiveSelf());
  EXPECT_FALSE(view.ConnectI->ActiveSelf());
  tile.Touch();
  view.Draw(tile);
  // Partway through, the angle must lie strictly between the two rotations, which a jump would not
  // give.
  Advance(ctx, TileView::kTurnSeconds / 2);
  EXPECT_LT(view.Connect->rotation.z, -90.0f);
  EXPECT_GT(view.Connect->rotation.z, -180.0f);
  Advance(ctx, TileView::kTurnSeconds);
  EXPECT_FLOAT_EQ(view.Connect->rotation.z, -180.0f);
  tile.Refresh();  // back to 1 at once
  view.Draw(tile);
  EXPECT_FLOAT_EQ(view.Connect->rotation.z, -90.0f);
  // The rotation goes from 1 to 2 just as it did with the tap above, so a change by one step is
  // not enough in itself to start the animation.
  tile.SetParams(2, 0, 2);  // a new level one step on: no animation either
  view.Draw(tile);
  EXPECT_FLOAT_EQ(view.Connect->rotation.z, -180.0f);
}

TEST(LightTileView, LitAndUnlitTints) {
  engine::Context ctx;
  engine::Node& node = ctx.scene.World().AddChild(MakeTileNode(ctx));
  TileView& view = *node.GetBehaviour<TileView>();
  TileColors colors;
  colors.connected = engine::Color{1, 0.7f, 0.2f, 1};
  // The view is given a pointer, so the colours must live as long as it draws with them.
  view.colors = &colors;
  Tile house;
  house.SetParams(0, 0, 10);
  view.Draw(house);
  EXPECT_TRUE(view.House->ActiveSelf());
  EXPECT_FALSE(view.Highlight->ActiveSelf());
  // Green tells the two tints apart: 0.5 while dark, 0.7 from colors.connected once lit.
  EXPECT_FLOAT_EQ(view.ConnectHI->sprite->tint.g, 0.5f);
  house.LightEffect(true, false);
  view.Draw(house);
  EXPECT_TRUE(view.Highlight->ActiveSelf());
  EXPECT_FLOAT_EQ(view.ConnectHI->sprite->tint.g, 0.7f);
  EXPECT_FLOAT_EQ(view.House->sprite->tint.g, 0.7f);
}

TEST(LightConnectFx, GrowsEachTimeItIsHandedOutAndShrinksOnHide) {
  engine::Context ctx;
  engine::Node& holder = ctx.scene.World().AddChild("Pool");
  engine::Pool<engine::Node> pool =
      engine::MakeNodePool(holder, [&ctx] { return MakeConnectFxNode(ctx, engine::Color{1, 1, 0, 1}); });
  engine::Node& first = pool.Get();
  ConnectFX& fx = *first.GetBehaviour<ConnectFX>();
  // After a single frame the glow must still be short of full size, which shows that it grows and
  // does not just appear.
  Advance(ctx, 1.0f / 60);
  EXPECT_LT(fx.Size().x, fx.toSize.x);
  // Added to the frame above, this goes past the end of the growing time.
  Advance(ctx, ConnectFX::kGrowSeconds);
  EXPECT_FLOAT_EQ(fx.Size().x, fx.toSize.x);
  EXPECT_FLOAT_EQ(fx.lineFx2->sprite->size.x, fx.toSize.x);
  fx.Hide();
  // The extra 0.02 s is more than one frame of 1/60 s, so the shrinking has ended before the size
  // is read.
  Advance(ctx, ConnectFX::kGrowSeconds + 0.02f);
  EXPECT_FLOAT_EQ(fx.Size().x, fx.fromSize.x);
  pool.Release(first);
  engine::Node& again = pool.Get();  // the same object, grown anew
  EXPECT_EQ(&again, &first);
  // No frame has run since Get, so the glow is at its starting size and grows only with the steps
  // below.
  EXPECT_FLOAT_EQ(fx.Size().x, fx.fromSize.x);
  Advance(ctx, ConnectFX::kGrowSeconds + 0.02f);
  EXPECT_FLOAT_EQ(fx.Size().x, fx.toSize.x);
}

TEST(LightConnectFx, TheBoardReusesItsGlowsFromLevelToLevel) {
  engine::Context ctx;
  GameController& board = CreateLightBoard(ctx);
  // Pack 11 is 8 x 10, which makes the 80 cells; a tree over them has 80 - 1 = 79 joints.
  board.Start(PlayState(kLightGameMode, 11, 1, true));
  // The rotations are written straight into the model, so no tap is counted; CheckConnection then
  // lights the board and brings out the glows.
  for (auto& [position, tile] : board.Board().ListTileInMap) tile.Direction = tile.TargetDirection;
  board.Board().CheckConnection();
  ASSERT_TRUE(board.Board().complete);
  EXPECT_EQ(board.GlowsInUse(), 79u);  // one per joint of the 80-cell tree
  EXPECT_EQ(board.Board().lineFXes.size(), 79u);
  board.NewMap(true);
  // A new board may start with some tiles already joined, so the count need not be 0. Equal counts
  // mean that no glow of the solved level is still held.
  EXPECT_EQ(board.GlowsInUse(), board.Board().lineFXes.size());
  for (const LineFX& fx : board.Board().lineFXes) EXPECT_TRUE(fx.connectFx && fx.connectFx->GetNode().ActiveSelf());
}

TEST(LightTileView, LitTilesCarryTheLampMarkDarkOnesDoNot) {
  engine::Context ctx;
  engine::Node& node = ctx.scene.World().AddChild(MakeTileNode(ctx));
  TileView& view = *node.GetBehaviour<TileView>();
  struct Case {
    const char* what;
    int type;
    bool core;  // the hub's bead; a house or the plant covers the hub, so a ring round it
  } cases[] = {{"a straight cable", 1, true}, {"a corner", 2, true}, {"a house", 10, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Tile tile;
    // Rotation and target are equal here, yet the mark stays hidden at first: it follows the
    // tile's light, not its being turned right.
    tile.SetParams(0, 0, c.type);
    view.Draw(tile);
    EXPECT_FALSE(view.LitMark->ActiveSelf());
    tile.LightEffect(true, false);
    view.Draw(tile);
    EXPECT_TRUE(view.LitMark->ActiveSelf());
    // A lit tile shows either the bead or the ring, not both.
    EXPECT_EQ(view.LitCore->ActiveSelf(), c.core);
    EXPECT_EQ(view.LitRing->ActiveSelf(), !c.core);
    tile.LightEffect(false, false);
    view.Draw(tile);
    EXPECT_FALSE(view.LitMark->ActiveSelf());
  }
  Tile plant;  // always lit
  plant.SetParams(0, 0, 20);
  view.Draw(plant);
  EXPECT_TRUE(view.LitMark->ActiveSelf());
  plant.Reset();  // cleared for another level: nothing shown
  view.Draw(plant);
  EXPECT_FALSE(view.LitMark->ActiveSelf());
}

}  // namespace
}  // namespace Corvane::Gridlamp
