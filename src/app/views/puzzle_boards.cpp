/*
 * Turns a puzzle code or a date into a running board, keeps a daily board's clock in the
 * preferences and merges solved days into the stored results. OpenDaily only works out the day's
 * code and goes through Open, which sets the state that KeepClock, ForgetClock and Leave later
 * rely on. Clocks are keyed by puzzle code, results by mode.
 */
#include "app/views/puzzle_boards.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

#include "app/toast.h"
#include "daily/daily_board.h"
#include "engine/context.h"

namespace app::views {

using Corvane::Daily::Date;
using Corvane::Daily::DailyResults;
using Corvane::Daily::PuzzleCode;

namespace {

std::string ClockKey(const PuzzleCode& code) { return "PUZZLE_CLOCK_" + Corvane::Daily::WriteCode(code); }

}  // namespace

Date DailyToday::Today() const {
  if (fixed) return *fixed;
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
#if defined(_WIN32)
  // The two platform calls take their arguments in opposite order.
  localtime_s(&local, &now);
#else
  localtime_r(&now, &local);
#endif
  // tm_year counts from 1900 and tm_mon from 0, so 124 and 2 become March 2024.
  return Date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

bool PuzzleBoards::Open(const PuzzleCode& wanted, std::optional<Date> daily) {
  const std::string text = Corvane::Daily::WriteCode(wanted);
  std::optional<Corvane::Daily::UniqueBoard> board = Corvane::Daily::BoardOfCode(wanted);
  // Refusing before any member changes leaves the board in play and its clock intact.
  if (!board || !start) {
    ctx.log.Warning("Board " + text + " could not be made; it is not opened");
    ShowToast(ctx, "NO BOARD CAN BE MADE FROM " + text);
    return false;
  }
  // Reopening the board already in play keeps the running seconds, fraction included. Otherwise a
  // daily board takes its stored clock, with a negative value raised to 0, and a custom board
  // starts at 0.
  if (!(wanted == code) || daily != dailyDate || !playing) {
    const std::string key = ClockKey(wanted);
    seconds = daily && ctx.prefs->HasKey(key) ? std::max(0, ctx.prefs->GetInt(key, 0)) : 0;
  }
  code = wanted;
  dailyDate = daily;
  solved = false;
  playing = true;
  ctx.log.Info("Play board " + text + (daily ? " of " + Corvane::Daily::DateText(*daily) : std::string()));
  // The level text as made here, so that any front end's board can be compared with the
  // level tool's bytes.
  ctx.log.Info("Board " + text + " level " + board->text);
  // Called last, so the callback already finds the new code, date and clock in place.
  start(code, board->text);
  return true;
}

bool PuzzleBoards::OpenDaily(const Date& date, int mode) {
  // A number that names no mode falls back to Bridge.
  const Corvane::GameMode gameMode = Corvane::GameModeFromNumber(mode).value_or(Corvane::GameMode::Bridge);
  return Open(Corvane::Daily::DailyCode(date, gameMode), date);
}

void PuzzleBoards::KeepClock() {
  // The cast drops the fraction: 75.9 seconds are kept as 75.
  if (playing && dailyDate && !solved) ctx.prefs->SetInt(ClockKey(code), static_cast<int>(seconds));
}

void PuzzleBoards::ForgetClock() {
  // Setting solved also stops a later KeepClock from writing the key back.
  solved = true;
  if (ctx.prefs->HasKey(ClockKey(code))) ctx.prefs->DeleteKey(ClockKey(code));
}

void PuzzleBoards::Leave() {
  const bool daily = dailyDate.has_value();
  if (leave) leave(daily);
}

std::string ClockText(int seconds) {
  if (seconds < 0) seconds = 0;
  char text[16];
  // 3725 seconds give "62:05". Even the largest int needs only 11 characters and the terminator,
  // so the buffer suffices.
  std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
  return text;
}

DailyResults StoredDailyResults(engine::Context& ctx, int mode) {
  const std::string key = Corvane::Daily::DailyKey(mode);
  if (!ctx.prefs->HasKey(key)) return {};
  int dropped = 0;
  DailyResults results = Corvane::Daily::ReadDailyResults(ctx.prefs->GetString(key), &dropped);
  if (dropped > 0)
    ctx.log.Warning("Daily results " + key + ": " + std::to_string(dropped) +
                    " entries could not be read; the readable days are kept");
  return results;
}

DailyResults StoreDayResult(engine::Context& ctx, int mode, const Date& date, const Corvane::Daily::DayResult& result) {
  DailyResults merged =
      Corvane::Daily::Merge(StoredDailyResults(ctx, mode), DailyResults{{Corvane::Daily::DateText(date), result}});
  // The whole merged set replaces the stored text, so entries that could not be read are gone from
  // it after this write.
  ctx.prefs->SetString(Corvane::Daily::DailyKey(mode), Corvane::Daily::WriteDailyResults(merged));
  return merged;
}

}  // namespace app::views
