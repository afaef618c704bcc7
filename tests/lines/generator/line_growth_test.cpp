// Line growth, the corner rule and the bridge maker.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "generator_fixture.h"

namespace Corvane::Pipeway::testing {
namespace {

TEST(CornerRuleTest, NeighbourOfAFreeCornerTakesIt) {
  Board b(5, 6, 1);
  LineGenerator generator = b.Unstamped();
  struct Case {
    GridPos position, corner;
  };
  for (const Case& c : {Case{P(1, 0), P(0, 0)}, Case{P(0, 1), P(0, 0)}, Case{P(3, 0), P(4, 0)},
                        Case{P(4, 1), P(4, 0)}, Case{P(4, 4), P(4, 5)}, Case{P(3, 5), P(4, 5)},
                        Case{P(1, 5), P(0, 5)}, Case{P(0, 4), P(0, 5)}, Case{P(1, 1), GridPos::Null()},
                        Case{P(2, 0), GridPos::Null()}}) {
    SCOPED_TRACE(PositionLogText(c.position));
    EXPECT_EQ(generator.CornerPositon(c.position), c.corner);
  }
  b.SetFree(C({{1, 1}}));  // (0, 0) is taken now
  EXPECT_EQ(b.Unstamped().CornerPositon(P(1, 0)), GridPos::Null());
}

TEST(CornerRuleTest, GrowingLineSwallowsTheCornerBeforeAnyOtherStep) {
  // From (1, 1) the only step is up to (1, 0); from there (2, 0) is free too, but the
  // corner (0, 0) is taken first, and (2, 0) is then out of reach.
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    Board b(5, 6, 0);
    b.random.Seed(seed);
    b.SetLines({});
    b.SetFree(C({{1, 1}, {1, 0}, {0, 0}, {2, 0}}));
    LineGenerator generator = b.Unstamped();
    generator.FindFFLine(0, 0);
    EXPECT_EQ(b.board.GameLines.at(0), C({{0, 0}, {1, 0}, {1, 1}}));
    EXPECT_EQ(b.board.ListPositions, C({{2, 0}}));
  }
}

TEST(LineGrowthTest, NothingHappensWithoutFreeCells) {
  Board b(4, 5, 1);
  b.SetFree({});
  LineGenerator generator = b.Unstamped();
  generator.FindBridgeLine(0, -1);
  generator.FindFFLine(1, -1);
  EXPECT_TRUE(b.board.GameLines.empty());
}

TEST(LineGrowthTest, StartWithoutFreeNeighbourIsGivenBack) {
  Board b(4, 5, 0);
  b.SetLines({{0, C({{1, 1}, {2, 1}})}});
  b.SetFree(C({{0, 3}, {0, 0}, {3, 4}}));
  LineGenerator generator = b.Generator();
  generator.FindFFLine(5, 1);
  ASSERT_TRUE(b.board.GameLines.contains(5));
  EXPECT_TRUE(b.board.GameLines.at(5).empty());
  EXPECT_EQ(b.board.ListPositions, C({{0, 3}, {3, 4}, {0, 0}}));
  const CellStamp* stamp = b.board.StampAt(P(0, 0));
  EXPECT_EQ(stamp->mark, CellMark::Blank);
  EXPECT_EQ(stamp->lineIndex, -1);
}

TEST(LineGrowthTest, GrownLineIsAChainThatDoesNotTouchItself) {
  for (uint64_t seed = 1; seed <= 50; ++seed) {
    Board b(6, 7, 0);
    b.random.Seed(seed);
    b.SetLines({});
    LineGenerator generator = b.Unstamped();
    generator.FindFFLine(0, -1);
    const Cells& line = b.board.GameLines.at(0);
    ASSERT_GE(line.size(), 2u);
    EXPECT_TRUE(generator.DebugAdjacent());
    for (std::size_t i = 0; i + 1 < line.size(); ++i) EXPECT_TRUE(LineGenerator::IsAdjacent(line[i], line[i + 1]));
    EXPECT_EQ(b.board.ListPositions.size() + line.size(), 42u);
  }
}

TEST(BridgeMakerTest, BridgeOnACellAlreadyOnALine) {
  // Only the step right from (2, 2) has its side cells and the cell beyond free; the
  // bridge cell (3, 2) is a one-cell line already.
  Board b(6, 7, 1);
  b.SetLines({{0, C({{1, 2}, {2, 2}})}, {1, C({{3, 2}})}});
  b.SetFree(C({{4, 2}, {3, 1}, {3, 3}}));
  LineGenerator generator = b.Generator();
  ASSERT_TRUE(generator.CreateBridge(0, P(2, 2)));
  EXPECT_EQ(b.board.bridgePosition, P(3, 2));
  EXPECT_EQ(b.board.GameLines.at(0), C({{1, 2}, {2, 2}, {3, 2}, {4, 2}}));
  EXPECT_EQ(b.board.GameLines.at(3), C({{3, 1}, {3, 2}, {3, 3}}));  // largest key + 2
  EXPECT_EQ(b.board.GameLines.at(1), C({{3, 2}}));
  EXPECT_TRUE(b.board.ListPositions.empty());
  EXPECT_TRUE(b.Logged("5 position "));
}

TEST(BridgeMakerTest, HeadTrimGivesBackTheCellsBeforeTheLastContact) {
  // Step up from (2, 3): bridge (2, 2), beyond (2, 1). The line's first cell (3, 1) is
  // next to (2, 1), so it goes back to the free list.
  Board b(6, 7, 1);
  b.SetLines({{0, C({{3, 1}, {4, 1}, {4, 2}, {4, 3}, {3, 3}, {2, 3}})}});
  b.SetFree(C({{2, 1}, {1, 2}, {3, 2}, {2, 2}}));
  LineGenerator generator = b.Generator();
  ASSERT_TRUE(generator.CreateBridge(0, P(2, 3)));
  EXPECT_EQ(b.board.GameLines.at(0), C({{4, 1}, {4, 2}, {4, 3}, {3, 3}, {2, 3}, {2, 2}, {2, 1}}));
  EXPECT_EQ(b.board.GameLines.at(2), C({{1, 2}, {2, 2}, {3, 2}}));
  EXPECT_EQ(b.board.ListPositions, C({{3, 1}}));
}

TEST(BridgeMakerTest, NoDirectionQualifies) {
  Board b(6, 7, 1);
  b.SetLines({{0, C({{1, 2}, {2, 2}})}});
  b.SetFree(C({{3, 2}, {4, 2}, {3, 1}}));  // (3, 3) is missing
  LineGenerator generator = b.Generator();
  EXPECT_FALSE(generator.CreateBridge(0, P(2, 2)));
  EXPECT_EQ(b.board.GameLines.size(), 1u);
  EXPECT_EQ(b.board.bridgePosition, GridPos::Null());
  EXPECT_EQ(b.board.ListPositions.size(), 3u);
}

TEST(FirstLinesTest, ClassicTriesColumnMinusOneToColumnPlusOneKeys) {
  std::set<int> counts;
  for (uint64_t seed = 1; seed <= 200; ++seed) {
    SCOPED_TRACE(seed);
    Board b(5, 6, 0);
    b.random.Seed(seed);
    engine::Random probe(seed);
    const int n = probe.Range(4, 7);
    counts.insert(n);
    LineGenerator generator = b.Unstamped();
    generator.FindClassicPath();
    // Keys 0.. in order, kept as empty entries when a line was given back; a key gets
    // no entry only once no free cell can start a line.
    std::vector<int> keys = b.board.GameLines.keys();
    ASSERT_LE(static_cast<int>(keys.size()), n);
    for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(keys[i], static_cast<int>(i));
    if (static_cast<int>(keys.size()) < n) {
      for (GridPos free : b.board.ListPositions) EXPECT_TRUE(generator.AlonePosition(free));
    }
  }
  EXPECT_EQ(counts, (std::set<int>{4, 5, 6}));
}

TEST(FirstLinesTest, BridgeTriesColumnMinusOneToRowPlusOneKeysAndPutsTheCrossingOnTop) {
  std::set<int> counts;
  for (uint64_t seed = 1; seed <= 200; ++seed) {
    SCOPED_TRACE(seed);
    Board b(6, 7, 1);
    b.random.Seed(seed);
    // The number of keys tried is the step's first draw.
    engine::Random probe(seed);
    const int n = probe.Range(5, 9);
    counts.insert(n);
    LineGenerator generator = b.Unstamped();
    generator.FindBridgePath();
    std::vector<int> keys = b.board.GameLines.keys();
    std::set<int> lines(keys.begin(), keys.end());
    if (b.board.bridgePosition != GridPos::Null()) {
      // The crossing line was added right after the line that made the bridge, under
      // that line's key + 2.
      auto made = std::adjacent_find(keys.begin(), keys.end(), [](int a, int c) { return c == a + 2; });
      ASSERT_NE(made, keys.end());
      if (*(made + 1) >= n) lines.erase(*(made + 1));
    }
    // Keys 0.. in order; a key gets no entry only once no free cell can start a line.
    const int started = static_cast<int>(lines.size());
    ASSERT_LE(started, n);
    EXPECT_EQ(*lines.rbegin(), started - 1);
    if (started < n) {
      for (GridPos free : b.board.ListPositions) EXPECT_TRUE(generator.AlonePosition(free));
    }
  }
  EXPECT_EQ(counts, (std::set<int>{5, 6, 7, 8}));
}

}  // namespace
}  // namespace Corvane::Pipeway::testing
