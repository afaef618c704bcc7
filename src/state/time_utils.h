// Time texts and intervals for the timed prompts. A timestamp text is a UTC date and
// time in the invariant general form "MM/dd/yyyy HH:mm:ss" (month/day/four-digit year,
// 24-hour clock). A text that is empty or does not parse stands for the earliest date
// (1 January of year 1), so the interval since it is longer than any threshold.
#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace Corvane {

class TimeUtils {
 public:
  using Clock = std::chrono::system_clock;
  // Seconds with fractions. Intervals reach back to year 1, further than the
  // nanosecond time points of the system clock can go.
  using Duration = std::chrono::duration<double>;
  using Seconds = std::chrono::sys_seconds;

  // The current UTC time.
  static Clock::time_point CURRENT_TIMESTAMP() { return Clock::now(); }

  // The earliest date and time a timestamp text can stand for.
  static constexpr Seconds Earliest() {
    return Seconds{std::chrono::sys_days{std::chrono::year{1} / std::chrono::January / 1}};
  }

  // "MM/dd/yyyy HH:mm:ss" of the time (whole seconds, rounded down).
  static std::string ToTimestampText(Clock::time_point time);
  // The time a timestamp text stands for, or nothing when it does not parse.
  static std::optional<Seconds> TryParseTimestamp(const std::string& text);
  // The time a timestamp text stands for; the earliest date when it does not parse.
  static Seconds ParseTimestamp(const std::string& text);

  // now minus the time of a timestamp text (the earliest date when it does not parse).
  static Duration TimeDifference(const std::string& lastTime, Clock::time_point now);
  static Duration TimeDifference(const std::string& lastTime) { return TimeDifference(lastTime, CURRENT_TIMESTAMP()); }
  // now minus lastTime.
  static Duration TimeDifference(Seconds lastTime, Clock::time_point now);

  // "hh:mm:ss" when the hours within the day are not 0, else "mm:ss"; whole days are
  // dropped. A negative total counts as 0.
  static std::string ToTime(int totalTime);
};

}  // namespace Corvane
