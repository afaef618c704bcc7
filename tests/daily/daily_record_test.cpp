// The stored daily results: they only improve, a damaged text keeps its readable days,
// and the streaks and best times read from them.
#include <gtest/gtest.h>

#include "daily/daily_record.h"

namespace Corvane::Daily {
namespace {

TEST(DailyRecord, AResultOnlyImproves) {
  const DailyResults stored = {{"2027-01-03", {95, 14, 1, false}}, {"2027-01-04", {60, 9, 0, true}}};
  const DailyResults other = {{"2027-01-03", {120, 12, 0, true}}, {"2027-01-05", {30, 5, 0, false}}};
  const DailyResults merged = Merge(stored, other);
  // The merge works field by field: 95 seconds come from one side, 12 moves, 0 hints and the
  // perfect mark from the other. The stored result can therefore be a mix that no single game had.
  EXPECT_EQ(merged.at("2027-01-03"), (DayResult{95, 12, 0, true}));
  EXPECT_EQ(merged.at("2027-01-04"), (DayResult{60, 9, 0, true}));
  EXPECT_EQ(merged.at("2027-01-05"), (DayResult{30, 5, 0, false}));
  // The order of the two sides must not matter.
  EXPECT_EQ(Merge(other, stored), merged);
  EXPECT_EQ(ReadDailyResults(WriteDailyResults(merged)), merged);
}

TEST(DailyRecord, ADamagedTextKeepsItsReadableDays) {
  struct Case {
    const char* text;
    std::size_t kept;
    int dropped;
  };
  // A bad date, a field of the wrong type or a negative number costs that day alone. A text that
  // is cut off or is not an object counts as one drop, while an empty text counts as none.
  const Case cases[] = {
      {R"({"2027-01-03":{"seconds":95,"moves":14,"hints":0,"perfect":true}})", 1, 0},
      {R"({"2027-01-03":{"seconds":95,"moves":14,"hints":0,"perfect":true},"2027-02-30":{"seconds":1,"moves":1,"hints":0,"perfect":true}})", 1, 1},
      {R"({"2027-01-03":{"seconds":"95","moves":14,"hints":0,"perfect":true},"2027-01-04":{"seconds":5,"moves":4,"hints":0,"perfect":false}})", 1, 1},
      {R"({"2027-01-03":{"seconds":-1,"moves":14,"hints":0,"perfect":true}})", 0, 1},
      {R"({"2027-01-03":[1,2,3]})", 0, 1},
      {R"([1,2])", 0, 1},
      {R"({"2027-01-03":{"seconds":95)", 0, 1},
      {"", 0, 0},
  };
  for (const Case& c : cases) {
    // Starting at -1, which no case expects, shows up a reader that leaves the count unset.
    int dropped = -1;
    EXPECT_EQ(ReadDailyResults(c.text, &dropped).size(), c.kept) << c.text;
    EXPECT_EQ(dropped, c.dropped) << c.text;
  }
  EXPECT_TRUE(ReadDailyResults(std::string(2 << 20, ' ')).empty());
  // Years of days are one object with many members: all of them are read.
  DailyResults years;
  // Three years with one leap day make 365 + 366 + 365 = 1096 members.
  for (long long day = DayNumber({2027, 1, 1}); day < DayNumber({2030, 1, 1}); ++day)
    years[DateText(DateOfDayNumber(day))] = {60, 10, 0, true};
  EXPECT_EQ(ReadDailyResults(WriteDailyResults(years)).size(), years.size());
}

TEST(DailyRecord, StreaksAndBestTimes) {
  DailyResults results;
  // The missing 2026-12-31 splits the days into a run of three and a run of two.
  for (const char* date : {"2026-12-28", "2026-12-29", "2026-12-30", "2027-01-01", "2027-01-02"})
    results[date] = {100, 10, 0, false};
  results["2026-12-28"].seconds = 40;  // a Monday
  EXPECT_EQ(CurrentStreak(results, {2027, 1, 2}), 2);  // today solved
  EXPECT_EQ(CurrentStreak(results, {2027, 1, 3}), 2);  // today still open
  EXPECT_EQ(CurrentStreak(results, {2027, 1, 4}), 0);  // yesterday missed
  EXPECT_EQ(BestStreak(results), 3);
  // Weekday 0 is Monday, and 2026-12-28 is the only one here. No Sunday was played, so weekday 6
  // has no time at all instead of a zero.
  EXPECT_EQ(BestTime(results, 0), 40);
  EXPECT_FALSE(BestTime(results, 6).has_value());
  EXPECT_EQ(DailyKey(1), "DAILY_KEY_1");
}

}  // namespace
}  // namespace Corvane::Daily
