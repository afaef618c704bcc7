// Checking level files as the game loads them: good, refused, missing and ambiguous
// files, and a sample of the packs the game ships.
#include <gtest/gtest.h>

#include "scratch_folder.h"
#include "solver/candidate_maker.h"
#include "solver/difficulty.h"
#include "solver/level_builder.h"
#include "solver/pack_check.h"
#include "state/play_state.h"

namespace Corvane::Pipeway {
namespace {

using testing::ScratchFolder;

// A generated 4 x 5 Bridge board with the wanted number of solutions (1 or 2+).
std::string GeneratedLevel(int solutions) {
  CandidateMaker maker(GameMode::Bridge, SquareBoardSize(1));
  for (uint64_t i = 0; i < 500; ++i) {
    std::optional<CandidateBoard> board = maker.Make(CandidateSeed(5, 1, i));
    if (board && AnalyseLevel(board->puzzle).solutions == solutions) return board->text;
  }
  return "";
}

TEST(CheckPacks, CountsEveryKindOfFile) {
  ScratchFolder data("check_kinds");
  std::string unique = GeneratedLevel(1), several = GeneratedLevel(2);
  ASSERT_FALSE(unique.empty());
  ASSERT_FALSE(several.empty());
  data.Write(LevelFilePath(1, 1, 1), unique);
  data.Write(LevelFilePath(1, 1, 2), several);
  data.Write(LevelFilePath(1, 1, 3), "{\"lines\": 7}");                 // not a level
  data.Write(LevelFilePath(1, 1, 4), unique.substr(0, unique.size() / 2));  // cut short
  // level 5 is missing
  std::vector<PackCheck> packs = CheckPacks(data.Path(), {1, {1}, {1, 2, 3, 4, 5}, 1});

  ASSERT_EQ(packs.size(), 1u);
  const PackCheck& pack = packs[0];
  EXPECT_EQ(pack.files, 4);
  EXPECT_EQ(pack.unique, 1);
  EXPECT_EQ(pack.multiple, 1);
  EXPECT_EQ(pack.rejected, 2);
  EXPECT_EQ(pack.missing, 1);
  EXPECT_FALSE(pack.Sound());
  EXPECT_TRUE(pack.levels[2].rejected);
  EXPECT_NE(pack.levels[2].reason.find("refused"), std::string::npos) << pack.levels[2].reason;
  EXPECT_TRUE(pack.levels[4].missing);
  EXPECT_EQ(PackSummary(pack).rfind("pack 1 (4 x 5): 4 files, 1 unique, 1 multiple, 0 unsolvable, 2 rejected", 0), 0u)
      << PackSummary(pack);
  // The same files read in another mode are all refused.
  std::vector<PackCheck> classic = CheckPacks(data.Path(), {0, {1}, {1, 2}, 1});
  EXPECT_EQ(classic[0].missing, 2);  // Data/0 does not exist
}

// A sample of the shipped Bridge packs: first, middle and last (hardest) levels of
// every pack.
TEST(ShippedPacks, SampleLoadsWithExactlyOneSolution) {
  std::vector<PackCheck> packs = CheckPacks(TANGLE_DATA_DIR, {1, {}, {1, 2, 40, 80, 120, 159, 160}, 4});
  ASSERT_EQ(packs.size(), 15u);
  for (const PackCheck& pack : packs) {
    EXPECT_TRUE(pack.Sound()) << PackSummary(pack);
    EXPECT_LE(pack.levels.front().difficulty, pack.levels.back().difficulty) << PackSummary(pack);
  }
}

}  // namespace
}  // namespace Corvane::Pipeway
