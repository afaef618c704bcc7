/*
 * Pins down how grid positions behave as values and hash keys, and how the line table keeps its
 * lines. Positions compare by exact float coordinates, so equality and hash have to agree for
 * lookups to work. The table is a map that remembers insertion order, and that order counts in
 * walking, copying and comparing.
 */
#include "state/board_types.h"

#include <gtest/gtest.h>

#include <sstream>
#include <unordered_map>
#include <unordered_set>

#include "state/line_table.h"

namespace Corvane {
namespace {

TEST(GridPosTest, ComparesExactlyAndServesAsKey) {
  EXPECT_EQ(GridPos(2, 3), GridPos(2, 3));
  EXPECT_NE(GridPos(2, 3), GridPos(3, 2));
  EXPECT_EQ(GridPos::Null(), GridPos(-1, -1));
  EXPECT_EQ(GridPos(4, 5) - GridPos(4, 4), GridPos(0, 1));
  EXPECT_EQ(GridPos(4, 5) + GridPos(-1, 0), GridPos(3, 5));

  std::unordered_map<GridPos, int> cells;
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 9; ++x) cells[GridPos(static_cast<float>(x), static_cast<float>(y))] = y * 9 + x;
  EXPECT_EQ(cells.size(), 81u);
  // The stored value is y * 9 + x, so column 5 of row 7 gives 7 * 9 + 5 = 68; swapped coordinates
  // would give 52.
  EXPECT_EQ(cells.at(GridPos(5, 7)), 68);
  EXPECT_EQ(cells.count(GridPos::Null()), 0u);
}

TEST(GridPosTest, NegativeZeroIsTheSameKey) {
  // A difference such as 0 * -1 gives -0.0f, which equals 0.0f.
  GridPos negativeZero(-0.0f, -0.0f);
  ASSERT_EQ(negativeZero, GridPos(0, 0));
  // The two zeros differ in their sign bit, so a hash over the raw bits would send equal keys to
  // different buckets.
  EXPECT_EQ(std::hash<GridPos>{}(negativeZero), std::hash<GridPos>{}(GridPos(0, 0)));
  std::unordered_set<GridPos> set{GridPos(0, 0)};
  EXPECT_EQ(set.count(negativeZero), 1u);
}

TEST(GridPosTest, PrintsAsAPair) {
  std::ostringstream out;
  out << GridPos(3, -1);
  EXPECT_EQ(out.str(), "(3, -1)");
}

TEST(LineTableTest, KeepsInsertionOrderNotKeyOrder) {
  LineTable table;
  table[5].push_back(GridPos(0, 0));
  table[2].push_back(GridPos(1, 0));
  // Indexing alone creates the line, with no cells.
  table[9];
  table[5].push_back(GridPos(0, 1));  // an existing line keeps its place
  table[2] = {GridPos(7, 7)};         // so does a line given a new list
  EXPECT_EQ(table.keys(), (std::vector<int>{5, 2, 9}));
  std::vector<int> walked;
  for (const auto& [key, cells] : table) walked.push_back(key);
  EXPECT_EQ(walked, (std::vector<int>{5, 2, 9}));
  EXPECT_EQ(table.at(5), (LineTable::Cells{GridPos(0, 0), GridPos(0, 1)}));
  EXPECT_EQ(table.at(2), (LineTable::Cells{GridPos(7, 7)}));
  EXPECT_TRUE(table.at(9).empty());
}

TEST(LineTableTest, LookupDoesNotAddLines) {
  LineTable table;
  table[0].push_back(GridPos(1, 1));
  EXPECT_TRUE(table.contains(0));
  EXPECT_FALSE(table.contains(1));
  // find, contains and at must leave the table alone, unlike operator[]; the size check below
  // confirms it.
  EXPECT_EQ(table.find(1), table.end());
  EXPECT_THROW(table.at(1), std::out_of_range);
  EXPECT_EQ(table.size(), 1u);
  ASSERT_NE(table.find(0), table.end());
  EXPECT_EQ(table.find(0)->second.front(), GridPos(1, 1));
}

TEST(LineTableTest, CopiesAreIndependentAndClearEmptiesAll) {
  LineTable original;
  original[3] = {GridPos(0, 0), GridPos(1, 0)};
  original[1] = {GridPos(2, 2)};
  LineTable copy;
  copy[8] = {GridPos(9, 9)};
  // Assignment replaces the old content instead of merging, so key 8 is gone afterwards.
  copy = original;
  EXPECT_EQ(copy, original);
  copy[3].push_back(GridPos(2, 0));
  copy[4];
  EXPECT_EQ(original.at(3).size(), 2u);
  EXPECT_FALSE(original.contains(4));
  EXPECT_FALSE(copy.contains(8));

  copy.clear();
  EXPECT_TRUE(copy.empty());
  EXPECT_FALSE(copy.contains(3));
  // Adding a key after clear shows that the remembered order was emptied too; leftovers would
  // appear before the 1.
  copy[1];
  EXPECT_EQ(copy.keys(), (std::vector<int>{1}));
}

TEST(LineTableTest, SameLinesInAnotherOrderAreDifferentTables) {
  LineTable a, b;
  a[0];
  a[1];
  b[1];
  b[0];
  EXPECT_NE(a, b);
}

}  // namespace
}  // namespace Corvane
