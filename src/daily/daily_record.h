// What the player did on the daily boards of one mode, stored under "DAILY_KEY_{mode}"
// as a JSON object from each date ("YYYY-MM-DD") to its result:
//   {"2027-01-03":{"seconds":95,"moves":14,"hints":0,"perfect":true}, ...}
// A result only improves: merging keeps the fewest seconds, moves and hints and a
// Perfect once earned, so two writers never undo each other. A damaged text keeps the
// days that can be read.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "daily/calendar_date.h"

namespace Corvane::Daily {

struct DayResult {
  int seconds = 0;
  int moves = 0;
  int hints = 0;
  bool perfect = false;
  bool operator==(const DayResult&) const = default;
};

using DailyResults = std::map<std::string, DayResult>;  // by date text, so in date order

// The preference key of a mode's daily results.
std::string DailyKey(int mode);

// The better of two results of one day, field by field.
DayResult Better(const DayResult& a, const DayResult& b);
// Every day of both, each with the better result.
DailyResults Merge(const DailyResults& a, const DailyResults& b);

// Reads the stored text; days that are not a date with a whole result are left out and
// counted in *dropped (when given). A text that is no JSON object reads as no days.
DailyResults ReadDailyResults(const std::string& text, int* dropped = nullptr);
std::string WriteDailyResults(const DailyResults& results);

// Solved days in a row up to today (or up to yesterday while today is still open).
int CurrentStreak(const DailyResults& results, const Date& today);
int BestStreak(const DailyResults& results);
// The fewest seconds on a solved day of that weekday (0 Monday ... 6 Sunday).
std::optional<int> BestTime(const DailyResults& results, int weekday);

}  // namespace Corvane::Daily
