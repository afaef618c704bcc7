/*
 * Looks up size, name and difficulty by pack number and checks that a failed size lookup leaves
 * the caller's value alone.
 */
#include <gtest/gtest.h>

#include "light/light_rules.h"

namespace Corvane::Gridlamp {
namespace {

TEST(LightRules, PackSizesNamesAndReports) {
  struct Case {
    int pack;
    BoardSize size;
    const char* name;
    int difficulty;
  } cases[] = {
      {1, {4, 5}, "VERY EASY", -1}, {3, {5, 6}, "EASY II", 0},   {6, {6, 7}, "MEDIUM III", 1},
      {8, {7, 8}, "HARD II", 2},    {11, {8, 10}, "EXPERT I", 3},
      {15, {8, 10}, "EXPERT V", 3},  // reports where the EXPERT row reads
  };
  for (const Case& c : cases) {
    BoardSize size;
    ASSERT_TRUE(LightBoardSize(c.pack, size));
    EXPECT_EQ(size, c.size) << c.pack;
    EXPECT_EQ(PackName(c.pack), c.name);
    EXPECT_EQ(PackDifficulty(c.pack), c.difficulty) << c.pack;
  }
  // 0 and 16 lie just outside packs 1 to 15. kept starts with a real size so that a write on
  // failure would show.
  BoardSize kept{6, 7};
  EXPECT_FALSE(LightBoardSize(0, kept));
  EXPECT_FALSE(LightBoardSize(16, kept));
  EXPECT_EQ(kept, (BoardSize{6, 7}));
  // An unknown pack gives -1, the same as pack 1.
  EXPECT_EQ(PackDifficulty(99), -1);
}

}  // namespace
}  // namespace Corvane::Gridlamp
