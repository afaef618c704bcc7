// The hex level reader refuses every text that would make a board no one can solve.
#include <gtest/gtest.h>

#include "lines/level/level_file.h"
#include "state/game_mode.h"

namespace Corvane::Pipeway {
namespace {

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
}

TEST(HexLevelFile, RefusesBoardsThatCannotBeSolved) {
  struct Case {
    const char* name;
    const char* text;
    int mode;
  };
  const Case cases[] = {
      // 18 of the 19 cells: the last line lost a cell.
      {"18 of 19 cells", R"({"0":["0-0","1-0","2-0"],"1":["0-1","1-1","2-1","3-1"],"2":["0-2","1-2","2-2","3-2","4-2"],)"
                         R"("3":["1-3","2-3","3-3","4-3"],"4":["2-4","3-4"]})", kHexagon},
      {"a line of one cell", R"({"0":["0-0"],"1":["1-0","2-0"]})", kHexaFreeze},
      {"a line of no cells", R"({"0":[],"1":["1-0","2-0"]})", kHexaFreeze},
      {"keys out of order", R"({"1":["0-0","1-0"],"0":["0-1","1-1"]})", kHexaFreeze},
      {"a key that is no number", R"({"a":["0-0","1-0"]})", kHexaFreeze},
      {"a jump", R"({"0":["0-0","2-0"]})", kHexaFreeze},
      {"a step that is no hex direction", R"({"0":["0-0","1-1","0-2"]})", kHexaFreeze},
      {"a cell listed twice", R"({"0":["0-0","1-0","2-0"],"1":["2-1","2-0"]})", kHexaFreeze},
      {"a cell off the hexagon", R"({"0":["2-0","3-0"]})", kHexaFreeze},
      {"not an object", R"(["0-0","1-0"])", kHexaFreeze},
      {"no lines", R"({})", kHexaFreeze},
  };
  for (const Case& c : cases) {
    std::string reason;
    EXPECT_FALSE(ReadLevelText(c.text, c.mode, 5, 5, &reason)) << c.name;
    EXPECT_FALSE(reason.empty()) << c.name;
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

}  // namespace
}  // namespace Corvane::Pipeway
