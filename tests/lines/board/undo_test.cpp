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

TEST_F(Undo, RestartAndANewLevelForgetTheStrokes) {
  Play();
  Drag(kLine0);
  board.Refresh();
  EXPECT_FALSE(board.Board().CanUndo());
  Drag(kLine0);
  Play();
  EXPECT_FALSE(board.Board().CanUndo());
}

TEST_F(Undo, CtrlZTakesBackTheLastStroke) {
  Play();
  Drag(kLine0);
  ctx.input.BeginFrame();
  ctx.input.undoPressed = true;
  Frame();
  EXPECT_TRUE(Line(0).empty());
}

}  // namespace
}  // namespace Corvane::Pipeway::testing
