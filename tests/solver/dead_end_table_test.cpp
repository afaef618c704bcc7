// The dead-end table and the in-order parallel run the builder and the path search
// rest on: a full table may forget positions but never gives wrong counts, and the
// in-order run hands results over in index order and stops where it is told.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "solver/dead_end_table.h"
#include "solver/parallel.h"

namespace Corvane::Pipeway {
namespace {

TEST(DeadEndTable, AFullTableForgetsButNeverMixesUpCounts) {
  DeadEndTable table(12);  // 4096 slots, filled many times over
  const std::vector<PositionKey> keys = MakePositionKeys(40000);
  auto countsOf = [](std::size_t i) { return DeadEnd{i + 1, i / 2}; };
  for (std::size_t i = 0; i < keys.size(); ++i) table.Keep(keys[i], countsOf(i));
  std::size_t found = 0;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const DeadEnd* dead = table.Find(keys[i]);
    if (!dead) continue;
    ++found;
    ASSERT_EQ(dead->nodes, countsOf(i).nodes) << i;
    ASSERT_EQ(dead->guesses, countsOf(i).guesses) << i;
  }
  EXPECT_GT(found, 2000u);
  EXPECT_LE(found, 4096u);
  // Replacing keeps the larger subtrees: the last (largest) entries survive.
  EXPECT_NE(table.Find(keys.back()), nullptr);
  EXPECT_EQ(table.Find(keys.front()), nullptr);
}

TEST(ParallelInOrder, TakesResultsInIndexOrderAndStopsWhenTold) {
  struct Case {
    int workers;
    std::size_t count;
    std::size_t stopAfter;  // take returns false on this index
  } const cases[] = {{1, 50, 20}, {2, 50, 20}, {8, 50, 20}, {3, 10, 100}, {4, 0, 0}, {4, 1, 0}};
  for (const Case& c : cases) {
    std::vector<std::size_t> taken;
    ParallelInOrder(
        c.count, c.workers, [](std::size_t i, int) { return i * 3; },
        [&](std::size_t i, std::size_t result) {
          EXPECT_EQ(result, i * 3);
          taken.push_back(i);
          return i != c.stopAfter;
        });
    const std::size_t expected = std::min(c.count, c.stopAfter + 1);
    ASSERT_EQ(taken.size(), expected) << c.workers << " workers, " << c.count;
    for (std::size_t i = 0; i < taken.size(); ++i) EXPECT_EQ(taken[i], i);
  }
}

}  // namespace
}  // namespace Corvane::Pipeway
