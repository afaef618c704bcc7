/*
 * Turns dates into text, day counts and weekdays with integer arithmetic alone. ParseDate lets
 * only real dates from 2000 on through, and Weekday works from DayNumber instead of a table of its
 * own. DayNumber and DateOfDayNumber undo each other, so the day shift and the March-based year
 * must change in both or in neither.
 */
#include "daily/calendar_date.h"

#include <cstdio>

namespace Corvane::Daily {

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

std::optional<Date> ParseDate(const std::string& text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  // A character that is no digit gives -1, which the range checks below refuse, so no separate
  // error path is needed.
  auto digits = [&](std::size_t from, std::size_t count) -> int {
    int value = 0;
    for (std::size_t i = from; i < from + count; ++i) {
      if (text[i] < '0' || text[i] > '9') return -1;
      value = value * 10 + (text[i] - '0');
    }
    return value;
  };
  const Date date{digits(0, 4), digits(5, 2), digits(8, 2)};
  if (date.year < 2000 || date.month < 1 || date.month > 12) return std::nullopt;
  if (date.day < 1 || date.day > DaysInMonth(date.year, date.month)) return std::nullopt;
  return date;
}

std::string DateText(const Date& date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
  return text;
}

// Days from the civil calendar and back, by whole eras of 400 years (146097 days).
long long DayNumber(const Date& date) {
  // The year is counted from March, which puts the leap day last; January and February belong to
  // the year before.
  const long long y = date.year - (date.month <= 2 ? 1 : 0);
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const long long yearOfEra = y - era * 400;
  const long long m = date.month;
  // With March as month 0 this gives the days before the month: April is month 1, and (153 + 2) /
  // 5 = 31.
  const long long dayOfYear = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + date.day - 1;
  const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

Date DateOfDayNumber(long long days) {
  const long long z = days + 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const long long dayOfEra = z - era * 146097;
  // Takes the leap days out before dividing by 365. The last day of an era, 146096, becomes 146096
  // - 100 + 4 - 1 = 145999, which gives year 399 and not 400.
  const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const long long mp = (5 * dayOfYear + 2) / 153;
  const int day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  const int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
  return {year, month, day};
}

int Weekday(const Date& date) {
  // 1970-01-01 was a Thursday (3 counting from Monday as 0).
  const long long days = DayNumber(date);
  // The remainder is negative before 1970, so 7 is added first: day -1 gives -1 + 7 + 3 = 9, and 9
  // % 7 = 2, a Wednesday.
  return static_cast<int>(((days % 7) + 7 + 3) % 7);
}

}  // namespace Corvane::Daily
