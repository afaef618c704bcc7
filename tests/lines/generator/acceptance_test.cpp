// The acceptance test and the self-touch check on hand-made working tables.
#include <gtest/gtest.h>

#include "generator_fixture.h"

namespace Corvane::Pipeway::testing {
namespace {

// Full Classic 4 x 5 board: two lines of 3 cells, the rest longer.
std::vector<std::pair<int, Cells>> ClassicFourByFive() {
  // The lines hold 4 + 4 + 3 + 3 + 6 = 20 cells, so nothing is left free. Several cases below move
  // cells between lines and keep that total, so that just one rule is broken at a time.
  return {{0, C({{0, 0}, {1, 0}, {2, 0}, {3, 0}})},
          {1, C({{0, 1}, {1, 1}, {2, 1}, {3, 1}})},
          {2, C({{0, 2}, {1, 2}, {2, 2}})},
          {3, C({{0, 3}, {1, 3}, {2, 3}})},
          {4, C({{3, 2}, {3, 3}, {3, 4}, {2, 4}, {1, 4}, {0, 4}})}};
}

// Full Bridge 4 x 5 board crossing at (1, 1): column 1 runs down through it, a hook
// passes it from left to right.
std::vector<std::pair<int, Cells>> BridgeFourByFive() {
  return {{0, C({{1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}})},
          {1, C({{0, 0}, {0, 1}, {1, 1}, {2, 1}, {2, 0}})},
          {2, C({{0, 2}, {0, 3}, {0, 4}})},
          {3, C({{2, 2}, {2, 3}, {2, 4}})},
          {4, C({{3, 0}, {3, 1}, {3, 2}, {3, 3}, {3, 4}})}};
}

// Rows of an 8 x 10 board as lines; the first `splitRows` rows are cut in two halves.
std::vector<std::pair<int, Cells>> RowsOfEightByTen(int splitRows) {
  // The key is the table size before the push, so keys run from 0 without gaps. Splitting n rows
  // gives 10 + n lines: 12 for n = 2 and 13 for n = 3.
  std::vector<std::pair<int, Cells>> lines;
  for (int y = 0; y < 10; ++y) {
    Cells row;
    for (int x = 0; x < 8; ++x) row.push_back(P(x, y));
    if (y < splitRows) {
      // Both halves have 4 cells, long enough that the limit on 3-cell lines plays no part in the
      // line-count cases.
      lines.push_back({static_cast<int>(lines.size()), Cells(row.begin(), row.begin() + 4)});
      lines.push_back({static_cast<int>(lines.size()), Cells(row.begin() + 4, row.end())});
    } else {
      lines.push_back({static_cast<int>(lines.size()), row});
    }
  }
  return lines;
}

// Freeze 4 x 5 board: one line per column, with the first `freed` cells (column by
// column from the top left) left free.
std::pair<std::vector<std::pair<int, Cells>>, Cells> FreezeColumns(int freedInColumn0, int freedTopRow) {
  std::vector<std::pair<int, Cells>> lines;
  Cells free;
  for (int x = 0; x < 4; ++x) {
    // Column 0 loses its top `freedInColumn0` cells, and columns 1 to `freedTopRow` lose their top
    // cell. With (5, 2) that is 5 + 2 = 7 free cells. The columns that remain keep at least 4
    // cells in the cases used, so line length cannot decide the result.
    int from = x == 0 ? freedInColumn0 : (x <= freedTopRow ? 1 : 0);
    Cells column;
    for (int y = 0; y < 5; ++y) (y < from ? free : column).push_back(P(x, y));
    // A column that was freed completely gets no entry, so the keys stay column numbers and may
    // start at 1.
    if (!column.empty()) lines.push_back({x, column});
  }
  return {lines, free};
}

struct TestCase {
  const char* name;
  int columns, rows, mode;
  std::vector<std::pair<int, Cells>> lines;
  GridPos bridge;
  bool passes;
  bool failsEarly;  // refused while walking the lines: no log line at all
};

TEST(AcceptanceTest, Table) {
  auto threeShort = ClassicFourByFive();
  threeShort[1].second = C({{0, 1}, {1, 1}, {2, 1}});
  threeShort[4].second = C({{3, 1}, {3, 2}, {3, 3}, {3, 4}, {2, 4}, {1, 4}, {0, 4}});
  auto twoCell = ClassicFourByFive();
  twoCell[2].second = C({{0, 2}, {1, 2}});
  twoCell[4].second.insert(twoCell[4].second.begin(), P(2, 2));
  auto oneCell = ClassicFourByFive();
  oneCell.push_back({9, C({{0, 0}})});
  auto twelveAndEmpty = RowsOfEightByTen(2);
  // If the empty entry under key 40 were counted, the table would have 13 lines and fail.
  twelveAndEmpty.push_back({40, {}});
  auto bridgeAtEnd = BridgeFourByFive();
  bridgeAtEnd[1].second = C({{2, 0}, {2, 1}, {1, 1}});
  bridgeAtEnd[2].second = C({{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}});
  auto selfTouching = ClassicFourByFive();
  // Two 2 x 2 blocks cover the top two rows. In both, the first and last cells are neighbours
  // although they do not follow each other in the line.
  selfTouching[0].second = C({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  selfTouching[1].second = C({{2, 0}, {3, 0}, {3, 1}, {2, 1}});

  const std::vector<TestCase> cases{
      {"two lines of 3 cells pass", 4, 5, 0, ClassicFourByFive(), GridPos::Null(), true, false},
      {"the third line of 3 cells fails at once", 4, 5, 0, threeShort, GridPos::Null(), false, true},
      {"a line of 2 cells fails", 4, 5, 0, twoCell, GridPos::Null(), false, true},
      {"a line of 1 cell fails", 4, 5, 0, oneCell, GridPos::Null(), false, true},
      {"twelve lines pass, empty entries do not count", 8, 10, 0, twelveAndEmpty, GridPos::Null(), true, false},
      {"thirteen lines fail", 8, 10, 0, RowsOfEightByTen(3), GridPos::Null(), false, false},
      {"bridge crossed inside two lines passes", 4, 5, 1, BridgeFourByFive(), P(1, 1), true, false},
      {"bridge inside only one line fails", 4, 5, 1, BridgeFourByFive(), P(1, 2), false, false},
      {"bridge as the last cell of a line fails", 4, 5, 1, bridgeAtEnd, P(1, 1), false, false},
      {"Bridge mode without a bridge fails", 4, 5, 1, BridgeFourByFive(), GridPos::Null(), false, false},
      {"a line touching itself fails", 4, 5, 0, selfTouching, GridPos::Null(), false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Board b(c.columns, c.rows, c.mode);
    b.SetLines(c.lines);
    b.board.bridgePosition = c.bridge;
    LineGenerator generator = b.Unstamped();
    // A value no real count can have. It shows whether Test wrote the field: a pass must replace
    // it with the cell count, 20 for a 4 x 5 board or 21 in Bridge mode, and a failure must leave
    // it alone.
    b.board.totalTile = -7;
    EXPECT_EQ(generator.Test(), c.passes);
    if (c.passes) {
      EXPECT_EQ(b.board.totalTile, c.columns * c.rows + (c.mode == 1 ? 1 : 0));
      EXPECT_TRUE(b.Logged("Check complete! It's ok "));
    } else {
      EXPECT_EQ(b.board.totalTile, -7);
      EXPECT_EQ(b.Logged("Check failed!"), !c.failsEarly);
    }
  }
}

TEST(AcceptanceTest, FreezeWantsBetweenOneAndTwiceColumnsMinusOneFreeCells) {
  struct Case {
    int freedInColumn0, freedTopRow, freeCells;
    bool passes;
  };
  // With 4 columns the upper limit is 2 * 4 - 1 = 7, so the cases sit on both sides of both
  // limits: 0 and 1, then 7 and 8.
  for (const Case& c : {Case{0, 0, 0, false}, Case{1, 0, 1, true}, Case{5, 2, 7, true}, Case{5, 3, 8, false}}) {
    SCOPED_TRACE(c.freeCells);
    Board b(4, 5, 2);
    auto [lines, free] = FreezeColumns(c.freedInColumn0, c.freedTopRow);
    b.SetLines(lines);
    // SetLines derives the free list from the cells the lines leave open. Checking its size first
    // keeps a wrong set-up from looking like a wrong verdict.
    ASSERT_EQ(static_cast<int>(b.board.ListPositions.size()), c.freeCells);
    EXPECT_EQ(b.Generator().Test(), c.passes);
  }
}

TEST(AcceptanceTest, SelfTouchCheck) {
  Board b(4, 5, 0);
  b.SetLines({{0, C({{0, 0}, {1, 0}, {1, 1}, {0, 1}})}});
  // False means a touch was found: (0, 0) and (0, 1) are neighbours but stand first and last in
  // the line.
  EXPECT_FALSE(b.Generator().DebugAdjacent());
  b.SetLines({{0, C({{0, 0}, {1, 0}, {1, 1}, {1, 2}, {0, 2}})}, {1, C({{0, 1}})}});
  // The line bends round (0, 1), so its ends (0, 0) and (0, 2) stay two rows apart. Contacts with
  // the other line in the gap do not count.
  EXPECT_TRUE(b.Generator().DebugAdjacent());
}

TEST(PredicatesTest, ContactBetweenCellsAndLines) {
  const Cells line = C({{0, 0}, {1, 0}, {2, 0}});
  // Contact means sharing a side. A diagonal neighbour and the cell itself are both refused.
  EXPECT_TRUE(LineGenerator::IsAdjacent(P(1, 1), P(1, 0)));
  EXPECT_FALSE(LineGenerator::IsAdjacent(P(1, 1), P(0, 0)));
  EXPECT_FALSE(LineGenerator::IsAdjacent(P(1, 1), P(1, 1)));
  // (1, 1) touches the line at (1, 0) only.
  EXPECT_FALSE(LineGenerator::AdjacentLinePosition(line, P(1, 0), P(1, 1)));
  // The second argument is the line cell to leave out. Without (0, 0) the contact at (1, 0)
  // remains.
  EXPECT_TRUE(LineGenerator::AdjacentLinePosition(line, P(0, 0), P(1, 1)));
  // Leaving out both neighbours of (1, 0) inside the line.
  EXPECT_FALSE(LineGenerator::AdjacentLinePosition(line, P(2, 0), P(1, 0), P(0, 0)));
  // With Null as the second exclusion, only (2, 0) is left out and (0, 0) still counts as a
  // contact.
  EXPECT_TRUE(LineGenerator::AdjacentLinePosition(line, P(2, 0), P(1, 0), GridPos::Null()));
  // One contact is not "more than one place"; two are.
  EXPECT_FALSE(LineGenerator::LinesAdjacent(line, C({{3, 0}, {3, 1}})));
  // Both (3, 0) and (2, 1) touch the same line cell (2, 0), so it is contacts that count, not
  // different cells of the line.
  EXPECT_TRUE(LineGenerator::LinesAdjacent(line, C({{3, 0}, {2, 1}})));
}

TEST(PredicatesTest, AloneAndAvailableReadTheFreeList) {
  Board b(4, 5, 0);
  b.SetFree(C({{0, 0}, {2, 2}, {2, 3}}));
  LineGenerator generator = b.Unstamped();
  // (0, 0) is free but has no free neighbour, while (2, 2) and (2, 3) are neighbours of each
  // other.
  EXPECT_TRUE(generator.AlonePosition(P(0, 0)));
  EXPECT_FALSE(generator.AlonePosition(P(2, 2)));
  EXPECT_TRUE(generator.PositionAvailable(P(2, 3)));
  EXPECT_FALSE(generator.PositionAvailable(P(1, 1)));
  // Column 4 lies outside a board of 4 columns, and a cell off the board is simply not in the free
  // list.
  EXPECT_FALSE(generator.PositionAvailable(P(4, 0)));
}

}  // namespace
}  // namespace Corvane::Pipeway::testing
