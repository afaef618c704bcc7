/*
 * Reads, merges and writes the results of solved days, and derives streaks and best times from
 * them. Once the text parses as an object, ReadDailyResults judges each day alone, so a bad entry
 * does not cost the others. The streaks go through day numbers, so month and year ends need no
 * special case.
 */
#include "daily/daily_record.h"

#include <algorithm>

#include "engine/bounded_json.h"

namespace Corvane::Daily {

namespace {

// A stored value larger than this is no daily record (ten thousand days fit well within).
constexpr std::size_t kMaxText = 1 << 20;
// One member a day: room for decades of days.
constexpr std::size_t kMaxDays = 20000;

// Gives nothing for a missing member, a fraction or a number outside 0 to 1000000000; the upper
// bound also makes the cast to int fit.
std::optional<int> Count(const engine::Json& object, const char* name) {
  const auto found = object.find(name);
  if (found == object.end() || !found->is_number_integer()) return std::nullopt;
  const long long value = found->get<long long>();
  if (value < 0 || value > 1000000000) return std::nullopt;
  return static_cast<int>(value);
}

}  // namespace

std::string DailyKey(int mode) { return "DAILY_KEY_" + std::to_string(mode); }

DayResult Better(const DayResult& a, const DayResult& b) {
  // The outcome may mix two games: 95 seconds with 14 moves and 80 seconds with 20 moves give 80
  // seconds with 14 moves.
  return {std::min(a.seconds, b.seconds), std::min(a.moves, b.moves), std::min(a.hints, b.hints),
          a.perfect || b.perfect};
}

DailyResults Merge(const DailyResults& a, const DailyResults& b) {
  DailyResults merged = a;
  for (const auto& [date, result] : b) {
    // emplace leaves an existing day untouched and returns its place, so only days found in both
    // need comparing.
    auto [at, added] = merged.emplace(date, result);
    if (!added) at->second = Better(at->second, result);
  }
  return merged;
}

DailyResults ReadDailyResults(const std::string& text, int* dropped) {
  DailyResults results;
  int bad = 0;
  engine::JsonLimits limits;
  limits.maxBytes = kMaxText;
  limits.maxMembers = kMaxDays;
  // Depth 2 keeps the outer object and the members of each day; a list or object inside a day is
  // kept but empty. A text over a limit is refused whole.
  const engine::Json parsed = engine::ParseBoundedJson(text, 2, nullptr, limits);
  if (parsed.is_object()) {
    for (const auto& [date, value] : parsed.items()) {
      std::optional<int> seconds, moves, hints;
      if (value.is_object()) seconds = Count(value, "seconds"), moves = Count(value, "moves"), hints = Count(value, "hints");
      const auto perfect = value.is_object() ? value.find("perfect") : value.end();
      const bool perfectRead = value.is_object() && perfect != value.end() && perfect->is_boolean();
      // These checks must come before the dereferences below. ParseDate accepts only the form
      // DateText writes, so the key can be stored as it stands and the streak look-ups will find
      // it.
      if (!ParseDate(date) || !seconds || !moves || !hints || !perfectRead) {
        ++bad;
        continue;
      }
      const DayResult result{*seconds, *moves, *hints, perfect->get<bool>()};
      auto [at, added] = results.emplace(date, result);
      if (!added) at->second = Better(at->second, result);  // a date twice: the better one
    }
  } else if (!text.empty()) {
    // A refused text counts as one loss, however many days it held; an empty text counts as none.
    ++bad;
  }
  if (dropped) *dropped = bad;
  return results;
}

std::string WriteDailyResults(const DailyResults& results) {
  engine::Json object = engine::Json::object();
  for (const auto& [date, result] : results)
    object[date] = {{"seconds", result.seconds}, {"moves", result.moves}, {"hints", result.hints}, {"perfect", result.perfect}};
  return object.dump();
}

int CurrentStreak(const DailyResults& results, const Date& today) {
  long long day = DayNumber(today);
  // If yesterday is missing as well, the loop below ends at once and the streak is 0.
  if (!results.count(DateText(today))) --day;  // today is still open
  int streak = 0;
  while (results.count(DateText(DateOfDayNumber(day)))) ++streak, --day;
  return streak;
}

int BestStreak(const DailyResults& results) {
  int best = 0, run = 0;
  long long previous = 0;
  for (const auto& [date, result] : results) {  // in date order
    const std::optional<Date> parsed = ParseDate(date);
    if (!parsed) continue;
    const long long day = DayNumber(*parsed);
    // The run > 0 test keeps the first day from being compared with the initial 0 in previous.
    // Days 10, 11 and 13 give runs of 1, 2 and 1, so the best is 2.
    run = run > 0 && day == previous + 1 ? run + 1 : 1;
    previous = day;
    best = std::max(best, run);
  }
  return best;
}

std::optional<int> BestTime(const DailyResults& results, int weekday) {
  std::optional<int> best;
  for (const auto& [date, result] : results) {
    const std::optional<Date> parsed = ParseDate(date);
    if (parsed && Weekday(*parsed) == weekday && (!best || result.seconds < *best)) best = result.seconds;
  }
  return best;
}

}  // namespace Corvane::Daily
