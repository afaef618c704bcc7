// Whole generations: every board that comes out passes the acceptance test and reads
// back as a level; a seed reproduces its board; the attempt loop, and what comes back
// when no attempt passes.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <tuple>

#include "lines/level/level_file.h"
#include "generator_fixture.h"
#include "lines/generator/create_map.h"

namespace Corvane::Pipeway::testing {
namespace {

// The rules every shown square board keeps (checked on the generated solution).
void ExpectShownBoardInvariants(const GeneratedBoard& board, int columns, int rows, int mode) {
  // Counts how often a cell appears over all lines. The float coordinates are turned into whole
  // numbers to serve as map keys.
  std::map<std::pair<int, int>, int> entries;
  for (const auto& [key, line] : board.lines) {
    ASSERT_FALSE(line.empty());
    for (std::size_t i = 0; i < line.size(); ++i) {
      ++entries[{static_cast<int>(line[i].x), static_cast<int>(line[i].y)}];
      if (i > 0) {
        EXPECT_TRUE(LineGenerator::IsAdjacent(line[i - 1], line[i])) << "line " << key;
      }
    }
  }
  const GridPos bridge = board.bridge;
  // A fresh board supplies the full list of cells, so a cell that no line covers is checked too:
  // looking it up in `entries` creates a count of 0.
  for (GridPos cell : GeneratorBoard(columns, rows, ModeOf(mode)).MapPositions) {
    const bool frozen = std::find(board.free.begin(), board.free.end(), cell) != board.free.end();
    // A frozen cell lies on no line, the bridge on two and any other cell on exactly one.
    const int expected = frozen ? 0 : cell == bridge ? 2 : 1;
    EXPECT_EQ((entries[{static_cast<int>(cell.x), static_cast<int>(cell.y)}]), expected) << PositionLogText(cell);
  }
  const int frozen = static_cast<int>(board.free.size());
  if (mode == 2) {
    EXPECT_GE(frozen, 1);
    // For 4 columns this allows 1 to 7 frozen cells, the same range the acceptance test enforces
    // in Freeze mode.
    EXPECT_LE(frozen, 2 * columns - 1);
  } else {
    EXPECT_EQ(frozen, 0);
  }
  if (mode != 1) {
    EXPECT_EQ(bridge, GridPos::Null());
    return;
  }
  // The bridge lies inside two lines, once in each, one crossing it each way.
  int horizontal = 0, vertical = 0;
  for (const auto& [key, line] : board.lines) {
    int seen = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
      if (line[i] != bridge) continue;
      ++seen;
      // This must stop the helper, because the next two checks read the cells before and after the
      // bridge.
      ASSERT_TRUE(i > 0 && i + 1 < line.size()) << "bridge at an end of line " << key;
      // A line crosses horizontally when both neighbours share the bridge's row. One that turns on
      // the bridge adds to neither counter, so the final checks for exactly one of each reject it.
      if (line[i - 1].y == bridge.y && line[i + 1].y == bridge.y) ++horizontal;
      if (line[i - 1].x == bridge.x && line[i + 1].x == bridge.x) ++vertical;
    }
    EXPECT_LE(seen, 1);
  }
  EXPECT_EQ(horizontal, 1);
  EXPECT_EQ(vertical, 1);
}

// The shown solution, put back as a working table, passes the acceptance test.
bool SolutionPassesTest(const GeneratedBoard& shown, int columns, int rows, int mode) {
  // The fields are set directly instead of through SetLines, which would work out the free list
  // anew and hide a wrong `shown.free`.
  Board b(columns, rows, mode);
  b.board.GameLines = shown.lines;
  b.board.ListPositions = shown.free;
  b.board.bridgePosition = shown.bridge;
  return b.Unstamped().Test();
}

// Keys 0..n-1 with no empty line: the working table as the board shows it.
bool ShownAsTheBoardShowsThem(const LineTable& lines) {
  // Keys are compared in the order the table yields them, so a gap and a wrong order both fail.
  // Keys 0, 2 fail at the second entry, where 1 is expected.
  int expected = 0;
  for (const auto& [key, cells] : lines)
    if (key != expected++ || cells.empty()) return false;
  return true;
}

using SizeAndMode = std::tuple<int, int, int>;

class GeneratedBoardsTest : public ::testing::TestWithParam<SizeAndMode> {};

TEST_P(GeneratedBoardsTest, PassTheTestAndReadBackAsALevel) {
  const auto [columns, rows, mode] = GetParam();
  Board b(columns, rows, mode);
  for (uint64_t seed = 1; seed <= 300; ++seed) {
    SCOPED_TRACE(seed);
    // Seeding again before a generation makes its board depend on this seed alone, so a failing
    // seed from the trace can be run by itself.
    b.random.Seed(seed);
    const GeneratedBoard generated = CreateMap(columns, rows, ModeOf(mode), b.random, b.log);
    ASSERT_TRUE(generated.ok);
    ASSERT_TRUE(ShownAsTheBoardShowsThem(generated.lines));
    ASSERT_TRUE(SolutionPassesTest(generated, columns, rows, mode));

    // Round trip: the text is read back with the same mode and size and must give equal lines and
    // the same bridge. On failure the message shows the reader's reason and the text.
    const std::string stored = WriteLevelText(generated.lines, generated.bridge, mode);
    std::string reason;
    std::optional<LevelData> level = ReadLevelText(stored, mode, columns, rows, &reason);
    ASSERT_TRUE(level.has_value()) << reason << "\n" << stored;
    ASSERT_EQ(level->lines, generated.lines);
    ASSERT_EQ(level->bridge, generated.bridge);
    ExpectShownBoardInvariants(generated, columns, rows, mode);
    // A failed ASSERT inside the helper only leaves the helper, and EXPECT does not stop at all.
    // This check ends the test at the first bad seed.
    if (HasFailure()) return;
  }
}

std::vector<SizeAndMode> AllSizesAndModes() {
  std::vector<SizeAndMode> out;
  // Only the first element names std::pair. The list's type is deduced from it, and the other
  // braces convert to it. Five sizes in three modes give 15 combinations, which the plain board
  // test below also walks through.
  for (auto [columns, rows] : {std::pair{4, 5}, {5, 6}, {6, 7}, {7, 8}, {8, 10}})
    for (int mode : {0, 1, 2}) out.emplace_back(columns, rows, mode);
  return out;
}

std::string SizeAndModeName(const ::testing::TestParamInfo<SizeAndMode>& info) {
  const auto [columns, rows, mode] = info.param;
  // GoogleTest accepts only letters, digits and underscores in these names, hence forms such as
  // 4x5_mode0.
  return std::to_string(columns) + "x" + std::to_string(rows) + "_mode" + std::to_string(mode);
}

INSTANTIATE_TEST_SUITE_P(EveryPackSize, GeneratedBoardsTest, ::testing::ValuesIn(AllSizesAndModes()),
                         SizeAndModeName);

TEST(GenerationTest, SameSeedSameBoard) {
  for (int mode : {0, 1, 2}) {
    SCOPED_TRACE(mode);
    std::vector<std::string> texts;
    // Seed 7 runs twice and must give the same text, and seed 8 must give another. Random and Log
    // are created anew for every run, so nothing carries over between them.
    for (uint64_t seed : {7u, 7u, 8u}) {
      engine::Random random(seed);
      engine::Log log;
      log.toStderr = false;
      const GeneratedBoard generated = CreateMap(6, 7, ModeOf(mode), random, log);
      texts.push_back(WriteLevelText(generated.lines, generated.bridge, mode));
    }
    EXPECT_EQ(texts[0], texts[1]);
    EXPECT_NE(texts[0], texts[2]);
  }
}

TEST(GenerationTest, FourByFiveBridgeBoardCountsTheBridgeTwice) {
  Board b(4, 5, 1);
  EXPECT_EQ(CreateMap(4, 5, GameMode::Bridge, b.random, b.log).totalTile, 21);
}

// --- The attempt loop ---

struct FakeClock {
  GenerationPolicy::Clock::time_point now{};
  GenerationPolicy::Clock::duration step = std::chrono::milliseconds(10);
};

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
    // Captured by reference, so every call moves the one shared clock and returns the new time.
    // The test therefore never waits and does not depend on the machine's speed.
    policy.clock = [&clock] { return clock.now += clock.step; };
    GeneratorStats stats;
    int calls = 0;
    // `calls` is at least 1 when compared, so a `succeedsAt` of 0 never matches and the loop runs
    // until its budget ends, after 50 + 24 = 74 attempts.
    bool result = RunAttempts([&] { return ++calls == c.succeedsAt; }, policy, stats);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(stats.attempts, c.attempts);
    // Counted apart from the statistics, this shows that the body is not run again after a
    // success.
    EXPECT_EQ(calls, c.attempts);
    // Success on attempt 50 still belongs to the regular attempts; attempt 60 needs the extra
    // time.
    EXPECT_EQ(stats.extraAttempts, c.extra);
  }
}

// --- When no attempt passes ---

GenerationPolicy FailingPolicy() {
  GenerationPolicy policy;
  // No regular attempts and an extra budget of zero leave no room for an attempt to pass, whatever
  // the seed.
  policy.attempts = 0;
  policy.extraBudget = {};
  return policy;
}

TEST(FallbackTest, NoPassingAttemptHandsBackNoBoard) {
  Board b(4, 5, 1);
  const GeneratedBoard generated = CreateMap(4, 5, GameMode::Bridge, b.random, b.log, FailingPolicy());
  EXPECT_FALSE(generated.ok);
  // The flag is set even with a zero budget: it tells that the regular attempts ran out, not that
  // a further one succeeded.
  EXPECT_TRUE(generated.stats.extraAttempts);
  EXPECT_TRUE(generated.lines.empty());
  EXPECT_TRUE(generated.free.empty());
  EXPECT_EQ(generated.bridge, GridPos::Null());
}

TEST(FallbackTest, PlainBoardPassesTheTestForEveryPackSizeAndMode) {
  for (const auto& [columns, rows, mode] : AllSizesAndModes()) {
    SCOPED_TRACE(std::to_string(columns) + "x" + std::to_string(rows) + " mode " + std::to_string(mode));
    Board b(columns, rows, mode);
    // BuildPlainBoard takes no random source, so one run per size and mode is enough. The result
    // must keep the same rules as a generated board.
    std::optional<GeneratedBoard> plain = BuildPlainBoard(columns, rows, ModeOf(mode), b.log);
    // Must be an ASSERT, since the lines below read through the optional.
    ASSERT_TRUE(plain.has_value());
    EXPECT_TRUE(plain->ok);
    EXPECT_TRUE(ShownAsTheBoardShowsThem(plain->lines));
    EXPECT_TRUE(SolutionPassesTest(*plain, columns, rows, mode));
    ExpectShownBoardInvariants(*plain, columns, rows, mode);
    std::string reason;
    EXPECT_TRUE(ReadLevelText(WriteLevelText(plain->lines, plain->bridge, mode), mode, columns, rows, &reason))
        << reason;
  }
}

TEST(FallbackTest, ABoardTooSmallForAnyLevelGetsNoBoard) {
  // A bridge needs a neighbour on all four sides, which takes at least 3 x 3 cells, so no 2 x 2
  // board can hold one.
  Board b(2, 2, 1);
  GenerationPolicy policy;
  // No attempt can succeed here, so the whole extra budget is used up. A short one keeps the test
  // quick.
  policy.extraBudget = std::chrono::milliseconds(5);
  const GeneratedBoard generated = CreateMap(2, 2, GameMode::Bridge, b.random, b.log, policy);
  EXPECT_FALSE(generated.ok);
  EXPECT_TRUE(generated.stats.extraAttempts);
  EXPECT_TRUE(generated.lines.empty());
  EXPECT_FALSE(BuildPlainBoard(2, 2, GameMode::Bridge, b.log).has_value());
}

}  // namespace
}  // namespace Corvane::Pipeway::testing
