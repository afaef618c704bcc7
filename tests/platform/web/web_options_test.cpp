#include "platform/web/web_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.h"

namespace platform_web {
namespace {

struct QueryCase {
  const char* query;
  std::vector<std::string> args;
  int warnings;  // lines about entries left out
};

class QueryArgumentsTest : public ::testing::TestWithParam<QueryCase> {};

TEST_P(QueryArgumentsTest, KeepsTheAllowedEntriesDecoded) {
  engine::Log log;
  log.toStderr = false;
  app::Options daily = OptionsFromQuery("?daily=2028-02-29", log);
  ASSERT_TRUE(daily.daily);
  EXPECT_EQ(*daily.daily, (Corvane::Daily::Date{2028, 2, 29}));
  app::Options puzzle = OptionsFromQuery("?puzzle=B-10x13-7QK3F", log);
  ASSERT_TRUE(puzzle.puzzle);
  EXPECT_EQ(Corvane::Daily::WriteCode(*puzzle.puzzle), "B-10x13-7QK3F");

  int warnings = 0;
  log.Subscribe([&](engine::LogKind kind, const std::string&) { warnings += kind == engine::LogKind::Warning; });
  EXPECT_EQ(QueryArguments(GetParam().query, log), GetParam().args);
  EXPECT_EQ(warnings, GetParam().warnings);
}

INSTANTIATE_TEST_SUITE_P(
    Queries, QueryArgumentsTest,
    ::testing::Values(QueryCase{"", {}, 0}, QueryCase{"?", {}, 0},
                      QueryCase{"?level=2:5&seed=7", {"--level", "2:5", "--seed", "7"}, 0},
                      QueryCase{"?level=2%3A5", {"--level", "2:5"}, 0},
                      // "verbose" is a switch: a value after it is not an argument.
                      QueryCase{"?verbose&game-mode=0", {"--verbose", "--game-mode", "0"}, 0},
                      QueryCase{"?verbose=1", {"--verbose"}, 0},
                      // Folders, scripts and unknown names never reach the options.
                      QueryCase{"?data-dir=/tmp&script=x&resources=y&level=1:1", {"--level", "1:1"}, 3},
                      QueryCase{"?&&level=1:1&", {"--level", "1:1"}, 0},
                      // A broken escape stays as written; "+" is a space.
                      QueryCase{"?game=a%2&seed=1+2", {"--game", "a%2", "--seed", "1 2"}, 0},
                      QueryCase{"?%6cevel=3:1", {"--level", "3:1"}, 0},
                      // A day's board and a code's; the calendar's today is the desktop's only.
                      QueryCase{"?daily=2027-01-03&today=2027-01-04", {"--daily", "2027-01-03"}, 1},
                      QueryCase{"?puzzle=b-10x13-7qk3f", {"--puzzle", "b-10x13-7qk3f"}, 0}));

TEST(OptionsFromQuery, ReadsTheOptionsAndFallsBackOnARefusedQuery) {
  engine::Log log;
  log.toStderr = false;
  app::Options options = OptionsFromQuery("?level=3:9&seed=42&game-mode=2", log);
  ASSERT_TRUE(options.level);
  EXPECT_EQ(options.level->pack, 3);
  EXPECT_EQ(options.level->level, 9);
  EXPECT_EQ(options.seed, 42u);
  EXPECT_EQ(options.gameMode, 2);

  int warnings = 0;
  log.Subscribe([&](engine::LogKind kind, const std::string&) { warnings += kind == engine::LogKind::Warning; });
  app::Options refused = OptionsFromQuery("?level=99:1&seed=5", log);
  EXPECT_FALSE(refused.level);
  EXPECT_FALSE(refused.seed);
  EXPECT_EQ(warnings, 1);
  // A bad code is refused with a log line, and the game starts as usual.
  EXPECT_FALSE(OptionsFromQuery("?puzzle=B-10x13-7QK", log).puzzle);
  EXPECT_EQ(warnings, 2);
}

}  // namespace
}  // namespace platform_web
