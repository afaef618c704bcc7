/*
 * Checks the time texts: ToTime for a number of seconds, ToTimestampText and its parsers for
 * stored times, and TimeDifference for the interval from a stored text to a given now.
 * TryParseTimestamp reports bad text as empty, while ParseTimestamp turns it into Earliest, and
 * TimeDifference likewise treats it as very old.
 */
#include "state/time_utils.h"

#include <gtest/gtest.h>

#include <chrono>

namespace Corvane {
namespace {

using namespace std::chrono;

struct ToTimeCase {
  int seconds;
  const char* text;
};

class ToTimeTest : public ::testing::TestWithParam<ToTimeCase> {};

TEST_P(ToTimeTest, ShowsHoursOnlyWhenThereAreAny) {
  EXPECT_EQ(TimeUtils::ToTime(GetParam().seconds), GetParam().text);
}

// ToTime works on what is left after whole days: 2147483647 is 24855 days and 11647 seconds, which
// is 3 hours, 14 minutes and 7 seconds. A negative value shows as zero.
INSTANTIATE_TEST_SUITE_P(Texts, ToTimeTest,
                         ::testing::Values(ToTimeCase{0, "00:00"}, ToTimeCase{59, "00:59"}, ToTimeCase{61, "01:01"},
                                           ToTimeCase{3599, "59:59"}, ToTimeCase{3600, "01:00:00"},
                                           ToTimeCase{86399, "23:59:59"},
                                           ToTimeCase{86400, "00:00"},       // whole days are dropped
                                           ToTimeCase{90000, "01:00:00"},    // 25 hours
                                           ToTimeCase{-5, "00:00"},          // a broken stored time
                                           ToTimeCase{2147483647, "03:14:07"}));

TEST(TimestampTest, WritesTheInvariantGeneralForm) {
  // The 750 ms are cut off, not rounded, so the second stays 09.
  auto t = sys_days{2024y / February / 29} + 7h + 5min + 9s + 750ms;
  EXPECT_EQ(TimeUtils::ToTimestampText(t), "02/29/2024 07:05:09");
  EXPECT_EQ(TimeUtils::ToTimestampText(sys_days{1999y / December / 31} + 23h + 59min + 59s), "12/31/1999 23:59:59");
}

TEST(TimestampTest, WrittenTextReadsBackToTheSameSecond) {
  // The text holds whole seconds, so without the floor the comparison would fail on the fraction.
  auto t = floor<seconds>(system_clock::now());
  EXPECT_EQ(TimeUtils::ParseTimestamp(TimeUtils::ToTimestampText(t)), t);
}

struct ParseCase {
  const char* text;
  bool valid;
};

class ParseTimestampTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseTimestampTest, AcceptsOnlyTheInvariantForm) {
  auto parsed = TimeUtils::TryParseTimestamp(GetParam().text);
  EXPECT_EQ(parsed.has_value(), GetParam().valid);
  if (!GetParam().valid) {
    EXPECT_EQ(TimeUtils::ParseTimestamp(GetParam().text), TimeUtils::Earliest());
  }
}

// Month, day and hour may have one digit or two but the month not three, the year needs four, and
// blanks around the text are allowed. The day must exist: February 29 is read for 2024 and refused
// for 2023.
INSTANTIATE_TEST_SUITE_P(Texts, ParseTimestampTest,
                         ::testing::Values(ParseCase{"03/10/2024 08:30:00", true}, ParseCase{"3/1/2024 8:30:00", true},
                                           ParseCase{" 03/10/2024 08:30:00 ", true},
                                           ParseCase{"02/29/2024 00:00:00", true}, ParseCase{"", false},
                                           ParseCase{"garbage", false},
                                           ParseCase{"10.03.2024 08:30:00", false},   // another locale
                                           ParseCase{"3/10/2024 8:30:00 AM", false},  // 12-hour clock
                                           ParseCase{"13/01/2024 08:30:00", false},   // day/month order
                                           ParseCase{"02/29/2023 08:30:00", false},   // no leap day
                                           ParseCase{"03/10/24 08:30:00", false},     // two-digit year
                                           ParseCase{"03/10/2024 24:00:00", false}, ParseCase{"03/10/2024 08:60:00", false},
                                           ParseCase{"03/10/2024", false}, ParseCase{"03/10/0000 08:30:00", false},
                                           ParseCase{"03/10/2024 08:30:00x", false},
                                           ParseCase{"003/10/2024 08:30:00", false}));

// Reading the text as local time would shift the result by the machine's offset from UTC.
TEST(TimestampTest, ParsedTimeIsUtc) {
  EXPECT_EQ(TimeUtils::ParseTimestamp("01/01/1970 00:00:01"), sys_seconds{1s});
}

TEST(TimeDifferenceTest, CountsFractionsOfASecond) {
  auto now = sys_days{2024y / March / 10} + 8h + 30min + 250ms;
  // From 08:00:00 to 08:30:00.25 is 1800.25 seconds.
  EXPECT_DOUBLE_EQ(TimeUtils::TimeDifference("03/10/2024 08:00:00", now).count(), 1800.25);
  // A time in the future gives a negative interval.
  EXPECT_DOUBLE_EQ(TimeUtils::TimeDifference("03/10/2024 09:00:00", now).count(), -1799.75);
}

TEST(TimeDifferenceTest, UnreadableTextIsFurtherBackThanAnyThreshold) {
  auto now = sys_days{2024y / March / 10};
  // The interval runs from the start of year 1 to March 10, 2024. The divisor uses 365.2425 days,
  // the mean Gregorian year, and the last 69 days make the .19.
  double seconds = TimeUtils::TimeDifference("not a time", now).count();
  // About 2023 years, computed without overflowing the clock's nanosecond range.
  EXPECT_NEAR(seconds / (365.2425 * 86400), 2023.19, 0.01);
}

}  // namespace
}  // namespace Corvane
