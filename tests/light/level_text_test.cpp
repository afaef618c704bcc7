/*
 * Reads level texts into cell records for a 2 x 1 board and writes them back. A cell is five
 * numbers joined by hyphens: column, row, type, rotation and target. In the type, the tens give
 * the role, 2 for a power plant and 1 for a house, and the units give the shape.
 */
#include <gtest/gtest.h>

#include "light/level_text.h"

namespace Corvane::Gridlamp {
namespace {

// A 2 x 1 board: a power plant and a house facing it.
const std::string kGood = R"(["0-0-20-1-1","1-0-10-2-3"])";

TEST(LightLevelText, ReadsAWholeBoardAndWritesItBack) {
  auto cells = ReadLevelText(kGood, 2, 1);
  ASSERT_TRUE(cells);
  ASSERT_EQ(cells->size(), 2u);
  EXPECT_EQ((*cells)[1], (CellRecord{1, 0, 10, 2, 3}));
  EXPECT_EQ(LevelText({CellText((*cells)[0]), CellText((*cells)[1])}), kGood);
}

// The third cell has column 2 on a board whose columns are 0 and 1. It is passed over, and the
// other two still fill the board.
TEST(LightLevelText, SkipsCellsOfALargerBoard) {
  EXPECT_TRUE(ReadLevelText(R"(["0-0-20-1-1","1-0-10-2-3","2-0-10-2-3"])", 2, 1));
}

TEST(LightLevelText, RefusesWhatWouldBreakTheBoard) {
  struct Case {
    const char* text;
    const char* why;
  } cases[] = {
      {R"({"a":1})", "not an array"},
      {"not json", "not JSON"},
      {R"(["0-0-20-4-1","1-0-10-2-3"])", "rotation 4"},
      {R"(["0-0-20-1-1","1-0-10-2-4"])", "target 4"},
      {R"(["0-0-20--1-1","1-0-10-2-3"])", "rotation -1"},
      {R"(["0-0-20-1-1","1-0-14-2-3"])", "a shape with no piece"},
      {R"(["0-0-20-1-1","1-0-35-2-3"])", "a role that does not exist"},
      {R"(["0-0-20-1-1"])", "a cell missing"},
      {R"(["0-0-20-1-1","0-0-10-2-3"])", "a cell twice, another missing"},
      {R"(["0-0-20-1-1","1-0-20-2-3"])", "two power plants"},
      {R"(["0-0-10-1-1","1-0-10-2-3"])", "no power plant"},
      {R"(["0-0-20-1","1-0-10-2-3"])", "four numbers"},
      {R"(["0-0-20-1-1-","1-0-10-2-3"])", "a trailing hyphen"},
      {R"(["0-0-x-1-1","1-0-10-2-3"])", "a part that is no number"},
      {R"([7,"1-0-10-2-3"])", "an entry that is no text"},
  };
  for (const Case& c : cases) {
    // Made anew for each case, so a reason left by an earlier refusal can't satisfy the check.
    std::string reason;
    EXPECT_FALSE(ReadLevelText(c.text, 2, 1, &reason)) << c.why;
    EXPECT_FALSE(reason.empty()) << c.why;
  }
}

}  // namespace
}  // namespace Corvane::Gridlamp
