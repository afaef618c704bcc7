// The square board played by keys, headless: presses go through ctx.input and a frame,
// as the platform delivers them, and must draw through the same rules as a drag.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "lines/rules/board_resume.h"
#include "lines/board/play_fixture.h"
#include "engine/input.h"

namespace Corvane::Pipeway::testing {
namespace {

using engine::Key;
GridPos P(int x, int y) { return {static_cast<float>(x), static_cast<float>(y)}; }

class BoardKeys : public PlayBoard {
 protected:
  void Press(Key key, bool ctrl = false) {
    ctx.input.BeginFrame();
    ctx.input.PressKey({key, false, ctrl});
    Frame();
  }
  void Keys(const std::vector<Key>& keys) {
    for (Key key : keys) Press(key);
  }
  void Arrows(Key key, int times) {
    for (int i = 0; i < times; ++i) Press(key);
  }
};

// Each case starts on a fresh kCrossLevel board (bridge at (2, 2)):
//      x: 0 1 2 3 4
//   y 0:  2 2 0 3 3
//   y 1:  2 2 0 3 3
//   y 2:  1 1 + 1 1
//   y 3:  4 4 0 5 5      (end points: line 2 (0,0)-(0,1), line 3 (3,0)-(3,1),
//   y 4:  4 4 0 5 5       line 0 (2,0)-(2,5), line 1 (0,2)-(4,2),
//   y 5:  4 4 0 5 5       line 4 (0,3)-(1,5), line 5 (3,3)-(4,5))
TEST_F(BoardKeys, KeySequencesDrawThroughTheRules) {
  using Lines = std::map<int, Cells>;
  const Key L = Key::Left, R = Key::Right, U = Key::Up, D = Key::Down, Enter = Key::Enter, Space = Key::Space,
            Back = Key::Backspace;
  struct Case {
    const char* name;
    std::vector<Key> keys;
    GridPos cursor;
    bool inHand;
    Lines lines;  // the player's lines the case looks at
  };
  const Case cases[] = {
      {"the cursor starts top-left", {}, P(0, 0), false, {{2, {}}}},
      {"left and up stop at the edge", {L, U, L}, P(0, 0), false, {{2, {}}}},
      {"right and down stop at the far edges", {R, R, R, R, R, R, D, D, D, D, D, D, D}, P(4, 5), false, {}},
      {"moving with nothing in hand draws nothing", {R, D, L}, P(0, 1), false, {{2, {}}}},
      {"enter picks up an end point", {Enter}, P(0, 0), true, {{2, {P(0, 0)}}}},
      {"arrows draw, enter drops", {Enter, R, D, Enter}, P(1, 1), false, {{2, {P(0, 0), P(1, 0), P(1, 1)}}}},
      {"space picks up and drops too", {Space, R, Space, D}, P(1, 1), false, {{2, {P(0, 0), P(1, 0)}}}},
      {"reaching the partner drops the line", {Enter, R, D, L}, P(0, 1), false,
       {{2, {P(0, 0), P(1, 0), P(1, 1), P(0, 1)}}}},
      {"after the partner the arrows only move", {Enter, R, D, L, D, D}, P(0, 3), false,
       {{2, {P(0, 0), P(1, 0), P(1, 1), P(0, 1)}}}},
      {"backspace steps back to the end point and no further", {Enter, R, D, Back, Back, Back}, P(0, 0), true,
       {{2, {P(0, 0)}}}},
      {"stepping onto the line's own cell shortens it", {Enter, R, D, U}, P(1, 0), true,
       {{2, {P(0, 0), P(1, 0)}}}},
      {"another line's end point is refused", {Enter, R, R}, P(1, 0), true, {{2, {P(0, 0), P(1, 0)}}}},
      {"the bridge is crossed straight down", {R, R, Enter, D, D, L, R, D}, P(2, 3), true,
       {{0, {P(2, 0), P(2, 1), P(2, 2), P(2, 3)}}}},
      {"the bridge is crossed straight across", {D, D, Enter, R, R, U, D, R, R}, P(4, 2), false,
       {{1, {P(0, 2), P(1, 2), P(2, 2), P(3, 2), P(4, 2)}}}},
      // Line 1 is drawn to (3, 2) and dropped; line 4 then runs up through (1, 2).
      {"drawing through a line cuts it", {D, D, Enter, R, R, R, Enter, L, L, L, D, Enter, R, U}, P(1, 2), true,
       {{1, {P(0, 2)}}, {4, {P(0, 3), P(1, 3), P(1, 2)}}}},
      {"stepping back gives the cut tail back", {D, D, Enter, R, R, R, Enter, L, L, L, D, Enter, R, U, Back},
       P(1, 3), true, {{1, {P(0, 2), P(1, 2), P(2, 2), P(3, 2)}}, {4, {P(0, 3), P(1, 3)}}}},
      {"a cut dropped stays cut", {D, D, Enter, R, R, R, Enter, L, L, L, D, Enter, R, U, Enter}, P(1, 2), false,
       {{1, {P(0, 2)}}, {4, {P(0, 3), P(1, 3), P(1, 2)}}}},
      {"enter on an empty cell with no line ever in hand does nothing", {R, Enter}, P(1, 0), false, {{2, {}}}},
      // As a tap there: the path assist draws the line last in hand to the cell.
      {"enter on an empty cell draws the last line to it", {Enter, R, Enter, D, D, Enter}, P(1, 2), true,
       {{2, {P(0, 0), P(1, 0), P(1, 1), P(1, 2)}}}},
      {"enter on a line's middle takes it up there", {Enter, R, D, Enter, U, Enter}, P(1, 0), true,
       {{2, {P(0, 0), P(1, 0)}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case on a fresh board: the last case's board is left (which keeps a line in
    // hand) and forgotten.
    board.GetNode().SetActive(false);
    ctx.prefs->DeleteKey(BoardInProgressKey(PlayState{1, 2, 1, false}));
    Play();
    ASSERT_EQ(board.Board().numberTile, 0);
    Keys(c.keys);
    EXPECT_EQ(board.Keys().KeyCursorCell(), c.cursor);
    EXPECT_EQ(board.Keys().KeyLineInHand(), c.inHand);
    for (const auto& [index, cells] : c.lines) EXPECT_EQ(Line(index), cells) << "line " << index;
  }
}

TEST_F(BoardKeys, ADroppedLineIsCommittedAndKeptAsTheBoardInProgress) {
  Play();
  Keys({Key::Enter, Key::Right, Key::Down});
  EXPECT_FALSE(At(P(1, 0)).Active()) << "committed only when dropped";
  Press(Key::Enter);
  EXPECT_TRUE(At(P(1, 0)).Active());
  EXPECT_TRUE(ctx.prefs->HasKey(BoardInProgressKey(board.Play())));
  EXPECT_EQ(board.Board().numberTouch, 1);
}

TEST_F(BoardKeys, TheWholeLevelIsSolvedByKeys) {
  Play();
  // Each line from its first cell: walk the cursor there, pick up, step along.
  for (const auto& [index, cells] : LineTable(board.Model().TrueLines)) {
    const GridPos start = cells.front();
    while (board.Keys().KeyCursorCell().x < start.x) Press(Key::Right);
    while (board.Keys().KeyCursorCell().x > start.x) Press(Key::Left);
    while (board.Keys().KeyCursorCell().y < start.y) Press(Key::Down);
    while (board.Keys().KeyCursorCell().y > start.y) Press(Key::Up);
    Press(Key::Enter);
    for (std::size_t i = 1; i < cells.size(); ++i) {
      const GridPos step = cells[i] - cells[i - 1];
      Press(step.x > 0 ? Key::Right : step.x < 0 ? Key::Left : step.y > 0 ? Key::Down : Key::Up);
    }
    ASSERT_FALSE(board.Keys().KeyLineInHand()) << "line " << index << " did not drop at its partner";
  }
  EXPECT_TRUE(board.Board().complete);
  EXPECT_EQ(board.Play().LEVEL, 2);
}

TEST_F(BoardKeys, HintRestartAndUndoByKeys) {
  Play();
  Press(Key::H);
  EXPECT_EQ(board.Board().numberHint, 1);
  const int hinted = board.Board().numberTile;
  EXPECT_GT(hinted, 0);

  Keys({Key::Enter, Key::Right, Key::Down, Key::Left});  // line 2 drawn to its partner
  EXPECT_GT(board.Board().numberTile, hinted);
  Press(Key::Z, /*ctrl=*/true);
  EXPECT_EQ(board.Board().numberTile, hinted) << "Ctrl+Z takes the line back";

  // Ctrl+Z with a line in hand takes back that whole stroke.
  Keys({Key::Enter, Key::Right});
  ASSERT_TRUE(board.Keys().KeyLineInHand());
  Press(Key::Z, /*ctrl=*/true);
  EXPECT_FALSE(board.Keys().KeyLineInHand());
  EXPECT_EQ(Line(2), Cells{});

  Keys({Key::Left, Key::Enter, Key::Right, Key::Down});  // line 2 from (0, 1), in hand while restarting
  Press(Key::R);
  EXPECT_FALSE(board.Keys().KeyLineInHand());
  EXPECT_EQ(board.Board().numberTile, 0);
  for (const auto& [index, cells] : board.Model().UserLines) EXPECT_TRUE(cells.empty()) << "line " << index;
}

TEST_F(BoardKeys, KeysStayForTheMenusWhileAPopupIsOverTheBoardOrItIsSolved) {
  const Key keys[] = {Key::Right, Key::Down, Key::Enter, Key::Space, Key::Backspace, Key::H, Key::R};
  for (Key key : keys) {
    SCOPED_TRACE(static_cast<int>(key));
    Play();
    board.inputBlocked = true;
    Press(key);
    EXPECT_TRUE(ctx.input.KeyWaiting(key));
    EXPECT_EQ(board.Keys().KeyCursorCell(), P(0, 0));
    EXPECT_FALSE(board.Keys().KeyLineInHand());
    EXPECT_EQ(board.Board().numberHint, 0);
    EXPECT_FALSE(board.Keys().KeyCursorShown());
    board.inputBlocked = false;
  }
  // A popup opening with a line in hand commits it, as one opening during a drag does.
  Play();
  Keys({Key::Enter, Key::Right});
  board.inputBlocked = true;
  Frame();
  EXPECT_FALSE(board.Keys().KeyLineInHand());
  EXPECT_TRUE(At(P(1, 0)).Active());
  board.inputBlocked = false;
}

TEST_F(BoardKeys, KeysTheBoardDoesNotUseStayForTheMenus) {
  Play();
  for (Key key : {Key::PageDown, Key::X, Key::Digit1, Key::Q, Key::W}) {
    Press(key);
    EXPECT_TRUE(ctx.input.KeyWaiting(key)) << static_cast<int>(key);
  }
  EXPECT_FALSE(board.Keys().KeyCursorShown());
  // With Ctrl held a letter is not the board's, even in a frame where the plain one is.
  ctx.input.BeginFrame();
  ctx.input.PressKey({Key::H, false, true});
  ctx.input.PressKey({Key::Right, false, false});
  ctx.input.PressKey({Key::H, false, false});
  Frame();
  ASSERT_EQ(ctx.input.keyCount, 1);
  EXPECT_TRUE(ctx.input.keys[0].ctrl);
  EXPECT_EQ(board.Keys().KeyCursorCell(), P(1, 0));
  EXPECT_EQ(board.Board().numberHint, 1);
}

TEST_F(BoardKeys, TheRingShowsAfterAKeyAndHidesWhenThePointerIsPressed) {
  Play();
  Frame();
  EXPECT_EQ(board.Keys().KeyCursorNode(), nullptr) << "no ring for a player who never used a key";
  Press(Key::Right);
  ASSERT_NE(board.Keys().KeyCursorNode(), nullptr);
  EXPECT_TRUE(board.Keys().KeyCursorNode()->ActiveSelf());
  const engine::Vec3 ring = board.Keys().KeyCursorNode()->WorldPosition();
  const engine::Vec3 cell = board.Layout().ViewAt(P(1, 0))->GetNode().WorldPosition();
  EXPECT_NEAR(ring.x, cell.x, 1e-4);
  EXPECT_NEAR(ring.y, cell.y, 1e-4);

  // A press of the pointer commits the line in hand and hides the ring.
  Keys({Key::Left, Key::Enter, Key::Right});
  PlayBoard::Press(P(4, 5));
  EXPECT_FALSE(board.Keys().KeyCursorNode()->ActiveSelf());
  EXPECT_FALSE(board.Keys().KeyLineInHand());
  EXPECT_TRUE(At(P(1, 0)).Active());
  Release();
}

TEST_F(BoardKeys, TheCursorPassesOverFrozenCellsButALineInHandStopsAtThem) {
  // 4 x 5 Freeze level: (1, 2), (2, 2) and the whole last row are frozen.
  ctx.resources = engine::Resources(std::string(TANGLE_TEST_FIXTURES) + "/board_square");
  board.Start(PlayState{2, 1, 1, false});
  ASSERT_TRUE(At(P(1, 2)).IsFreeze());
  struct Step {
    Key key;
    GridPos cursor;
  };
  const Step steps[] = {
      {Key::Down, P(0, 1)}, {Key::Down, P(0, 2)},
      {Key::Right, P(3, 2)},  // over both frozen cells
      {Key::Left, P(0, 2)},   {Key::Down, P(0, 3)},
      {Key::Down, P(0, 3)},   // nothing to stand on below: the edge
      {Key::Up, P(0, 2)},     {Key::Up, P(0, 1)}, {Key::Right, P(1, 1)},
      {Key::Enter, P(1, 1)},  // line 2 picked up
      {Key::Down, P(1, 1)},   // a line in hand never enters a frozen cell
  };
  for (const Step& step : steps) {
    Press(step.key);
    EXPECT_EQ(board.Keys().KeyCursorCell(), step.cursor) << "key " << static_cast<int>(step.key);
  }
  EXPECT_TRUE(board.Keys().KeyLineInHand());
  EXPECT_EQ(Line(2), Cells{P(1, 1)});
}

TEST_F(BoardKeys, LeavingTheBoardWithALineInHandKeepsIt) {
  Play();
  Keys({Key::Enter, Key::Right, Key::Down});
  board.GetNode().SetActive(false);
  EXPECT_FALSE(board.Keys().KeyLineInHand());
  EXPECT_TRUE(At(P(1, 1)).Active());
  EXPECT_TRUE(ctx.prefs->HasKey(BoardInProgressKey(board.Play())));
}

TEST_F(BoardKeys, KeysWaitWhileAFingerDrags) {
  Play();
  PlayBoard::Press(P(0, 0));
  Move(P(1, 0));
  for (Key key : {Key::Enter, Key::Down, Key::Backspace}) {
    ctx.input.BeginFrame();
    ctx.input.PressKey({key, false, false});
    Frame();
    EXPECT_FALSE(ctx.input.KeyWaiting(key)) << "the board's key is taken";
  }
  Move(P(1, 1));
  Release();
  EXPECT_EQ(Line(2), (Cells{P(0, 0), P(1, 0), P(1, 1)}));
  EXPECT_FALSE(board.Keys().KeyLineInHand());
  EXPECT_EQ(board.Keys().KeyCursorCell(), P(0, 0));
}

TEST_F(BoardKeys, ANewLevelPutsTheCursorBackTopLeft) {
  Play();
  Keys({Key::Right, Key::Down, Key::Enter});
  Play(kCrossLevel, 3);
  EXPECT_EQ(board.Keys().KeyCursorCell(), P(0, 0));
  EXPECT_FALSE(board.Keys().KeyLineInHand());
}

}  // namespace
}  // namespace Corvane::Pipeway::testing
