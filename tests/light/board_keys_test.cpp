// The light board by keyboard: the cursor's moves and edges, turning the tile under it
// as a tap does, the hint and restart keys, and keys left alone when the board may not
// take them.
#include <gtest/gtest.h>

#include <vector>

#include "engine/context.h"
#include "engine/input.h"
#include "light/game_controller.h"

namespace Corvane::Gridlamp {
namespace {

using engine::Key;

// Runs a real light board in a Context and feeds it keys frame by frame. All tests go through
// Frame or Press, so a key reaches the board the way it does in play: pressed, then handled during
// Step.
class LightKeysTest : public ::testing::Test {
 protected:
  LightKeysTest() {
    ctx.log.toStderr = false;
    ctx.screen = {540, 960};
    board.Start(PlayState(kLightGameMode, 1, 1, true));  // a generated 4 x 5 board
  }
  // One frame with these presses; `waiting` tells which were left untaken.
  void Frame(const std::vector<Key>& keys, std::vector<bool>* waiting = nullptr) {
    for (Key key : keys) ctx.input.PressKey({key, false, false});
    ctx.Step(1.0f / 60);
    // Asked after Step, when the board has had its chance to take the keys, and before BeginFrame
    // moves the input on to the next frame.
    if (waiting)
      for (Key key : keys) waiting->push_back(ctx.input.KeyWaiting(key));
    ctx.input.BeginFrame();
  }
  // One key per frame, so the presses act in the order given; use Frame directly to press several
  // at once.
  void Press(const std::vector<Key>& keys) {
    for (Key key : keys) Frame({key});
  }
  // The tile is dereferenced without a check, so x and y must lie on the board.
  const Tile& TileAt(int x, int y) { return *board.Board().TileAt({static_cast<float>(x), static_cast<float>(y)}); }

  // Must stay declared before `board`: members are initialised in declaration order, and
  // CreateLightBoard needs a finished context.
  engine::Context ctx;
  GameController& board = CreateLightBoard(ctx);
};

// The board is 4 columns by 5 rows, so seven presses of Right end at x = 3 and nine of Down at y =
// 4. The cursor stops at an edge and does not wrap round.
TEST_F(LightKeysTest, ArrowsMoveTheCursorWithinTheBoard) {
  struct Case {
    const char* what;
    std::vector<Key> keys;
    float x, y;
    bool shown;
  } cases[] = {
      {"no key: hidden on the top-left tile", {}, 0, 0, false},
      {"the first arrow already moves it", {Key::Right}, 1, 0, true},
      {"every arrow moves it", {Key::Right, Key::Right, Key::Down}, 2, 1, true},
      {"stops at the left and top edges", {Key::Left, Key::Left, Key::Up, Key::Up}, 0, 0, true},
      {"stops at the right edge", std::vector<Key>(7, Key::Right), 3, 0, true},
      {"stops at the bottom edge", std::vector<Key>(9, Key::Down), 0, 4, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starting again puts the cursor back on the top-left tile and hides it, so each case counts
    // its moves from (0, 0).
    board.Start(PlayState(kLightGameMode, 1, 1, true));
    Press(c.keys);
    // The case without keys has run no frame since the restart, so this one is needed before the
    // drawn frame can be compared with the cursor.
    Frame({});  // the cursor is drawn each frame
    EXPECT_FLOAT_EQ(board.cursor.x, c.x);
    EXPECT_FLOAT_EQ(board.cursor.y, c.y);
    EXPECT_EQ(board.cursorShown, c.shown);
    ASSERT_NE(board.cursorFrame, nullptr);
    EXPECT_EQ(board.cursorFrame->ActiveSelf(), c.shown);
    const engine::Vec3 at = board.Position2Vec3(board.cursor);
    EXPECT_FLOAT_EQ(board.cursorFrame->position.x, at.x);
    EXPECT_FLOAT_EQ(board.cursorFrame->position.y, at.y);
  }
}

TEST_F(LightKeysTest, EnterAndSpaceTurnTheTileUnderTheCursorAsATapDoes) {
  int turned = 0;
  board.onTileTurned = [&turned] { ++turned; };
  Press({Key::Right});  // the cursor on (1, 0)
  const int start = TileAt(1, 0).Direction;
  Press({Key::Enter});
  // Directions run from 0 to 3 and wrap, so a tile that starts at 3 goes to 0.
  EXPECT_EQ(TileAt(1, 0).Direction, (start + 1) % 4);
  EXPECT_EQ(board.Board().rotateNumber, 1);
  Press({Key::Space});
  EXPECT_EQ(TileAt(1, 0).Direction, (start + 2) % 4);
  EXPECT_EQ(board.Board().rotateNumber, 1);  // taps in a row on one tile count once
  EXPECT_EQ(turned, 2);
  // Only the first two characters are compared, because the allowance that follows depends on the
  // generated board.
  EXPECT_EQ(board.rotationText.substr(0, 2), "1<");  // one turn, then the allowance
}

TEST_F(LightKeysTest, EnterOnTheHiddenCursorTurnsTheTopLeftTileAndShowsIt) {
  const int start = TileAt(0, 0).Direction;
  Press({Key::Enter});
  EXPECT_TRUE(board.cursorShown);
  EXPECT_EQ(TileAt(0, 0).Direction, (start + 1) % 4);
}

TEST_F(LightKeysTest, HintAndRestartKeysPressTheButtons) {
  std::vector<const char*> pressed;
  // While these callbacks are set, the keys call them in place of acting on the board, just as a
  // press on the button would.
  board.hintButton = [&pressed] { pressed.push_back("hint"); };
  board.restartButton = [&pressed] { pressed.push_back("restart"); };
  Press({engine::LetterKey('h'), engine::LetterKey('r')});
  EXPECT_EQ(pressed, (std::vector<const char*>{"hint", "restart"}));

  // Without a view the keys act on the board itself.
  board.hintButton = nullptr;
  board.restartButton = nullptr;
  // Makes one turn, so that the restart below has something to undo.
  Press({Key::Enter});
  ASSERT_EQ(board.Board().rotateNumber, 1);
  Press({engine::LetterKey('r')});
  EXPECT_EQ(board.Board().rotateNumber, 0);
  // A restart clears the turn count and also puts the tile back to the direction it had on entry.
  EXPECT_EQ(TileAt(0, 0).Direction, TileAt(0, 0).entryDirection);
  Press({engine::LetterKey('h')});
  EXPECT_TRUE(board.Board().chooseTile2Hint);
  Press({Key::Enter});  // the waiting hint solves the tile under the cursor
  EXPECT_TRUE(TileAt(0, 0).Hinted);
}

// Each case blocks the board for a different reason and presses all four keys in one frame. The
// keys must stay waiting, so that whatever else reads input, such as an open popup, can still take
// them.
TEST_F(LightKeysTest, KeysAreLeftAloneWhileTheBoardMayNotTakeThem) {
  const std::vector<Key> keys{Key::Right, Key::Enter, engine::LetterKey('h'), engine::LetterKey('r')};
  struct Case {
    const char* what;
    void (*block)(GameController&);
    void (*unblock)(GameController&);
  } cases[] = {
      {"a popup is open", [](GameController& b) { b.inputBlocked = true; },
       [](GameController& b) { b.inputBlocked = false; }},
      {"the board is hidden", [](GameController& b) { b.GetNode().SetActive(false); },
       [](GameController& b) { b.GetNode().SetActive(true); }},
      {"the completion card is open", [](GameController& b) { b.completePanelOpen = true; },
       [](GameController& b) { b.completePanelOpen = false; }},
      {"the level is solved", [](GameController& b) { b.Board().complete = true; },
       [](GameController& b) { b.Board().complete = false; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    board.Start(PlayState(kLightGameMode, 1, 1, true));
    c.block(board);
    std::vector<bool> waiting;
    Frame(keys, &waiting);
    EXPECT_EQ(waiting, std::vector<bool>(keys.size(), true));
    EXPECT_FALSE(board.cursorShown);
    EXPECT_EQ(board.Board().rotateNumber, 0);
    // The same board serves every case, so each block is lifted again; otherwise the next case
    // might pass because of the earlier reason.
    c.unblock(board);
  }
  std::vector<bool> waiting;
  // With nothing blocking, Right is taken, which shows that the waiting keys above were due to the
  // blocks.
  Frame({Key::Right, Key::PageDown}, &waiting);
  EXPECT_EQ(waiting, (std::vector<bool>{false, true}));  // a key the board has no use for stays
}

TEST_F(LightKeysTest, ThePointerHidesTheCursorAndKeysGoOnFromTheTileTapped) {
  Press({Key::Right});
  ASSERT_TRUE(board.cursorShown);
  const engine::Vec3 world = board.ViewAt({2, 3})->GetNode().WorldPosition();
  // Pointer input is given in screen points, so the tile's world position is projected through the
  // camera first.
  const engine::Vec2 point = ctx.camera.WorldToScreen({world.x, world.y}, ctx.screen);
  const int start = TileAt(2, 3).Direction;
  // Press and release fall in separate frames, as in a real tap, and the tile is checked only
  // after both.
  ctx.input.PointerDown(point);
  ctx.Step(1.0f / 60);
  ctx.input.BeginFrame();
  ctx.input.PointerUp(point);
  ctx.Step(1.0f / 60);
  ctx.input.BeginFrame();
  EXPECT_EQ(TileAt(2, 3).Direction, (start + 1) % 4);
  EXPECT_FALSE(board.cursorShown);
  EXPECT_FALSE(board.cursorFrame->ActiveSelf());
  Press({Key::Right});  // shown again, one step on from the tapped tile
  EXPECT_TRUE(board.cursorShown);
  // From the tapped tile (2, 3) one step right gives (3, 3); had the cursor stayed at (1, 0),
  // where the first key left it, this would be (2, 0).
  EXPECT_EQ(board.cursor, GridPos(3, 3));
}

}  // namespace
}  // namespace Corvane::Gridlamp
