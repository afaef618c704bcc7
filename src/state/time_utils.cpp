/*
 * Converts between time points and timestamp texts, and measures the interval between two times.
 * Parsing walks one position through the text, with ReadNumber and Expect each consuming a piece
 * or failing, and then checks the values as a calendar date and clock time. The interval functions
 * that take a text go through ParseTimestamp, so a bad text becomes the earliest date and not an
 * error. The functions share no state.
 */
#include "state/time_utils.h"

#include <cctype>
#include <charconv>
#include <cstdio>

namespace Corvane {

namespace {

using namespace std::chrono;

// Reads 1 to maxDigits decimal digits at text[pos], advancing pos.
bool ReadNumber(const std::string& text, std::size_t& pos, int minDigits, int maxDigits, int& value) {
  std::size_t start = pos;
  while (pos < text.size() && pos - start < static_cast<std::size_t>(maxDigits) &&
         std::isdigit(static_cast<unsigned char>(text[pos])))
    ++pos;
  int count = static_cast<int>(pos - start);
  // Covers the case of no digit at all too, since every caller asks for at least one.
  if (count < minDigits) return false;
  // A longer run of digits than allowed is not this form.
  if (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))) return false;
  // The result needs no check: the run is digits only and callers allow at most four, which fits
  // an int.
  std::from_chars(text.data() + start, text.data() + pos, value);
  return true;
}

bool Expect(const std::string& text, std::size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

}  // namespace

std::string TimeUtils::ToTimestampText(Clock::time_point time) {
  // floor rounds towards the past, also before 1970, where a plain cast would round towards zero.
  // Half a second before the epoch becomes -1 s.
  auto secondsSinceEpoch = floor<seconds>(time);
  // Flooring to days keeps the rest between 0 and 86399 s. For -1 s the day is -1 and the rest
  // 86399, which prints as 12/31/1969 23:59:59.
  auto day = floor<days>(secondsSinceEpoch);
  year_month_day date{day};
  hh_mm_ss<seconds> clock{secondsSinceEpoch - day};
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%02u/%02u/%04d %02d:%02d:%02d", static_cast<unsigned>(date.month()),
                static_cast<unsigned>(date.day()), static_cast<int>(date.year()), static_cast<int>(clock.hours().count()),
                static_cast<int>(clock.minutes().count()), static_cast<int>(clock.seconds().count()));
  return buffer;
}

std::optional<TimeUtils::Seconds> TimeUtils::TryParseTimestamp(const std::string& text) {
  std::size_t pos = 0;
  while (pos < text.size() && text[pos] == ' ') ++pos;
  int monthValue = 0, dayValue = 0, yearValue = 0, hourValue = 0, minuteValue = 0, secondValue = 0;
  // The order of the calls is the form itself, and the first failure stops the chain. Month, day
  // and hour may have one digit, but minutes and seconds need two: "3/5/2024 7:05:09" parses,
  // "3/5/2024 7:5:09" does not.
  if (!ReadNumber(text, pos, 1, 2, monthValue) || !Expect(text, pos, '/') || !ReadNumber(text, pos, 1, 2, dayValue) ||
      !Expect(text, pos, '/') || !ReadNumber(text, pos, 4, 4, yearValue) || !Expect(text, pos, ' ') ||
      !ReadNumber(text, pos, 1, 2, hourValue) || !Expect(text, pos, ':') ||
      !ReadNumber(text, pos, 2, 2, minuteValue) || !Expect(text, pos, ':') ||
      !ReadNumber(text, pos, 2, 2, secondValue))
    return std::nullopt;
  while (pos < text.size() && text[pos] == ' ') ++pos;
  if (pos != text.size()) return std::nullopt;

  year_month_day date{year{yearValue}, month{static_cast<unsigned>(monthValue)}, day{static_cast<unsigned>(dayValue)}};
  // ok() rejects days such as 02/30 but accepts year 0, so the year has its own test. This keeps
  // every parsed time at or after Earliest().
  if (yearValue < 1 || !date.ok()) return std::nullopt;
  // Only upper limits are needed, because ReadNumber takes no sign. A leap second written as 60 is
  // rejected.
  if (hourValue > 23 || minuteValue > 59 || secondValue > 59) return std::nullopt;
  return Seconds{sys_days{date}} + hours{hourValue} + minutes{minuteValue} + seconds{secondValue};
}

TimeUtils::Seconds TimeUtils::ParseTimestamp(const std::string& text) {
  return TryParseTimestamp(text).value_or(Earliest());
}

TimeUtils::Duration TimeUtils::TimeDifference(const std::string& lastTime, Clock::time_point now) {
  return TimeDifference(ParseTimestamp(lastTime), now);
}

TimeUtils::Duration TimeUtils::TimeDifference(Seconds lastTime, Clock::time_point now) {
  // Whole seconds apart first (exact in 64 bits), then the fraction of now's second.
  auto nowSeconds = floor<seconds>(now);
  Duration whole = duration_cast<Duration>(nowSeconds - lastTime);
  // The fraction is at least 0 and below 1, also when lastTime is later than now: with lastTime at
  // 5 s and now at 3.25 s, -2 + 0.25 gives -1.75.
  Duration fraction = duration_cast<Duration>(now - nowSeconds);
  return whole + fraction;
}

std::string TimeUtils::ToTime(int totalTime) {
  int total = totalTime < 0 ? 0 : totalTime;
  // 90000 s is 25 hours and shows as "01:00:00"; 86400 s leaves no hours and shows as "00:00".
  int hoursPart = (total / 3600) % 24;
  int minutesPart = (total / 60) % 60;
  int secondsPart = total % 60;
  char buffer[16];
  if (hoursPart != 0)
    std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", hoursPart, minutesPart, secondsPart);
  else
    std::snprintf(buffer, sizeof buffer, "%02d:%02d", minutesPart, secondsPart);
  return buffer;
}

}  // namespace Corvane
