/*
 * Checks the text helpers: Format, which puts arguments into numbered placeholders and leaves
 * malformed ones alone, and GroupedNumber, which puts commas between thousands.
 */
#include "state/format.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>

namespace Corvane {
namespace {

TEST(FormatTest, ReplacesPlaceholdersByTheirArguments) {
  EXPECT_EQ(Format("MAP_{0}_{1}_DATA", 1, 3), "MAP_1_3_DATA");
  EXPECT_EQ(Format("MAP_LEVEL_KEY_{0}_{1}_{2}", 1, std::string("15"), 0), "MAP_LEVEL_KEY_1_15_0");
  EXPECT_EQ(Format("REPORT_KEY_{0}", -1), "REPORT_KEY_-1");
  EXPECT_EQ(Format("{1}-{0}-{1}", 7, 8), "8-7-8");
  // Whole floats print without a fraction, so cell coordinates can be used in keys.
  EXPECT_EQ(Format("{0}-{1}", 3.0f, 12.0f), "3-12");
  EXPECT_EQ(Format("{0}", 2.5f), "2.5");
  EXPECT_EQ(Format("{0} {1}", true, false), "True False");
  EXPECT_EQ(Format("{0}", "text"), "text");
  EXPECT_EQ(Format("{10}", 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10), "10");
  EXPECT_EQ(Format("SOUND_STATE_KEY"), "SOUND_STATE_KEY");
}

TEST(FormatTest, LeavesWhatIsNotAPlaceholder) {
  // Two arguments have the indexes 0 and 1, so index 2 stays as written.
  EXPECT_EQ(Format("{2}", 1, 2), "{2}");
  EXPECT_EQ(Format("{x}{}{", 1), "{x}{}{");
  EXPECT_EQ(Format("{-1}", 1), "{-1}");
  EXPECT_EQ(Format("}{0", 1), "}{0");
  EXPECT_EQ(Format("{{0}}", 5), "{0}");
  // The outer doubled braces become single ones, and the innermost {0} is still replaced.
  EXPECT_EQ(Format("{{{0}}}", 5), "{5}");
}

}  // namespace
}  // namespace Corvane

TEST(GroupedNumberTest, GroupsThousandsWithCommas) {
  // The smallest long long has no positive counterpart, so negating it before grouping would
  // overflow.
  const std::pair<long long, const char*> cases[] = {
      {0, "0"}, {999, "999"}, {1000, "1,000"}, {1234567, "1,234,567"}, {-1234, "-1,234"},
      {std::numeric_limits<long long>::min(), "-9,223,372,036,854,775,808"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(Corvane::GroupedNumber(value), text) << value;
}
