// A sample of the shipped Hexagon levels, checked as the game meets them: each file is
// read with the level reader on the hex board of its pack's size and has exactly one
// solution, and the difficulty rises within a pack. The README's verify command checks
// them all.
#include <gtest/gtest.h>

#include "solver/pack_check.h"

namespace Corvane::Pipeway {
namespace {

TEST(ShippedHexagonLevels, ASampleLoadsWithOneSolutionEach) {
  CheckOptions options;
  options.mode = 10;
  // The hardest 9 x 9 levels take seconds to rate: the 9 x 9 sample is pack 7's.
  options.packs = {1, 3, 4, 6, 7};
  options.levels = {1, 160};
  options.threads = 2;
  const std::vector<PackCheck> packs = CheckPacks(TANGLE_DATA_DIR, options);
  ASSERT_EQ(packs.size(), options.packs.size());
  for (const PackCheck& pack : packs) {
    EXPECT_TRUE(pack.Sound()) << PackSummary(pack);
    ASSERT_EQ(pack.levels.size(), 2u);
    EXPECT_LE(pack.levels.front().difficulty, pack.levels.back().difficulty) << PackSummary(pack);
  }
}

}  // namespace
}  // namespace Corvane::Pipeway
