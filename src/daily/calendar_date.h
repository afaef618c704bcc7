// A calendar date with whole-number arithmetic only (the proleptic Gregorian calendar),
// so every machine and the browser agree on a date's day number and weekday.
#pragma once

#include <optional>
#include <string>

namespace Corvane::Daily {

struct Date {
  int year = 2027;
  int month = 1;  // 1 to 12
  int day = 1;    // 1 to the month's length
  bool operator==(const Date&) const = default;
  auto operator<=>(const Date&) const = default;
};

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);

// "YYYY-MM-DD" with a real date of the years 2000 to 9999; nothing for any other text.
std::optional<Date> ParseDate(const std::string& text);
std::string DateText(const Date& date);

// Days since 1970-01-01 (negative before it), and back.
long long DayNumber(const Date& date);
Date DateOfDayNumber(long long days);

// 0 Monday ... 6 Sunday.
int Weekday(const Date& date);

}  // namespace Corvane::Daily
