#include <gtest/gtest.h>

#include <map>
#include <random>
#include <sstream>
#include <ostream>
#include <string>
#include <vector>

#include "engine/ui.h"
#include "play_fixture.h"
#include "shell/popup_hub.h"

namespace Corvane::Pipeway::testing {
namespace {

const Cells kLine0{{2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}, {2, 5}};  // down across the bridge
const Cells kLine1{{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}};          // along across the bridge
const Cells kLine2{{0, 0}, {1, 0}, {1, 1}, {0, 1}};

using LineDrawing = PlayBoard;

TEST_F(LineDrawing, DraggingBackShortensCellByCellDownToTheStartingEndPoint) {
  Play();
  Press({0, 0});
  Move({1, 0});
  Move({1, 1});
  EXPECT_EQ(Line(2), (Cells{{0, 0}, {1, 0}, {1, 1}}));
  Move({1, 0});
  EXPECT_EQ(Line(2), (Cells{{0, 0}, {1, 0}}));
  EXPECT_EQ(At({1, 1}).Connect(), -1);
  Move({0, 0});
  EXPECT_EQ(Line(2), (Cells{{0, 0}}));
  EXPECT_EQ(At({0, 0}).Connect(), 50);  // an end point alone shows no piece
  Release();
  EXPECT_EQ(CuesPlayed("leak"), 0);
}

TEST_F(LineDrawing, ACutTailGoesBackWhenTheCutterLeavesInTheSameDrag) {
  Play();
  Drag(kLine0);
  Press({0, 3});
  Move({1, 3});
  Move({2, 3});
  EXPECT_EQ(Line(0), (Cells{{2, 0}, {2, 1}, {2, 2}}));
  EXPECT_EQ(Line(4), (Cells{{0, 3}, {1, 3}, {2, 3}}));
  Move({1, 3});
  EXPECT_EQ(Line(0), kLine0);
  EXPECT_EQ(Line(4), (Cells{{0, 3}, {1, 3}}));
  EXPECT_EQ(At({2, 3}).LineIndex(), 0);
  EXPECT_EQ(At({2, 3}).Connect(), 10);  // straight down again
  Release();
  EXPECT_EQ(CuesPlayed("leak"), 0);
  EXPECT_TRUE(At({2, 5}).Active());
  EXPECT_EQ(board.Board().numberLine, 1);
}

TEST_F(LineDrawing, ReleasingWhileCuttingMakesTheCutFinalWithOneLeakSound) {
  Play();
  Drag(kLine0);
  Drag({{0, 3}, {1, 3}, {2, 3}, {2, 4}});
  EXPECT_EQ(CuesPlayed("leak"), 1);
  EXPECT_EQ(Line(0), (Cells{{2, 0}, {2, 1}, {2, 2}}));
  EXPECT_TRUE(board.Drag().tempLines.empty());
  EXPECT_FALSE(At({2, 5}).Active());  // the lost tail's end point is empty
  EXPECT_EQ(At({2, 4}).LineIndex(), 4);
  EXPECT_EQ(board.Board().numberLine, 0);
  // A cell taken from line 0 glows in the colour of the line that took it.
  for (GridPos taken : {GridPos{2, 3}, GridPos{2, 4}}) {
    const engine::Node& fill = *board.Layout().ViewAt(taken)->Background;
    ASSERT_TRUE(fill.ActiveSelf()) << taken;
    EXPECT_EQ(fill.sprite->tint.WithAlpha(1), ColorList::LineColor(4)) << taken;
  }
  // The cut stays: taking line 4 back off those cells does not restore line 0.
  Drag({{1, 3}});
  EXPECT_EQ(Line(0), (Cells{{2, 0}, {2, 1}, {2, 2}}));
  EXPECT_EQ(CuesPlayed("leak"), 1);
}

// A committed set of drags, then one more drag; the lines and leak sounds it leaves.
struct DragCase {
  std::string name;
  std::vector<Cells> before;
  Cells drag;
  std::map<int, Cells> lines;
  int leaks;
};
void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }

class DragCases : public PlayBoard, public ::testing::WithParamInterface<DragCase> {};

TEST_P(DragCases, LeaveTheseLines) {
  const DragCase& c = GetParam();
  Play();
  for (const Cells& drag : c.before) Drag(drag);
  int leaksBefore = CuesPlayed("leak");
  Drag(c.drag);
  for (const auto& [index, cells] : c.lines) EXPECT_EQ(Line(index), cells) << "line " << index;
  EXPECT_EQ(CuesPlayed("leak") - leaksBefore, c.leaks);
}

INSTANTIATE_TEST_SUITE_P(
    Bridge, DragCases,
    ::testing::Values(
        DragCase{"HorizontalPassesOverTheVerticalLine", {kLine0}, kLine1, {{0, kLine0}, {1, kLine1}}, 0},
        DragCase{"VerticalCutsTheVerticalLine",
                 {kLine0},
                 {{0, 3}, {1, 3}, {2, 3}, {2, 2}},
                 {{0, {{2, 0}, {2, 1}}}, {4, {{0, 3}, {1, 3}, {2, 3}, {2, 2}}}},
                 1},
        DragCase{"TurningOnTheBridgeIsRefused",
                 {kLine0},
                 {{0, 2}, {1, 2}, {2, 2}, {2, 3}, {2, 1}, {3, 2}},
                 {{0, kLine0}, {1, {{0, 2}, {1, 2}, {2, 2}, {3, 2}}}},
                 0},
        DragCase{"AnotherLinesEndPointIsRefused",
                 {},
                 {{0, 0}, {1, 0}, {2, 0}, {1, 1}},
                 {{0, {}}, {2, {{0, 0}, {1, 0}, {1, 1}}}},
                 0},
        // Tapping the bridge takes up a line that crosses it, not the line drawn last.
        DragCase{"TappingTheBridgeTakesUpItsLine",
                 {kLine0, kLine2},
                 {{2, 2}},
                 {{0, {{2, 0}, {2, 1}, {2, 2}}}, {2, kLine2}},
                 0},
        // The bridge also records the line crossing it; the tail still returns to the
        // line it was cut from, even when the crossing line ends next to the bridge.
        DragCase{"ATailReturnsOnlyToItsOwnLine",
                 {kLine0, {{0, 2}, {1, 2}, {2, 2}, {3, 2}}},
                 {{0, 3}, {1, 3}, {2, 3}, {2, 2}, {2, 3}, {1, 3}},
                 {{0, kLine0}, {1, {{0, 2}, {1, 2}, {2, 2}, {3, 2}}}, {4, {{0, 3}, {1, 3}}}},
                 0}),
    [](const ::testing::TestParamInfo<DragCase>& param) { return param.param.name; });

TEST_F(LineDrawing, ReachingThePartnerEndPointPlaysForwardAndLocksUntilRelease) {
  Play();
  Press({0, 0});
  Move({1, 0});
  Move({1, 1});
  Move({0, 1});
  EXPECT_EQ(Line(2), kLine2);
  ASSERT_EQ(CuesPlayed("line"), 1);
  EXPECT_FLOAT_EQ(Played().back().pitch, 1.0f);  // no line was complete at the last commit
  EXPECT_TRUE(board.Drag().completeLine);
  EXPECT_EQ(board.Drag().lastTileClass, nullptr);
  Move({0, 2});
  Move({1, 1});
  EXPECT_EQ(Line(2), kLine2);
  Release();
  EXPECT_FALSE(board.Drag().completeLine);
  EXPECT_EQ(board.Board().numberLine, 1);
  // The second finished line plays higher: one line of six was complete.
  Drag(kLine0);
  EXPECT_FLOAT_EQ(Played().back().pitch, 1.0f + 0.8f / 6.0f);
}

TEST_F(LineDrawing, TouchCounterCountsTakingUpADifferentLine) {
  Play();
  Tap({4, 4});  // an empty cell with no line in hand: nothing happens
  EXPECT_EQ(board.Board().numberTouch, 0);
  EXPECT_EQ(board.Drag().currentLineIndex, -1);
  Drag({{0, 0}, {1, 0}});
  EXPECT_EQ(board.Board().numberTouch, 1);
  Tap({1, 1});  // goes on with the line in hand from its end
  EXPECT_EQ(Line(2), (Cells{{0, 0}, {1, 0}, {1, 1}}));
  EXPECT_EQ(board.Board().numberTouch, 1);
  Drag({{1, 0}});  // a cell of the same line cuts it back there, still the same line
  EXPECT_EQ(Line(2), (Cells{{0, 0}, {1, 0}}));
  EXPECT_EQ(board.Board().numberTouch, 1);
  Drag(kLine0);
  EXPECT_EQ(board.Board().numberTouch, 2);
  Drag({{1, 0}, {1, 1}});  // back on a committed cell of line 2
  EXPECT_EQ(board.Board().numberTouch, 3);
  EXPECT_EQ(Line(2), (Cells{{0, 0}, {1, 0}, {1, 1}}));
}

TEST_F(LineDrawing, InputIsIgnoredWhileAPopupShowsOrTheCanvasHoldsThePress) {
  Play();
  ctx.Get<iPopup>().IsShow(true);
  Drag({{0, 0}, {1, 0}});
  EXPECT_TRUE(Line(2).empty());
  ctx.Get<iPopup>().IsShow(false);

  ctx.Get<engine::UiState>().captured = true;
  Drag({{0, 0}, {1, 0}});
  EXPECT_TRUE(Line(2).empty());
  ctx.Get<engine::UiState>().captured = false;

  Drag({{0, 0}, {1, 0}});
  EXPECT_EQ(Line(2), (Cells{{0, 0}, {1, 0}}));
}

TEST_F(LineDrawing, ADragUnderWayWhenAPopupOpensIsStillCommitted) {
  Play();
  Drag(kLine0);
  Press({0, 3});
  Move({1, 3});
  Move({2, 3});
  ctx.Get<iPopup>().IsShow(true);
  Move({2, 4});  // ignored
  Release();
  EXPECT_EQ(Line(4), (Cells{{0, 3}, {1, 3}, {2, 3}}));
  EXPECT_EQ(CuesPlayed("leak"), 1);
  EXPECT_EQ(board.Drag().processTileClass, nullptr);
  EXPECT_TRUE(board.Drag().tempLines.empty());
}

TEST_F(LineDrawing, ATapWithinOneFrameIsATouchAndARelease) {
  Play();
  ctx.input.BeginFrame();
  ctx.input.PointerDown(ScreenOf({0, 0}));
  ctx.input.PointerUp(ScreenOf({0, 0}));
  Frame();
  EXPECT_EQ(Line(2), (Cells{{0, 0}}));
  EXPECT_EQ(board.Drag().processTileClass, nullptr);
}

TEST(DirectionKey, JoinsTheTwoDirectionNumbers) {
  engine::Context ctx;
  GameController& board = CreateSquareBoard(ctx);
  AddBoardStore(board);
  EXPECT_EQ(board.Board().DirectionKey({0, 1}, {1, 0}), "2.1");
  EXPECT_EQ(board.Board().DirectionKey(GridPos::Null(), {-1, 0}), "-1.3");
  EXPECT_EQ(board.Board().DirectionKey({2, 0}, GridPos::Null()), "-1.-1");
}

}  // namespace
}  // namespace Corvane::Pipeway::testing

namespace Corvane::Pipeway::testing {
namespace {

// What must hold after any input: each line starts at its own end point, is a chain of
// neighbours shown on its cells, holds no other end point and no end point inside,
// goes straight across the bridge, and shares no cell with another line (the bridge
// excepted).
std::string LineFault(GameController& board) {
  std::map<std::pair<float, float>, int> uses;
  for (const auto& [k, cells] : board.Model().UserLines) {
    std::string line = "line " + std::to_string(k);
    for (size_t i = 0; i < cells.size(); ++i) {
      Tile* t = board.Model().TileAt(cells[i]);
      if (i == 0 && (!t->IsOrigin() || t->LineIndex() != k)) return line + " does not start at its end point";
      if (t->IsOrigin() && (t->LineIndex() != k || (i > 0 && i + 1 < cells.size())))
        return line + " holds an end point inside";
      if (i > 0 && SquareDirectionOf(cells[i] - cells[i - 1]) < 0) return line + " has a gap";
      if (t->IsBridge() && i > 0 && i + 1 < cells.size() &&
          SquareDirectionOf(cells[i] - cells[i - 1]) != SquareDirectionOf(cells[i + 1] - cells[i]))
        return line + " turns on the bridge";
      bool shown = (t->LineIndex() == k && t->Connect() >= 0) ||
                   (t->IsBridge() && t->BridgeIndex() == k && t->BridgeConnect() >= 0);
      if (!shown) return line + " is not shown on a cell";
      if (++uses[{cells[i].x, cells[i].y}] > (cells[i] == board.Model().bridgePosition ? 2 : 1))
        return line + " shares a cell";
    }
  }
  return "";
}

TEST_F(LineDrawing, RandomTapsDragsHintsAndRestartsKeepTheLinesSound) {
  std::mt19937 rng(11);
  auto randomCell = [&] { return GridPos{static_cast<float>(rng() % 5), static_cast<float>(rng() % 6)}; };
  for (int round = 0; round < 200; ++round) {
    Play(round % 2 ? kOpenLevel : kCrossLevel);
    std::ostringstream trace;
    for (int step = 0; step < 24 && !board.Board().complete; ++step) {
      unsigned kind = rng() % 10;
      if (kind < 3) {
        GridPos a = randomCell();
        Tap(a);
        trace << "tap" << a << " ";
      } else if (kind == 3) {
        board.Hint();
        trace << "hint ";
      } else if (kind == 4) {
        board.Refresh();
        trace << "restart ";
      } else {
        // A drag over neighbours, or with jumps that the path assist has to bridge.
        Cells path{randomCell()};
        for (int s = 0; s < 5; ++s) {
          GridPos next = kind < 7 ? randomCell() : path.back() + kSquareDirections[rng() % 4];
          if (next.x >= 0 && next.x < 5 && next.y >= 0 && next.y < 6) path.push_back(next);
        }
        Drag(path);
        trace << "drag";
        for (GridPos p : path) trace << p;
        trace << " ";
      }
      std::string fault = LineFault(board);
      ASSERT_EQ(fault, "") << "level " << round % 2 << ": " << trace.str();
    }
    board.GetNode().SetActive(false);
  }
}

}  // namespace
}  // namespace Corvane::Pipeway::testing
