// The level reader and writer on shipped-style texts of both shapes: what loads, and
// which rule refuses what does not.
#include "lines/level/level_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "state/game_mode.h"

namespace Corvane::Pipeway {
namespace {

constexpr int kClassic = 0, kBridge = 1, kFreeze = 2;

std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(TANGLE_TEST_FIXTURES) + "/board_square/levels/" + name);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct LevelCase {
  const char* file;
  int mode;
  const char* refusal;  // nullptr: the level loads; else a part of the refusal reason
};

void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.file; }

class LevelFileCase : public ::testing::TestWithParam<LevelCase> {};

TEST_P(LevelFileCase, LoadsOrIsRefusedWithAReason) {
  const LevelCase& c = GetParam();
  std::string text = Fixture(c.file);
  ASSERT_FALSE(text.empty()) << "missing fixture";
  std::string reason;
  auto level = ReadLevelText(text, c.mode, 4, 5, &reason);
  if (!c.refusal) {
    EXPECT_TRUE(level.has_value()) << reason;
  } else {
    EXPECT_FALSE(level.has_value());
    EXPECT_NE(reason.find(c.refusal), std::string::npos) << reason;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, LevelFileCase,
    ::testing::Values(
        LevelCase{"bridge_ok", kBridge, nullptr}, LevelCase{"classic_ok", kClassic, nullptr},
        LevelCase{"freeze_ok", kFreeze, nullptr},
        // Cell count wrong: one entry fewer, or the bridge text read as a Classic level.
        LevelCase{"bridge_count_fewer", kBridge, "cell entries"},
        LevelCase{"bridge_ok", kClassic, "line key \"lines\" where 0 was due"},
        LevelCase{"classic_ok", kBridge, "no \"bridge\" member"},
        LevelCase{"bridge_member_missing", kBridge, "no \"bridge\" member"},
        LevelCase{"bridge_lines_not_text", kBridge, "no \"lines\" text"},
        LevelCase{"bridge_position_bad", kBridge, "not column-row"},
        // The count fits, but the lines cannot be a solution.
        LevelCase{"bridge_twice_and_missing", kBridge, "listed twice"},
        LevelCase{"bridge_not_chain", kBridge, "jumps from 1-3 to 2-4"},
        LevelCase{"bridge_short_line", kBridge, "fewer than 2 cells"},
        LevelCase{"bridge_keys_out_of_order", kBridge, "line key \"1\" where 0 was due"},
        LevelCase{"bridge_key_repeated", kBridge, "given twice"},
        LevelCase{"bridge_end_point", kBridge, "is an end point"},
        LevelCase{"bridge_turns", kBridge, "does not cross the bridge straight"},
        LevelCase{"bridge_elsewhere", kBridge, "cell 2-2 is listed twice"},
        // Positions that are not whole numbers on the board.
        LevelCase{"bridge_outside", kBridge, "outside the board"},
        LevelCase{"bridge_not_whole", kBridge, "not column-row"},
        LevelCase{"bridge_signed", kBridge, "not column-row"},
        // Text that is not a line object at all.
        LevelCase{"not_json", kBridge, "unreadable JSON"}, LevelCase{"array_top", kClassic, "not a JSON object"},
        LevelCase{"classic_member_not_list", kClassic, "not a list"},
        LevelCase{"freeze_twice", kFreeze, "listed twice"}));

TEST(LevelFile, BridgeLevelGivesLinesInOrderAndTheBridge) {
  auto level = ReadLevelText(Fixture("bridge_ok"), kBridge, 4, 5, nullptr);
  ASSERT_TRUE(level);
  EXPECT_EQ(level->bridge, (GridPos{2, 2}));
  EXPECT_EQ(level->cellEntries, 21);
  EXPECT_EQ(level->lines.keys(), (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(level->lines.at(1), (std::vector<GridPos>{{3, 0}, {2, 0}, {1, 0}, {0, 0}}));
}

TEST(LevelFile, FreezeLevelLeavesUnlistedCellsOut) {
  auto level = ReadLevelText(Fixture("freeze_ok"), kFreeze, 4, 5, nullptr);
  ASSERT_TRUE(level);
  EXPECT_EQ(level->cellEntries, 14);
  EXPECT_EQ(level->bridge, GridPos::Null());
}

TEST(LevelFile, WrittenTextReadsBackToTheSameBoard) {
  auto level = ReadLevelText(Fixture("bridge_ok"), kBridge, 4, 5, nullptr);
  ASSERT_TRUE(level);
  std::string written = WriteLevelText(level->lines, level->bridge, kBridge);
  EXPECT_EQ(written + "\n", Fixture("bridge_ok"));  // compact, "lines" before "bridge"
  auto again = ReadLevelText(written, kBridge, 4, 5, nullptr);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->lines, level->lines);
  EXPECT_EQ(again->bridge, level->bridge);
}

TEST(LevelFile, BridgeBoardWithoutBridgeIsWrittenBareAndNotReadBack) {
  auto level = ReadLevelText(Fixture("classic_ok"), kClassic, 4, 5, nullptr);
  ASSERT_TRUE(level);
  std::string written = WriteLevelText(level->lines, GridPos::Null(), kBridge);
  EXPECT_EQ(written + "\n", Fixture("classic_ok"));
  EXPECT_FALSE(ReadLevelText(written, kBridge, 4, 5, nullptr));
}

// A 5 x 5 Hexagon level: one straight line per y.
const char* kFiveByFive =
    R"({"0":["0-0","1-0","2-0"],"1":["0-1","1-1","2-1","3-1"],"2":["0-2","1-2","2-2","3-2","4-2"],)"
    R"("3":["1-3","2-3","3-3","4-3"],"4":["2-4","3-4","4-4"]})";

constexpr int kHexagon = ModeNumber(GameMode::Hexagon);
constexpr int kHexaFreeze = ModeNumber(GameMode::HexaFreeze);

TEST(HexLevelFile, ReadsAWholeBoard) {
  std::string reason;
  auto level = ReadLevelText(kFiveByFive, kHexagon, 5, 5, &reason);
  ASSERT_TRUE(level) << reason;
  EXPECT_EQ(level->lines.size(), 5u);
  EXPECT_EQ(level->cellEntries, 19);
  EXPECT_EQ(level->bridge, GridPos::Null());
  EXPECT_EQ(WriteLevelText(level->lines, level->bridge, kHexagon), kFiveByFive);  // compact, keys in order
}

TEST(HexLevelFile, RefusesBoardsThatCannotBeSolved) {
  struct Case {
    const char* name;
    const char* text;
    int mode;
    const char* refusal;  // a part of the reason
  };
  const Case cases[] = {
      // 18 of the 19 cells: the last line lost a cell.
      {"18 of 19 cells", R"({"0":["0-0","1-0","2-0"],"1":["0-1","1-1","2-1","3-1"],"2":["0-2","1-2","2-2","3-2","4-2"],)"
                         R"("3":["1-3","2-3","3-3","4-3"],"4":["2-4","3-4"]})", kHexagon, "18 cell entries where 19"},
      {"a line of one cell", R"({"0":["0-0"],"1":["1-0","2-0"]})", kHexaFreeze, "line 0 has fewer than 2 cells"},
      {"a line of no cells", R"({"0":[],"1":["1-0","2-0"]})", kHexaFreeze, "line 0 has fewer than 2 cells"},
      {"keys out of order", R"({"1":["0-0","1-0"],"0":["0-1","1-1"]})", kHexaFreeze, "line key \"1\" where 0"},
      {"a key that is no number", R"({"a":["0-0","1-0"]})", kHexaFreeze, "line key \"a\" where 0"},
      {"a jump", R"({"0":["0-0","2-0"]})", kHexaFreeze, "jumps from 0-0 to 2-0"},
      {"a step that is no hex direction", R"({"0":["0-0","1-1","0-2"]})", kHexaFreeze, "jumps from 1-1 to 0-2"},
      {"a cell listed twice", R"({"0":["0-0","1-0","2-0"],"1":["2-1","2-0"]})", kHexaFreeze, "cell 2-0 is listed twice"},
      {"a cell off the hexagon", R"({"0":["2-0","3-0"]})", kHexaFreeze, "cell \"3-0\" lies outside the board"},
      {"not an object", R"(["0-0","1-0"])", kHexaFreeze, "not a JSON object"},
      {"no lines", R"({})", kHexaFreeze, "no lines"},
  };
  for (const Case& c : cases) {
    std::string reason;
    EXPECT_FALSE(ReadLevelText(c.text, c.mode, 5, 5, &reason)) << c.name;
    EXPECT_FALSE(reason.empty()) << c.name;
    EXPECT_NE(reason.find(c.refusal), std::string::npos) << c.name << ": " << reason;
  }
}

TEST(HexLevelFile, AHexaFreezeFileOfSixteenCellsLeavesThreeToFreeze) {
  // The straight board without the first cell of y 0, 1 and 3.
  const char* text =
      R"({"0":["1-0","2-0"],"1":["1-1","2-1","3-1"],"2":["0-2","1-2","2-2","3-2","4-2"],)"
      R"("3":["2-3","3-3","4-3"],"4":["2-4","3-4","4-4"]})";
  std::string reason;
  auto level = ReadLevelText(text, kHexaFreeze, 5, 5, &reason);
  ASSERT_TRUE(level) << reason;
  EXPECT_EQ(level->cellEntries, 16);
  // The same text is not a whole Hexagon board.
  EXPECT_FALSE(ReadLevelText(text, kHexagon, 5, 5, nullptr));
}

// Which cells exist and which follow each other is the board's: the same line object
// reads on one shape and not on the other. On 4 x 5 squares and the 5 x 5 hexagon,
// where unlisted cells freeze.
TEST(LevelFileShapes, CellsAndNeighboursComeFromTheBoard) {
  struct Case {
    const char* text;
    bool onSquares;
    bool onHexagon;
  };
  const Case cases[] = {
      {R"({"0":["1-1","2-1","2-2"]})", true, true},   // a step across, then one down
      {R"({"0":["1-1","2-2"]})", false, true},        // (1, 1) is a hex step only
      {R"({"0":["2-2","1-1"]})", false, true},        // and so is (-1, -1)
      {R"({"0":["2-1","1-2"]})", false, false},       // (-1, 1) is a step on neither
      {R"({"0":["3-0","3-1"]})", true, false},        // 3-0 is cut off the hexagon
      {R"({"0":["3-4","4-4"]})", false, true},        // column 4 is past the squares
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadLevelText(c.text, kFreeze, 4, 5, nullptr).has_value(), c.onSquares) << c.text;
    EXPECT_EQ(ReadLevelText(c.text, kHexaFreeze, 5, 5, nullptr).has_value(), c.onHexagon) << c.text;
  }
}

}  // namespace
}  // namespace Corvane::Pipeway
