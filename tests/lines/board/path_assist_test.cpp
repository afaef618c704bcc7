#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "play_fixture.h"

namespace Corvane::Pipeway::testing {
namespace {

// Committed drags, cells made committed by hand (walls of a line the walk must not
// cross), then one tap; the lines it leaves.
struct WalkCase {
  std::string name;
  std::vector<Cells> before;
  Cells walls;
  GridPos tap;
  std::map<int, Cells> lines;
  int forwardCues;
};
void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.name; }

class Walks : public PlayBoard, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(Walks, LeaveTheseLines) {
  const WalkCase& c = GetParam();
  Play(kOpenLevel);
  for (const Cells& drag : c.before) Drag(drag);
  for (GridPos wall : c.walls) {
    At(wall).LineIndex(5);
    At(wall).Active(true);
  }
  int cuesBefore = CuesPlayed("line");
  Tap(c.tap);
  for (const auto& [index, cells] : c.lines) EXPECT_EQ(Line(index), cells) << "line " << index;
  EXPECT_EQ(CuesPlayed("line") - cuesBefore, c.forwardCues);
}

INSTANTIATE_TEST_SUITE_P(
    PathAssist, Walks,
    ::testing::Values(
        WalkCase{"Straight", {{{0, 0}}}, {}, {3, 0}, {{0, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}}}, 0},
        WalkCase{"RightThenDown", {{{0, 0}}}, {}, {2, 2}, {{0, {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}}}}, 0},
        WalkCase{"NeverThroughACommittedLine",
                 {{{0, 3}, {0, 2}, {1, 2}, {1, 1}, {1, 0}}, {{0, 0}}},
                 {},
                 {2, 1},
                 {{0, {{0, 0}}}, {3, {{0, 3}, {0, 2}, {1, 2}, {1, 1}, {1, 0}}}},
                 0},
        // Blocked at (3, 0) and (2, 1): the repair turns the walk down one column early.
        WalkCase{"RepairedAroundABlock",
                 {{{0, 0}}},
                 {{3, 0}, {2, 1}},
                 {3, 2},
                 {{0, {{0, 0}, {1, 0}, {1, 1}, {1, 2}, {2, 2}, {3, 2}}}},
                 0},
        WalkCase{"AcrossTheBridgeThenTowardsTheTarget",
                 {{{2, 3}, {2, 4}, {2, 5}}, {{0, 4}}},
                 {},
                 {3, 5},
                 {{1, {{2, 3}, {2, 4}, {2, 5}}}, {2, {{0, 4}, {1, 4}, {2, 4}, {3, 4}, {3, 5}}}},
                 0},
        WalkCase{"NotFromALineEndOnTheBridge",
                 {{{0, 4}, {1, 4}, {2, 4}}},
                 {},
                 {3, 5},
                 {{2, {{0, 4}, {1, 4}, {2, 4}}}},
                 0},
        // The repair step could move a cell onto the line's own far end point.
        WalkCase{"NeverThroughTheLinesOwnEndPoint",
                 {{{0, 3}, {0, 2}, {0, 1}}},
                 {},
                 {3, 4},
                 {{3, {{0, 3}, {0, 2}, {0, 1}}}},
                 0},
        // Line 0 is cut back to (1, 0): (2, 0) and (3, 0) still name it, though empty.
        WalkCase{"NotToACellAnotherLineGaveUp",
                 {{{0, 0}, {1, 0}, {2, 0}, {3, 0}}, {{1, 0}}, {{3, 3}}},
                 {},
                 {3, 0},
                 {{0, {{0, 0}, {1, 0}}}, {4, {{3, 3}}}},
                 0},
        WalkCase{"ToACellItsOwnLineGaveUp",
                 {{{0, 0}, {1, 0}, {2, 0}, {3, 0}}, {{1, 0}}},
                 {},
                 {3, 0},
                 {{0, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}}},
                 0},
        WalkCase{"ToThePartnerEndPointFinishesTheLine", {{{3, 3}}}, {}, {4, 4}, {{4, {{3, 3}, {4, 3}, {4, 4}}}}, 1}),
    [](const ::testing::TestParamInfo<WalkCase>& param) { return param.param.name; });

using PathAssist = PlayBoard;

// A tap the assist cannot reach shakes that cell; a route it draws swells cell by cell.
// Either way every picture ends where the layout put it.
TEST_F(PathAssist, ShowsWhatItCouldNotDoAndWhatItDrew) {
  Play(kOpenLevel);
  Drag({{0, 3}, {0, 2}, {1, 2}, {1, 1}, {1, 0}});
  Drag({{0, 0}});
  engine::Node& blocked = board.Layout().ViewAt({2, 1})->GetNode();
  const engine::Vec3 rest = blocked.position;
  Tap({2, 1});
  EXPECT_EQ(Line(0), (Cells{{0, 0}}));
  Wait(0.1);
  EXPECT_NE(blocked.position.x, rest.x) << "no shake";
  Wait(0.5);
  EXPECT_EQ(blocked.position, rest);

  Play(kOpenLevel, 3);  // another level: the board kept for level 1 stays there
  Drag({{0, 0}});
  Tap({3, 0});  // three cells drawn at once
  ASSERT_EQ(Line(0).size(), 4u);
  ctx.input.BeginFrame();
  ctx.Step(0.03f);
  EXPECT_GT(board.Layout().ViewAt({1, 0})->GetNode().scale.x, TileView::kNormalScale);
  Wait(0.5);
  for (GridPos cell : Line(0)) EXPECT_EQ(board.Layout().ViewAt(cell)->GetNode().scale.x, TileView::kNormalScale) << cell;
}

// A refused tap also flashes its cell red for a moment, on a fresh board and on one
// resumed from the store; the flash and the shake both end where they began.
TEST_F(PathAssist, ARefusedTapFlashesItsCellRedAlsoOnAResumedBoard) {
  for (const bool resumed : {false, true}) {
    Play(kOpenLevel);
    board.Refresh();
    Drag({{0, 3}, {0, 2}, {1, 2}, {1, 1}, {1, 0}});
    if (resumed) Play(kOpenLevel);  // the same level again: the board comes back from the store
    ASSERT_TRUE(At({1, 1}).Active()) << resumed;  // the wall drawn is there
    Drag({{0, 0}});
    engine::Node& blocked = board.Layout().ViewAt({2, 1})->GetNode();
    const engine::Vec3 rest = blocked.position;
    Tap({2, 1});
    Wait(0.1);
    engine::Node* flash = blocked.Find("Refusal");
    ASSERT_NE(flash, nullptr) << resumed;
    EXPECT_TRUE(flash->ActiveSelf()) << resumed;
    EXPECT_GT(flash->sprite->tint.a, 0.4f) << resumed;
    EXPECT_GT(flash->sprite->tint.r, 0.9f) << resumed;
    EXPECT_LT(flash->sprite->tint.g, 0.4f) << resumed;
    Tap({2, 1});  // refused again while flashing: it starts over, from the cell's rest
    Wait(0.7);
    EXPECT_FALSE(flash->ActiveSelf()) << resumed;
    EXPECT_EQ(blocked.position, rest) << resumed;
  }
}

TEST_F(PathAssist, AbilitiesPointTowardsTheTarget) {
  auto a = board.Board().aiAbilities({2, -3});
  EXPECT_EQ(a[0], (GridPos{1, 0}));
  EXPECT_EQ(a[1], (GridPos{0, -1}));
  a = board.Board().aiAbilities({0, 0});
  EXPECT_EQ(a[0], (GridPos{-1, 0}));
  EXPECT_EQ(a[1], (GridPos{0, -1}));
}

TEST_F(PathAssist, SearchKeepsTheShiftAndTheLastDirection) {
  Play(kOpenLevel);
  Tap({0, 0});
  Tap({2, 2});
  EXPECT_EQ(board.Drag()._stepSwap, (GridPos{-1, 1}));  // target right of and below the start
  EXPECT_EQ(board.Drag()._aiLastDirection, 2);           // the last step went down
  Tap({2, 0});                                    // a cell of the line: a cut, no search
  EXPECT_EQ(Line(0), (Cells{{0, 0}, {1, 0}, {2, 0}}));
  EXPECT_EQ(board.Drag()._aiLastDirection, 2);
}

TEST_F(PathAssist, AFastDragThatSkipsCellsIsBridgedInTheSameFrame) {
  Play(kOpenLevel);
  Press({0, 0});
  Move({3, 0});
  EXPECT_EQ(Line(0), (Cells{{0, 0}, {1, 0}, {2, 0}, {3, 0}}));
  Move({3, 1});
  EXPECT_EQ(Line(0), (Cells{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}}));
  Release();
}

}  // namespace
}  // namespace Corvane::Pipeway::testing
