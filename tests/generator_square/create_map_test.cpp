// Whole generations: every board that comes out passes the acceptance test and reads
// back as a level; a seed reproduces its board; the attempt loop and its fallbacks.
#include <gtest/gtest.h>

#include <map>
#include <tuple>

#include "board_square/level_file.h"
#include "generator_fixture.h"

namespace Corvane::Pipeway::testing {
namespace {

// The rules every shown square board keeps (checked on the board's solution).
void ExpectShownBoardInvariants(const GameController& board, int mode) {
  // Counts how often the solution's lines enter each cell. Coordinates become ints so that they
  // can serve as map keys.
  std::map<std::pair<int, int>, int> entries;
  for (const auto& [key, line] : board.TrueLines) {
    ASSERT_FALSE(line.empty());
    for (std::size_t i = 0; i < line.size(); ++i) {
      ++entries[{static_cast<int>(line[i].x), static_cast<int>(line[i].y)}];
      if (i > 0) {
        EXPECT_TRUE(SquareGenerator::IsAdjacent(line[i - 1], line[i])) << "line " << key;
      }
    }
  }
  const GridPos bridge = board.bridgePosition;
  for (GridPos cell : board.MapPositions) {
    const bool frozen = std::find(board.ListPositions.begin(), board.ListPositions.end(), cell) !=
                        board.ListPositions.end();
    // Together the lines must fill the board: a frozen cell is entered by no line, the bridge by
    // two, any other cell by exactly one. A gap or an overlap shows up here as a wrong count for
    // that cell.
    const int expected = frozen ? 0 : cell == bridge ? 2 : 1;
    EXPECT_EQ((entries[{static_cast<int>(cell.x), static_cast<int>(cell.y)}]), expected) << PositionLogText(cell);
  }
  const int frozen = static_cast<int>(board.ListPositions.size());
  if (mode == 2) {
    EXPECT_GE(frozen, 1);
    // On a board 4 columns wide this allows 1 to 7 frozen cells.
    EXPECT_LE(frozen, 2 * board.COLUMN - 1);
  } else {
    EXPECT_EQ(frozen, 0);
  }
  if (mode != 1) {
    EXPECT_EQ(bridge, GridPos::Null());
    return;
  }
  // The bridge lies inside two lines, once in each, one crossing it each way.
  int horizontal = 0, vertical = 0;
  for (const auto& [key, line] : board.TrueLines) {
    int seen = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
      if (line[i] != bridge) continue;
      ++seen;
      // Guards the reads of line[i - 1] and line[i + 1] below. A failed ASSERT leaves only this
      // function, so a caller that loops has to look at HasFailure itself.
      ASSERT_TRUE(i > 0 && i + 1 < line.size()) << "bridge at an end of line " << key;
      // Equal y on both sides means the line runs straight through along x. A line that turned on
      // the bridge would add to neither count, and the two checks for exactly 1 at the end would
      // fail.
      if (line[i - 1].y == bridge.y && line[i + 1].y == bridge.y) ++horizontal;
      if (line[i - 1].x == bridge.x && line[i + 1].x == bridge.x) ++vertical;
    }
    EXPECT_LE(seen, 1);
  }
  EXPECT_EQ(horizontal, 1);
  EXPECT_EQ(vertical, 1);
}

// The shown solution, put back as a working table, passes the acceptance test.
bool SolutionPassesTest(Board& b) {
  // Test is run with the solution in GameLines, the table for lines being worked on. It is emptied
  // again afterwards so that the board is left without drawn lines, as the generation test expects
  // after CreateMap.
  b.board.GameLines = b.board.TrueLines;
  SquareGenerator generator(b.board);
  bool passed = generator.Test();
  b.board.GameLines.clear();
  return passed;
}

using SizeAndMode = std::tuple<int, int, int>;

class GeneratedBoardsTest : public ::testing::TestWithParam<SizeAndMode> {};

// For each seed the board is made, tested, read back from its stored text as a level, and then
// loaded again from a cleared state. The invariants are checked last, on the loaded board, so they
// cover the stored form as well as the generated one.
TEST_P(GeneratedBoardsTest, PassTheTestAndReadBackAsALevel) {
  const auto [columns, rows, mode] = GetParam();
  Board b(columns, rows, mode);
  for (uint64_t seed = 1; seed <= 300; ++seed) {
    SCOPED_TRACE(seed);
    b.ctx.random.Seed(seed);
    b.board.CreateMap();
    const auto& stats = b.board.generatorStats;
    // Both fallbacks also give valid boards, so without this line a generator whose attempts all
    // failed could still pass.
    ASSERT_FALSE(stats.shippedLevel || stats.plainBoard);
    ASSERT_TRUE(b.board.GameLines.empty());
    ASSERT_TRUE(SolutionPassesTest(b));

    const std::string stored = b.ctx.prefs->GetString(b.board.StoredMapKey());
    std::string reason;
    ASSERT_TRUE(ReadLevelText(stored, mode, columns, rows, &reason).has_value()) << reason << "\n" << stored;
    const LineTable shown = b.board.TrueLines;
    const GridPos bridge = b.board.bridgePosition;
    // Lines, origins and tiles are cleared first, so that the lines compared after LoadMap must
    // come from the load and cannot be left over from CreateMap.
    b.board.TrueLines.clear();
    b.board.Origins.clear();
    b.board.ResetTiles();
    b.board.LoadMap(true);
    ASSERT_EQ(b.board.TrueLines, shown);
    ASSERT_EQ(b.board.bridgePosition, bridge);
    ExpectShownBoardInvariants(b.board, mode);
    // The invariant helper reports failures without ending this test; stopping here keeps the
    // output to the first bad seed instead of going on through all 300.
    if (HasFailure()) return;
  }
}

// Five sizes in three modes give 15 combinations, used both as test parameters and by the plain
// board fallback test.
std::vector<SizeAndMode> AllSizesAndModes() {
  std::vector<SizeAndMode> out;
  for (auto [columns, rows] : {std::pair{4, 5}, {5, 6}, {6, 7}, {7, 8}, {8, 10}})
    for (int mode : {0, 1, 2}) out.emplace_back(columns, rows, mode);
  return out;
}

// GoogleTest allows only letters, digits and underscores in these names and needs each to be
// unique, which gives for example 4x5_mode0.
std::string SizeAndModeName(const ::testing::TestParamInfo<SizeAndMode>& info) {
  const auto [columns, rows, mode] = info.param;
  return std::to_string(columns) + "x" + std::to_string(rows) + "_mode" + std::to_string(mode);
}

INSTANTIATE_TEST_SUITE_P(EveryPackSize, GeneratedBoardsTest, ::testing::ValuesIn(AllSizesAndModes()),
                         SizeAndModeName);

TEST(GenerationTest, SameSeedSameBoard) {
  for (int mode : {0, 1, 2}) {
    SCOPED_TRACE(mode);
    std::vector<std::string> texts;
    // Seed 7 comes twice and 8 once, each on a new Board, so equal texts can come only from the
    // equal seed and not from state carried over.
    for (uint64_t seed : {7u, 7u, 8u}) {
      Board b(6, 7, mode);
      b.ctx.random.Seed(seed);
      b.board.CreateMap();
      texts.push_back(b.ctx.prefs->GetString(b.board.StoredMapKey()));
    }
    EXPECT_EQ(texts[0], texts[1]);
    EXPECT_NE(texts[0], texts[2]);
  }
}

TEST(GenerationTest, FourByFiveBridgeBoardCountsTheBridgeTwice) {
  Board b(4, 5, 1);
  b.board.CreateMap();
  // 4 x 5 is 20 cells, and the bridge counts once more because two lines pass over it: 21.
  EXPECT_EQ(b.board.totalTile, 21);
}

// --- The attempt loop ---

struct FakeClock {
  GenerationPolicy::Clock::time_point now{};
  GenerationPolicy::Clock::duration step = std::chrono::milliseconds(10);
};

// Success on attempt 50 still belongs to the first round, so `extra` stays false; success on 60
// needs 10 attempts from the timed round. With 0 the attempt never succeeds, since `calls` is
// already 1 at the first comparison, and the loop ends only when the budget is spent.
TEST(AttemptLoopTest, StopsAtTheFirstSuccess) {
  struct Case {
    int succeedsAt;  // 0: never
    int attempts;
    bool extra, result;
  };
  // Each look at the clock moves it 10 ms on; the budget of 250 ms is measured from
  // the start, so 24 further attempts fit after the first 50.
  for (const Case& c : {Case{3, 3, false, true}, Case{50, 50, false, true}, Case{60, 60, true, true},
                        Case{0, 74, true, false}}) {
    SCOPED_TRACE(c.succeedsAt);
    FakeClock clock;
    GenerationPolicy policy;
    // Time moves only when the loop asks for it, which makes the number of attempts exact on a
    // machine of any speed.
    policy.clock = [&clock] { return clock.now += clock.step; };
    GameController::GeneratorStats stats;
    int calls = 0;
    bool result = RunAttempts([&] { return ++calls == c.succeedsAt; }, policy, stats);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(stats.attempts, c.attempts);
    EXPECT_EQ(calls, c.attempts);
    EXPECT_EQ(stats.extraAttempts, c.extra);
  }
}

// --- Fallbacks when no attempt passes ---

SquareGenerator FailingGenerator(Board& b) {
  // With no attempts and no time budget, CreateMap has to go straight to its fallbacks. The
  // generator works on b.board, so `b` must outlive the one returned.
  SquareGenerator generator(b.board);
  generator.policy.attempts = 0;
  generator.policy.extraBudget = {};
  return generator;
}

TEST(FallbackTest, ShowsAShippedLevelOfTheSameModeAndSize) {
  for (uint64_t seed = 1; seed <= 8; ++seed) {
    Board b(4, 5, 1);
    // The resources must point at the fixture levels before CreateMap runs, because the fallback
    // looks for its level there.
    b.ctx.resources = engine::Resources(std::string(TANGLE_TEST_FIXTURES) + "/generator_square");
    b.ctx.random.Seed(seed);
    FailingGenerator(b).CreateMap();
    EXPECT_TRUE(b.board.generatorStats.shippedLevel);
    // lv_2 of pack 1 is the only readable 4 x 5 Bridge level there.
    EXPECT_EQ(b.board.bridgePosition, P(1, 1));
    // The line goes from (0, 1) over the bridge at (1, 1) to (2, 1), which is the horizontal
    // crossing.
    EXPECT_EQ(b.board.TrueLines.at(1), C({{0, 0}, {0, 1}, {1, 1}, {2, 1}, {2, 0}}));
    EXPECT_TRUE(b.board.TileAt(P(1, 1))->IsBridge());
    EXPECT_TRUE(b.Logged("Showing shipped level Data/1/1/lv_2"));
    // A fallback board is stored like a generated one.
    EXPECT_TRUE(b.ctx.prefs->HasKey(b.board.StoredMapKey()));
    ExpectShownBoardInvariants(b.board, 1);
  }
}

TEST(FallbackTest, WithoutShippedLevelsShowsAPlainBoardThatPassesTheTest) {
  for (const auto& [columns, rows, mode] : AllSizesAndModes()) {
    SCOPED_TRACE(std::to_string(columns) + "x" + std::to_string(rows) + " mode " + std::to_string(mode));
    Board b(columns, rows, mode);
    FailingGenerator(b).CreateMap();
    EXPECT_TRUE(b.board.generatorStats.plainBoard);
    EXPECT_TRUE(SolutionPassesTest(b));
    ExpectShownBoardInvariants(b.board, mode);
    std::string reason;
    EXPECT_TRUE(ReadLevelText(b.ctx.prefs->GetString(b.board.StoredMapKey()), mode, columns, rows, &reason))
        << reason;
  }
}

TEST(FallbackTest, ABoardTooSmallForAnyLevelShowsNothingAndStoresNothing) {
  Board b(2, 2, 1);
  SquareGenerator generator(b.board);
  // The first round keeps its default number of attempts; only the timed round is cut to 5 ms, so
  // that a board no attempt can fill does not slow the test.
  generator.policy.extraBudget = std::chrono::milliseconds(5);
  generator.CreateMap();
  EXPECT_TRUE(b.board.generatorStats.extraAttempts);
  EXPECT_TRUE(b.board.TrueLines.empty());
  EXPECT_FALSE(b.ctx.prefs->HasKey(b.board.StoredMapKey()));
}

}  // namespace
}  // namespace Corvane::Pipeway::testing
