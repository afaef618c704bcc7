// Candidate boards and the pack builder: reproducible, unique, ordered, in the level
// file format the board reads.
#include <gtest/gtest.h>

#include <optional>

#include "lines/level/level_file.h"
#include "scratch_folder.h"
#include "solver/candidate_maker.h"
#include "solver/difficulty.h"
#include "solver/level_builder.h"
#include "solver/pack_check.h"
#include "state/constant.h"

namespace Corvane::Pipeway {
namespace {

using testing::ReadAll;
using testing::ScratchFolder;

// The second maker builds two other boards before the shared seed, while the first goes straight
// to it. Equal text then shows that a board does not depend on what its maker built earlier.
TEST(CandidateMakerTest, ASeedGivesTheSameBoardWhateverCameBefore) {
  CandidateMaker first(GameMode::Bridge, SquareBoardSize(2)), second(GameMode::Bridge, SquareBoardSize(2));
  // This size is repeated as the literals 5 and 6 in the ReadLevelText call below, so a change of
  // size must reach both places.
  EXPECT_EQ(first.Columns(), 5);
  EXPECT_EQ(first.Rows(), 6);
  std::optional<CandidateBoard> a = first.Make(CandidateSeed(7, 2, 3));
  second.Make(CandidateSeed(7, 2, 0));
  second.Make(CandidateSeed(7, 2, 1));
  std::optional<CandidateBoard> b = second.Make(CandidateSeed(7, 2, 3));
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->text, b->text);
  EXPECT_NE(a->text, first.Make(CandidateSeed(7, 2, 4))->text);
  // The text is a Bridge level the board reads, and the puzzle is its end points.
  std::optional<LevelData> level = ReadLevelText(a->text, 1, 5, 6, nullptr);
  ASSERT_TRUE(level);
  ASSERT_EQ(a->puzzle.ends.size(), level->lines.size());
  EXPECT_EQ(a->puzzle.bridge, level->bridge);
  // The first end of the first pair must be the first cell of the first line; the remaining pairs
  // are compared by number only.
  EXPECT_EQ(a->puzzle.ends.front().first, level->lines.begin()->second.front());
}

// Each inequality changes one argument of (1, 2, 3) and keeps the other two, so a seed that
// ignored one argument would fail at the line that varies it.
TEST(CandidateSeed, DependsOnEveryPart) {
  EXPECT_EQ(CandidateSeed(1, 2, 3), CandidateSeed(1, 2, 3));
  EXPECT_NE(CandidateSeed(1, 2, 3), CandidateSeed(2, 2, 3));
  EXPECT_NE(CandidateSeed(1, 2, 3), CandidateSeed(1, 3, 3));
  EXPECT_NE(CandidateSeed(1, 2, 3), CandidateSeed(1, 2, 4));
}

// Builds packs 1 to 3 with a few levels each.
BuildResult SmallBuild(const std::filesystem::path& out, int threads) {
  // Only the folder and the thread count vary between calls; the fixed seed, mode and level count
  // make the files of two calls comparable byte for byte.
  BuildOptions options;
  options.mode = 1;
  options.seed = 99;
  options.outDir = out;
  options.threads = threads;
  options.levelsPerPack = 6;
  options.packs = {1, 2, 3};
  return BuildLevels(options);
}

TEST(BuildLevels, SameSeedSameBytesForAnyThreadCount) {
  ScratchFolder one("build_one"), many("build_many");
  BuildResult a = SmallBuild(one.Path(), 1);
  BuildResult b = SmallBuild(many.Path(), 4);
  ASSERT_EQ(a.error, "");
  ASSERT_EQ(b.error, "");
  ASSERT_EQ(a.packs.size(), 3u);
  for (int pack = 1; pack <= 3; ++pack)
    for (int level = 1; level <= 6; ++level) {
      std::string path = LevelFilePath(1, pack, level);
      std::string text = ReadAll(one.Path() / path);
      // Two empty texts would compare equal, so an empty one has to fail before the comparison.
      ASSERT_FALSE(text.empty()) << path;
      EXPECT_EQ(text, ReadAll(many.Path() / path)) << path;
    }
  EXPECT_FALSE(std::filesystem::exists(one.Path() / LevelFilePath(1, 1, 7)));
}

TEST(BuildLevels, PacksHoldUniqueLevelsFromEasyToHard) {
  ScratchFolder out("build_order");
  BuildResult built = SmallBuild(out.Path(), 2);
  ASSERT_EQ(built.error, "");
  // The packs are measured again from the folder, which gives the builder's own report something
  // to be compared with further down.
  std::vector<PackCheck> packs = CheckPacks(out.Path(), {1, {1, 2, 3}, {1, 2, 3, 4, 5, 6}, 2});
  ASSERT_EQ(packs.size(), 3u);
  for (const PackCheck& pack : packs) {
    EXPECT_EQ(pack.unique, 6) << PackSummary(pack);
    for (size_t i = 1; i < pack.levels.size(); ++i)
      EXPECT_LE(pack.levels[i - 1].difficulty, pack.levels[i].difficulty) << "pack " << pack.pack;
  }
  // Packs 2 and 3 share a size: pack 3 takes the harder boards.
  EXPECT_LE(packs[1].maxDifficulty, packs[2].minDifficulty);
  EXPECT_EQ(built.packs[0].firstDifficulty, packs[0].minDifficulty);
  EXPECT_EQ(built.packs[2].lastDifficulty, packs[2].maxDifficulty);
  // Every candidate is accounted for.
  for (const SizeStats& s : built.sizes)
    EXPECT_EQ(s.candidates, s.notGenerated + s.unique + s.multiple + s.unsolvable);
}

TEST(BuildLevels, RefusesWhatItCannotBuild) {
  ScratchFolder out("build_refused");
  BuildOptions options;
  options.outDir = out.Path();
  options.packs = {16};
  EXPECT_NE(BuildLevels(options).error.find("pack 16"), std::string::npos);
  // The options object is reused, so each refusal first puts back what the previous one spoiled:
  // with a valid pack again, the mode is the value under test.
  options.packs = {1};
  for (int mode : {7, -1, 12}) {
    options.mode = mode;
    EXPECT_NE(BuildLevels(options).error.find("is no game mode"), std::string::npos) << mode;
  }
  options.mode = 1;

  // The output folder is a file: a message, not a crash.
  out.Write("blocked", "x");
  options.packs = {1};
  options.levelsPerPack = 1;
  options.outDir = out.Path() / "blocked";
  EXPECT_NE(BuildLevels(options).error.find("cannot"), std::string::npos);
}

}  // namespace
}  // namespace Corvane::Pipeway
