// Undo takes back the last stroke (a drag, a tap or a hint) with what it cut.
#include <gtest/gtest.h>

#include "play_fixture.h"

namespace Corvane::Pipeway::testing {
namespace {

const Cells kLine0{{2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}, {2, 5}};  // down across the bridge
const Cells kCutter{{0, 3}, {1, 3}, {2, 3}, {2, 4}};                // line 4 into line 0's way

using Undo = PlayBoard;

TEST_F(Undo, TakesBackACutWithTheLineItCut) {
  Play();
  Drag(kLine0);
  const int movesBefore = board.Board().numberTouch;
  Drag(kCutter);
  ASSERT_EQ(Line(0), (Cells{{2, 0}, {2, 1}, {2, 2}}));
  ASSERT_TRUE(board.Board().CanUndo());

  board.Undo();
  EXPECT_EQ(Line(0), kLine0);
  EXPECT_TRUE(Line(4).empty());
  EXPECT_EQ(At({2, 3}).LineIndex(), 0);
  EXPECT_TRUE(At({2, 5}).Active());
  EXPECT_EQ(board.Board().numberTouch, movesBefore);
  EXPECT_EQ(board.Board().numberTile, 6);
  // The pictures follow the model.
  EXPECT_TRUE(board.Layout().ViewAt({2, 5})->Background->ActiveSelf());
  EXPECT_FALSE(board.Layout().ViewAt({0, 3})->Background->ActiveSelf());

  board.Undo();  // and the first line too
  EXPECT_TRUE(Line(0).empty());
  EXPECT_FALSE(board.Board().CanUndo());
  board.Undo();  // nothing left: no change
  EXPECT_TRUE(Line(0).empty());
}

TEST_F(Undo, AStrokeThatChangedNothingIsNotKept) {
  Play();
  Tap({1, 1});  // an empty cell: no line taken up
  EXPECT_FALSE(board.Board().CanUndo());
}

TEST_F(Undo, AHintTakenBackStillCountsAsUsed) {
  Play();
  board.Hint();
  ASSERT_FALSE(Line(0).empty());
  board.Undo();
  EXPECT_TRUE(Line(0).empty());
  EXPECT_EQ(board.Board().numberHint, 1);
  EXPECT_FALSE(board.Board().Perfect());
}

TEST_F(Undo, ANewLevelForgetsTheStrokes) {
  Play();
  Drag(kLine0);
  Play(kCrossLevel, 3);
  EXPECT_FALSE(board.Board().CanUndo());
  EXPECT_FALSE(board.Board().CanRedo());
}

// A restart is a stroke too: undo brings the board back with its counters.
TEST_F(Undo, RestartIsTakenBackWithTheHintsItCleared) {
  Play();
  for (int i = 0; i < 3; ++i) board.Hint();
  const LineTable hinted = board.Model().UserLines;
  const int moves = board.Board().numberTouch;
  board.Refresh();
  ASSERT_TRUE(Line(0).empty());
  ASSERT_TRUE(board.Board().CanUndo());

  board.Undo();
  EXPECT_EQ(board.Model().UserLines, hinted);
  EXPECT_EQ(board.Board().numberHint, 3);
  EXPECT_EQ(board.Board().numberTouch, moves);
  EXPECT_TRUE(At({2, 5}).Active());
  EXPECT_TRUE(board.Layout().ViewAt({2, 5})->Background->ActiveSelf());

  board.Redo();  // and the restart again
  EXPECT_TRUE(Line(0).empty());
  EXPECT_EQ(board.Board().numberHint, 0);
  EXPECT_EQ(board.Board().numberTouch, 0);
}

TEST_F(Undo, RedoPlaysTheStrokesTakenBackUntilANewStrokeClearsThem) {
  Play();
  Drag(kLine0);
  Drag(kCutter);
  const LineTable drawn = board.Model().UserLines;
  const int moves = board.Board().numberTouch;
  board.Undo();
  board.Undo();
  ASSERT_TRUE(Line(0).empty());
  board.Redo();
  EXPECT_EQ(Line(0), kLine0);
  board.Redo();
  EXPECT_EQ(board.Model().UserLines, drawn);
  EXPECT_EQ(board.Board().numberTouch, moves) << "redo is no move";
  EXPECT_FALSE(board.Board().CanRedo());

  board.Undo();
  Tap({1, 1});  // changes no line: the redo list stays
  EXPECT_TRUE(board.Board().CanRedo());
  Drag({{0, 0}, {1, 0}});  // a new stroke clears it
  EXPECT_FALSE(board.Board().CanRedo());
  board.Redo();
  EXPECT_EQ(Line(0), kLine0);
  EXPECT_EQ(Line(2), (Cells{{0, 0}, {1, 0}}));
}

TEST_F(Undo, UndoReachesBackSixtyFourStrokes) {
  Play();
  for (int i = 0; i < 70; ++i) Drag(i % 2 ? Cells{{0, 0}, {1, 0}} : Cells{{0, 0}, {0, 1}});
  int taken = 0;
  while (board.Board().CanUndo()) {
    board.Undo();
    ++taken;
  }
  EXPECT_EQ(taken, 64);
  EXPECT_EQ(Line(2), (Cells{{0, 0}, {1, 0}})) << "the board after the sixth stroke";
}

TEST_F(Undo, CtrlZTakesBackTheLastStroke) {
  Play();
  Drag(kLine0);
  ctx.input.BeginFrame();
  ctx.input.undoPressed = true;
  Frame();
  EXPECT_TRUE(Line(0).empty());
}

TEST_F(Undo, CtrlYAndCtrlShiftZPlayItAgain) {
  const engine::KeyPress redoKeys[] = {{engine::Key::Y, false, true}, {engine::Key::Z, true, true}};
  for (int level : {1, 3}) {
    const engine::KeyPress redo = redoKeys[level / 2];
    Play(kCrossLevel, level);
    Drag(kLine0);
    board.Undo();
    ASSERT_TRUE(Line(0).empty());
    ctx.input.BeginFrame();
    ctx.input.PressKey(redo);
    Frame();
    EXPECT_EQ(Line(0), kLine0);
  }
}

}  // namespace
}  // namespace Corvane::Pipeway::testing
