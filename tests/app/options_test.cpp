/*
 * Checks how a list of command line arguments becomes an Options value, an error or a request for
 * help. Two tables drive most of it: one row per accepted command line with a check on the stored
 * values, and one row per refused command line with the text its error must hold. Both pass their
 * arguments straight to ParseOptions and look at the outcome and the exit code, so no process is
 * started. The tests at the end cover help, where the order of the arguments decides the outcome.
 * Rows share no state and can be added or run alone.
 */
#include "app/options.h"

#include <gtest/gtest.h>

#include <functional>

namespace app {
namespace {

using Outcome = ParsedCommandLine::Outcome;

struct GoodCase {
  // Becomes the last part of the test's name, so it must be unique in the table and hold only
  // letters, digits and underscores, as GoogleTest demands.
  const char* name;
  std::vector<std::string> args;
  // Runs only after a successful parse and makes its own expectations on the result.
  std::function<void(const Options&)> check;
};

class GoodOptions : public ::testing::TestWithParam<GoodCase> {};

TEST_P(GoodOptions, AreStored) {
  // The list holds no program name: its first element is already an argument, and an empty list is
  // a valid command line.
  ParsedCommandLine parsed = ParseOptions(GetParam().args);
  // Has to be an ASSERT: it leaves the test before the row's check dereferences values that a
  // failed parse need not have set.
  ASSERT_EQ(parsed.outcome, Outcome::Run) << parsed.error;
  EXPECT_EQ(parsed.ExitCode(), 0);
  GetParam().check(parsed.options);
}

// Rows with a repeated option pin that the later one wins: "--frames 3 --frames 9" stores 9, and
// "--game light --game=line" ends as Lines, which also shows that both ways of giving a value can
// be mixed.
INSTANTIATE_TEST_SUITE_P(
    Table, GoodOptions,
    ::testing::Values(
        GoodCase{"Defaults", {},
                 [](const Options& o) {
                   EXPECT_EQ(o.width, 540);
                   EXPECT_EQ(o.height, 960);
                   EXPECT_FALSE(o.offscreen || o.verbose || o.logConsole);
                   // Tests whether a value is present, not what it is: a stored game mode of 0
                   // would count as set here, which keeps "not given" apart from "--game-mode 0".
                   EXPECT_FALSE(o.seed || o.frames || o.dataDir || o.scriptFile || o.level || o.gameMode || o.syncUrl);
                 }},
        GoodCase{"Paths", {"--data-dir", "/tmp/d", "--resources", "res", "--script", "a b.txt"},
                 [](const Options& o) {
                   EXPECT_EQ(*o.dataDir, "/tmp/d");
                   EXPECT_EQ(*o.resourcesDir, "res");
                   // One argument stays one value, so the space in the path does not split it.
                   EXPECT_EQ(*o.scriptFile, "a b.txt");
                 }},
        GoodCase{"LargestSeed", {"--seed", "18446744073709551615"},
                 [](const Options& o) { EXPECT_EQ(*o.seed, 18446744073709551615ull); }},
        GoodCase{"SizeBounds", {"--size", "100x8192"},
                 [](const Options& o) {
                   // Both ends of the allowed range are inclusive: 100 and 8192 pass here, while
                   // 99 and 8193 are refused in the table of bad options.
                   EXPECT_EQ(o.width, 100);
                   EXPECT_EQ(o.height, 8192);
                 }},
        GoodCase{"EqualsForm", {"--size=720X1280", "--frames=5"},
                 [](const Options& o) {
                   // The separator may be a capital X as well as a small one.
                   EXPECT_EQ(o.width, 720);
                   EXPECT_EQ(o.height, 1280);
                   EXPECT_EQ(*o.frames, 5);
                 }},
        GoodCase{"Flags", {"--offscreen", "--verbose", "--log-console"},
                 [](const Options& o) { EXPECT_TRUE(o.offscreen && o.verbose && o.logConsole); }},
        GoodCase{"LevelEdges", {"--level", "15:1"},
                 [](const Options& o) {
                   // Pack 15 is the highest accepted and level 1 the lowest; 16:1 and 3:0 are
                   // refused below.
                   EXPECT_EQ(o.level->pack, 15);
                   EXPECT_EQ(o.level->level, 1);
                 }},
        GoodCase{"LastLevelOfAPack", {"--level", "1:160"}, [](const Options& o) { EXPECT_EQ(o.level->level, 160); }},
        GoodCase{"FreezeMode", {"--game-mode", "2"}, [](const Options& o) { EXPECT_EQ(*o.gameMode, 2); }},
        GoodCase{"ClassicMode", {"--game-mode", "0"}, [](const Options& o) { EXPECT_EQ(*o.gameMode, 0); }},
        GoodCase{"LightGame", {"--game", "light"}, [](const Options& o) { EXPECT_EQ(o.game, GameKind::Light); }},
        GoodCase{"LineGameByEitherName", {"--game", "light", "--game=line"},
                 [](const Options& o) { EXPECT_EQ(o.game, GameKind::Lines); }},
        GoodCase{"LinesByDefault", {"--offscreen"}, [](const Options& o) { EXPECT_EQ(o.game, GameKind::Lines); }},
        GoodCase{"HexagonMode", {"--game-mode", "10"}, [](const Options& o) { EXPECT_EQ(*o.gameMode, 10); }},
        GoodCase{"HexaFreezeMode", {"--game-mode", "11"}, [](const Options& o) { EXPECT_EQ(*o.gameMode, 11); }},
        GoodCase{"SyncUrl", {"--sync-url", "https://example.test/v"},
                 [](const Options& o) { EXPECT_EQ(*o.syncUrl, "https://example.test/v"); }},
        GoodCase{"GameDefault", {}, [](const Options& o) { EXPECT_EQ(o.game, GameKind::Lines); }},
        GoodCase{"GameSudoku", {"--game", "sudoku"}, [](const Options& o) { EXPECT_EQ(o.game, GameKind::Sudoku); }},
        GoodCase{"DailyOnALeapDay", {"--daily", "2028-02-29", "--today=2028-03-01"},
                 [](const Options& o) {
                   // The extra parentheses keep the commas inside the braces from splitting the
                   // macro's arguments. 2028 is a leap year, so 29 February is accepted; the same
                   // day in 2027 is refused below.
                   EXPECT_EQ(*o.daily, (Corvane::Daily::Date{2028, 2, 29}));
                   EXPECT_EQ(*o.today, (Corvane::Daily::Date{2028, 3, 1}));
                 }},
        GoodCase{"PuzzleReadAloud", {"--puzzle", "b-10x13-7qk3f"},
                 [](const Options& o) {
                   // Guards the dereference on the next line. An ASSERT returns only from this
                   // lambda, which must therefore return void.
                   ASSERT_TRUE(o.puzzle);
                   // Codes are read in either letter case but written in one form: letters in
                   // capitals, with the x between the sizes left small.
                   EXPECT_EQ(Corvane::Daily::WriteCode(*o.puzzle), "B-10x13-7QK3F");
                 }},
        GoodCase{"LastWins", {"--frames", "3", "--frames", "9"}, [](const Options& o) { EXPECT_EQ(*o.frames, 9); }}),
    [](const auto& param) { return std::string(param.param.name); });

struct BadCase {
  std::vector<std::string> args;
  const char* named;  // the message must name this
};

// The rows carry no names, so GoogleTest numbers them from 0; a row put in the middle shifts the
// numbers of those after it.
class BadOptions : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadOptions, FailWithCodeTwoNamingTheOption) {
  ParsedCommandLine parsed = ParseOptions(GetParam().args);
  EXPECT_EQ(parsed.outcome, Outcome::Error);
  EXPECT_EQ(parsed.ExitCode(), 2);
  EXPECT_NE(parsed.error.find(GetParam().named), std::string::npos) << parsed.error;
}

// Many rows sit one step outside a limit that the good table accepts, such as level 1:161 beside
// 1:160, so a changed limit needs both tables changed. "--data-dir --offscreen" pins that an
// option is not taken as the value of the one before it.
INSTANTIATE_TEST_SUITE_P(
    Table, BadOptions,
    ::testing::Values(BadCase{{"--fullscreen"}, "--fullscreen"}, BadCase{{"offscreen"}, "offscreen"},
                      BadCase{{"--seed"}, "--seed"}, BadCase{{"--seed", "-1"}, "--seed"},
                      BadCase{{"--seed", "12abc"}, "--seed"}, BadCase{{"--seed", "99999999999999999999"}, "--seed"},
                      BadCase{{"--size", "99x960"}, "--size"}, BadCase{{"--size", "540x8193"}, "--size"},
                      BadCase{{"--size", "540"}, "--size"}, BadCase{{"--size", "x960"}, "--size"},
                      BadCase{{"--size", "540x960x2"}, "--size"}, BadCase{{"--frames", "0"}, "--frames"},
                      BadCase{{"--frames", "ten"}, "--frames"}, BadCase{{"--data-dir", "--offscreen"}, "--data-dir"},
                      BadCase{{"--data-dir="}, "--data-dir"}, BadCase{{"--offscreen=1"}, "--offscreen"},
                      BadCase{{"--level", "0:1"}, "--level"}, BadCase{{"--level", "16:1"}, "--level"},
                      BadCase{{"--level", "3:0"}, "--level"}, BadCase{{"--level", "3"}, "--level"},
                      BadCase{{"--level", "1:161"}, "--level"}, BadCase{{"--level", "1:2147483647"}, "--level"},
                      BadCase{{"--game-mode", "3"}, "--game-mode"}, BadCase{{"--game-mode", "12"}, "--game-mode"}, BadCase{{"--game-mode", "1.0"}, "--game-mode"},
                      BadCase{{"--game", "chess"}, "--game"}, BadCase{{"--game", "Light"}, "--game"}, BadCase{{"--game", "Sudoku"}, "--game"},
                      BadCase{{"--game"}, "--game"},
                      BadCase{{"--sync-url", "file:///etc/passwd"}, "--sync-url"},
                      BadCase{{"--sync-url", "https://a b"}, "--sync-url"},
                      BadCase{{"--daily", "2027-02-29"}, "--daily"}, BadCase{{"--daily", "2027-1-3"}, "--daily"},
                      BadCase{{"--daily"}, "--daily"}, BadCase{{"--today", "1999-12-31"}, "--today"},
                      BadCase{{"--puzzle", "B-10x13"}, "--puzzle"}, BadCase{{"--puzzle", "B-99x13-7QK3F"}, "--puzzle"},
                      BadCase{{"--puzzle", "Z-10x13-7QK3F"}, "--puzzle"}));

TEST(HelpOption, StopsParsingAndExitsZero) {
  // The unknown option after --help would be an error if it were read, so a Help outcome proves
  // that parsing stopped.
  ParsedCommandLine parsed = ParseOptions({"--help", "--bogus"});
  EXPECT_EQ(parsed.outcome, Outcome::Help);
  EXPECT_EQ(parsed.ExitCode(), 0);
  std::string usage = UsageText("tangle-span");
  for (const char* name : {"--data-dir", "--resources", "--seed", "--size", "--offscreen", "--script", "--frames",
                           "--verbose", "--level", "--game-mode", "--sync-url", "--log-console", "--game", "--daily",
                           "--puzzle", "--today", "--help"})
    EXPECT_NE(usage.find(name), std::string::npos) << name;
  // The opening line names every game the program carries.
  const std::string opening = usage.substr(0, usage.find("Options:"));
  // Searches only the text before "Options:", so a game named just in the list of options does not
  // count.
  for (const char* game : {"line puzzle", "rotate-to-light", "Sudoku"})
    EXPECT_NE(opening.find(game), std::string::npos) << game;
}

// Arguments are judged from left to right: the same two in the opposite order give Help above.
TEST(HelpOption, AfterABadOptionTheErrorWins) {
  EXPECT_EQ(ParseOptions({"--bogus", "--help"}).outcome, Outcome::Error);
}

}  // namespace
}  // namespace app
