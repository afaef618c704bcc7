// Daily and custom boards in the running game: opening one by its code (a day's board
// by its date), the clock of a daily board, storing a solved daily board's result under
// "DAILY_KEY_{mode}", and today's date for the calendar.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "daily/calendar_date.h"
#include "daily/daily_record.h"
#include "daily/puzzle_code.h"

namespace engine {
class Context;
}

namespace app::views {

// The date the game takes for today: the system clock's local date unless a test (or
// --today) sets it. One per context.
struct DailyToday {
  explicit DailyToday(engine::Context&) {}
  std::optional<Corvane::Daily::Date> fixed;
  Corvane::Daily::Date Today() const;
};

// The daily or custom board in play, one per context.
struct PuzzleBoards {
  explicit PuzzleBoards(engine::Context& context) : ctx(context) {}

  // Shows the board of a code (of a date when daily is given); a code that makes no
  // board is refused with a toast and a log line, and the player stays where they are.
  bool Open(const Corvane::Daily::PuzzleCode& code, std::optional<Corvane::Daily::Date> daily = std::nullopt);
  bool OpenDaily(const Corvane::Daily::Date& date, int mode);
  // Where the player goes from the board (Back, or after the result): the calendar
  // after a daily board, the pack list after a custom one.
  void Leave();

  // Whether a daily or custom board is on show; its code and, on a daily board, its date.
  bool playing = false;
  Corvane::Daily::PuzzleCode code;
  std::optional<Corvane::Daily::Date> dailyDate;
  // The daily board's clock in seconds: it runs while the board is shown, unsolved and
  // uncovered; it goes on where it stopped when the same board is opened again, also in
  // a later run (kept under "PUZZLE_CLOCK_{code}" after each stroke and on leaving).
  double seconds = 0;
  // Keeps the clock of an unsolved daily board; forgets it once the board is solved.
  void KeepClock();
  void ForgetClock();
  bool solved = false;

  // Set by the menus: shows the board (start) and leaves it (leave).
  std::function<void(const Corvane::Daily::PuzzleCode&, const std::string& levelText)> start;
  std::function<void(bool daily)> leave;

  engine::Context& ctx;
};

// "mm:ss" (minutes go on past 59).
std::string ClockText(int seconds);

// Merges a day's result into the stored results of a mode (read, merge, write): a
// result only improves, and a stored value with damaged days keeps the readable ones
// (the others are logged and dropped). Returns the results as stored.
Corvane::Daily::DailyResults StoreDayResult(engine::Context& ctx, int mode, const Corvane::Daily::Date& date,
                                            const Corvane::Daily::DayResult& result);
// The stored results of a mode (damaged days logged and left out).
Corvane::Daily::DailyResults StoredDailyResults(engine::Context& ctx, int mode);

}  // namespace app::views
