// Freeing cells from long lines in Freeze mode.
#include <gtest/gtest.h>

#include "engine/random.h"
#include "generator_fixture.h"

namespace Corvane::Pipeway::testing {
namespace {

Cells Row(int y, int length) {
  Cells cells;
  for (int x = 0; x < length; ++x) cells.push_back(P(x, y));
  return cells;
}

TEST(FrozenCellsTest, LongLinesGiveUpTheirFirstCellInShuffledOrder) {
  // Keys equal row numbers, so the cell given up by line `key` is (0, key). Three lines are long
  // enough to give one; the 4-cell line is not.
  const std::vector<std::pair<int, Cells>> lines{{0, Row(0, 8)}, {1, Row(1, 4)}, {2, Row(2, 7)}, {3, Row(3, 6)}};
  // A seed whose draws give the target 3 (the draw after the four shuffle keys).
  uint64_t seed = 1;
  std::vector<int> order;
  for (;; ++seed) {
    engine::Random probe(seed);
    // Reset for every seed, because the shuffle reorders the list in place.
    order = {0, 1, 2, 3};
    engine::ShuffleByValue(order, probe);
    // A target of 3 equals the number of long lines, so all of them give a cell and the whole
    // order can be seen.
    if (probe.Range(1, 10) == 3) break;
  }
  Board b(8, 10, 2);
  b.SetLines(lines);
  b.SetFree({});
  // The same seed makes MakeFreezePosition repeat the probe's draws, which must keep their order:
  // shuffle first, then target.
  b.random.Seed(seed);
  b.Unstamped().MakeFreezePosition();

  Cells expectedFree;
  for (int key : order)
    if (key != 1) expectedFree.push_back(P(0, key));
  EXPECT_EQ(b.board.ListPositions, expectedFree);
  const Cells firstRow = Row(0, 8);
  EXPECT_EQ(b.board.GameLines.at(0), Cells(firstRow.begin() + 1, firstRow.end()));
  EXPECT_EQ(b.board.GameLines.at(1), Row(1, 4));
  EXPECT_EQ(b.board.GameLines.at(2).size(), 6u);
  EXPECT_EQ(b.board.GameLines.at(3).size(), 5u);
}

TEST(FrozenCellsTest, StopsAtTheTargetAndSparesShortLines) {
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    Board b(8, 10, 2);
    b.SetLines({{0, Row(0, 8)}, {1, Row(1, 5)}, {2, Row(2, 6)}, {3, Row(3, 8)}, {4, Row(4, 7)}});
    // Drops the uncovered cells that SetLines listed, so only cells freed by the step are counted.
    b.SetFree({});
    b.random.Seed(seed);
    engine::Random probe(seed);
    std::vector<int> keys{0, 1, 2, 3, 4};
    // Shuffled only to use up the same draws before the target is read.
    engine::ShuffleByValue(keys, probe);
    const int target = probe.Range(1, 10);
    b.Unstamped().MakeFreezePosition();
    // Four lines have 6 or more cells and give one each at most: a target of 3 frees 3 cells, a
    // target of 7 only 4.
    EXPECT_EQ(static_cast<int>(b.board.ListPositions.size()), std::min(target, 4));
    EXPECT_EQ(b.board.GameLines.at(1).size(), 5u);
  }
}

}  // namespace
}  // namespace Corvane::Pipeway::testing
