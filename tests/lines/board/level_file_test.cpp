/*
 * Checks that level text is either read into lines and a bridge or refused with a reason, and that
 * written text reads back to the same board. Fixture files cover the ordinary accepted and refused
 * levels, while texts built in the code cover oversized, repeated, control-byte and broken input.
 * Every read is for a board of 4 columns and 5 rows, so the expected counts and limits follow from
 * its 20 cells. Refusals are matched on part of the reason, which ties these tests to the reader's
 * wording.
 */
#include "lines/level/level_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace Corvane::Pipeway {
namespace {

constexpr int kClassic = 0, kBridge = 1, kFreeze = 2;

// A file that cannot be opened gives an empty string, not an error, so a caller has to check for
// that. The final newline of the file is kept.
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

// GoogleTest finds this by its name and signature and prints the file name for a failing case
// instead of the raw bytes of the struct.
void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.file; }

class LevelFileCase : public ::testing::TestWithParam<LevelCase> {};

TEST_P(LevelFileCase, LoadsOrIsRefusedWithAReason) {
  const LevelCase& c = GetParam();
  std::string text = Fixture(c.file);
  // Without this, a missing file would pass as a refused level and fail only on the reason, hiding
  // the real cause.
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

// No name generator is given, so cases are numbered by position. File names alone would not be
// unique: bridge_ok and classic_ok are each read in two modes.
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
  // 4 x 5 gives 20 cells, and the bridge is listed by both lines that cross it, so a full board
  // has 21 entries.
  EXPECT_EQ(level->cellEntries, 21);
  EXPECT_EQ(level->lines.keys(), (std::vector<int>{0, 1, 2, 3, 4}));
  // The cells keep the order of the text, here from column 3 back to column 0, and are not sorted.
  EXPECT_EQ(level->lines.at(1), (std::vector<GridPos>{{3, 0}, {2, 0}, {1, 0}, {0, 0}}));
}

TEST(LevelFile, FreezeLevelLeavesUnlistedCellsOut) {
  auto level = ReadLevelText(Fixture("freeze_ok"), kFreeze, 4, 5, nullptr);
  ASSERT_TRUE(level);
  // 14 of the 20 cells are listed, so 6 belong to no line. In this mode that is accepted and not
  // taken as a wrong count.
  EXPECT_EQ(level->cellEntries, 14);
  EXPECT_EQ(level->bridge, GridPos::Null());
}

TEST(LevelFile, WrittenTextReadsBackToTheSameBoard) {
  auto level = ReadLevelText(Fixture("bridge_ok"), kBridge, 4, 5, nullptr);
  ASSERT_TRUE(level);
  std::string written = WriteLevelText(level->lines, level->bridge, kBridge);
  // The writer adds no final newline but the fixture file ends in one, hence the added character.
  EXPECT_EQ(written + "\n", Fixture("bridge_ok"));  // compact, "lines" before "bridge"
  auto again = ReadLevelText(written, kBridge, 4, 5, nullptr);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->lines, level->lines);
  EXPECT_EQ(again->bridge, level->bridge);
}

// The writer leaves out the wrapper when the bridge is null, even in Bridge mode, so the result
// equals a Classic text. The Bridge reader insists on a "bridge" member and refuses it, so such a
// board does not survive a write and a read.
TEST(LevelFile, BridgeBoardWithoutBridgeIsWrittenBareAndNotReadBack) {
  auto level = ReadLevelText(Fixture("classic_ok"), kClassic, 4, 5, nullptr);
  ASSERT_TRUE(level);
  std::string written = WriteLevelText(level->lines, GridPos::Null(), kBridge);
  EXPECT_EQ(written + "\n", Fixture("classic_ok"));
  EXPECT_FALSE(ReadLevelText(written, kBridge, 4, 5, nullptr));
}

// Texts built to be slow to read are refused before they are read whole: one over the
// size of a level file, and objects with far more members than the board has cells
// (each member of a line object is a line of two cells or more).
std::string ManyKeys(int count, bool quoted) {
  // Quoted keys carry a backslash before each quote so that the object can sit inside the "lines"
  // string: a count of 2 gives {"0":[],"1":[]} plain, and the same with escaped quotes otherwise.
  const std::string q = quoted ? "\\\"" : "\"";
  std::string text = "{";
  for (int key = 0; key < count; ++key) text += (key ? "," : "") + q + std::to_string(key) + q + ":[]";
  return text + "}";
}

TEST(LevelFile, TextsTooLargeForTheBoardAreRefused) {
  struct Case {
    const char* name;
    std::string text;
    int mode;
    const char* refusal;
  };
  // The first text is 1048576 spaces plus 8 other characters, just over the limit. The limit of 20
  // members is the cell count of the board. In the last text, replacing 3 characters from index 1
  // turns the first key "0" into "5", which then clashes with the later "5"; its 12 members stay
  // under 20, so the repeat is what gets reported.
  const Case cases[] = {
      {"over a level file's size", "{\"0\":[" + std::string(1024 * 1024, ' ') + "]}", kClassic,
       "more than the 1048576 a level may have"},
      {"60,000 lines", ManyKeys(60000, false), kClassic, "more than 20 members"},
      {"60,000 lines inside the bridge text", "{\"lines\":\"" + ManyKeys(60000, true) + "\",\"bridge\":\"2-2\"}",
       kBridge, "more than 20 members"},
      {"a key given twice among many", ManyKeys(12, false).replace(1, 3, "\"5\""), kClassic, "\"5\" is given twice"},
  };
  for (const Case& c : cases) {
    std::string reason;
    EXPECT_FALSE(ReadLevelText(c.text, c.mode, 4, 5, &reason)) << c.name;
    EXPECT_NE(reason.find(c.refusal), std::string::npos) << c.name << ": " << reason;
  }
}

// A refusal quotes the text; control bytes in it are escaped for the log.
TEST(LevelFile, RefusalEscapesControlBytes) {
  std::string reason;
  // The doubled backslash leaves a JSON escape in the text, which the parser turns into a real
  // escape byte. The reason must then show it as the four characters \x1b.
  EXPECT_FALSE(ReadLevelText("{\"0\":[\"\\u001b[2J-0\",\"0-0\"]}", kClassic, 4, 5, &reason));
  EXPECT_NE(reason.find("cell \"\\x1b[2J-0\""), std::string::npos) << reason;
  EXPECT_EQ(reason.find('\x1b'), std::string::npos);
}

TEST(LevelFile, NeverThrowsOnBrokenText) {
  const char* texts[] = {"",
                         "{",
                         "null",
                         "{\"lines\":\"{\\\"0\\\":5}\",\"bridge\":\"1-1\"}",
                         "{\"lines\":\"[]\",\"bridge\":\"1-1\"}",
                         "{\"lines\":\"{}\",\"bridge\":7}",
                         "{\"0\":[1,2]}",
                         "{\"0\":[\"99999999-1\",\"0-0\"]}",
                         "{\"0\":[\"-\",\"0-0\"]}",
                         "{\"\":[\"0-0\"]}",
                         "{\"0\":[\"0-0\",\"0-1\"],\"0\":[\"0-0\"]}",
                         "{\"0\":[\"\xff\xfe\"]}"};
  // Each text is read in both modes because they reach different code: a text without "lines" is a
  // bad wrapper to the Bridge reader, while the Classic reader goes on to its keys and cells.
  for (const char* text : texts) {
    std::string reason;
    EXPECT_NO_THROW(EXPECT_FALSE(ReadLevelText(text, kBridge, 4, 5, &reason)) << text) << text;
    // Checked here, before the Classic read is handed the same string, so the reason is surely the
    // one from the Bridge read.
    EXPECT_FALSE(reason.empty()) << text;
    EXPECT_NO_THROW(EXPECT_FALSE(ReadLevelText(text, kClassic, 4, 5, &reason)) << text) << text;
  }
}

}  // namespace
}  // namespace Corvane::Pipeway
