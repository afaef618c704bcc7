// Figures of the daily boards, printed, never asserted: for each weekday's size, the time
// to make a unique board for 52 dates of that weekday (median, p99, max), and the time of
// one exact count of each made board. The same source runs on the desktop and, built by
// the browser preset, under Node (build/web/daily_figures.js), so both sides time the
// same boards.
// Usage: daily_figures [MODE=1] [DATES=52]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "daily/daily_board.h"
#include "solver/square_solver.h"

namespace {

using namespace Corvane::Daily;
using Clock = std::chrono::steady_clock;

double Millis(Clock::time_point since) { return std::chrono::duration<double, std::milli>(Clock::now() - since).count(); }

void Print(const char* what, std::vector<double> millis) {
  std::sort(millis.begin(), millis.end());
  const auto at = [&millis](double q) { return millis[std::min(millis.size() - 1, static_cast<std::size_t>(q * millis.size()))]; };
  std::printf("  %-6s median %8.2f ms  p99 %8.2f ms  max %8.2f ms\n", what, at(0.5), at(0.99), millis.back());
}

}  // namespace

int main(int argc, char** argv) {
  const int mode = argc > 1 ? std::atoi(argv[1]) : 1;
  const int dates = argc > 2 ? std::max(1, std::atoi(argv[2])) : 52;
  const auto gameMode = static_cast<Corvane::GameMode>(mode);
  for (int weekday = 0; weekday < 7; ++weekday) {
    const Corvane::BoardSize size = DailySize(gameMode, weekday);
    std::vector<double> make, count;
    for (int n = 0; n < dates; ++n) {
      const Date date = DateOfDayNumber(DayNumber({2027, 1, 4}) + weekday + 7LL * n);
      Clock::time_point start = Clock::now();
      const auto board = BoardOfCode(DailyCode(date, gameMode));
      make.push_back(Millis(start));
      if (!board) continue;
      Corvane::Pipeway::SquarePuzzle puzzle;
      puzzle.columns = size.columns;
      puzzle.rows = size.rows;
      for (const auto& [key, cells] : board->lines) puzzle.ends.push_back({cells.front(), cells.back()});
      puzzle.bridge = board->bridge;
      puzzle.frozen = board->frozen;
      puzzle.hexBoard = Corvane::RulesOf(gameMode).hexBoard;
      start = Clock::now();
      Corvane::Pipeway::SolveSquare(puzzle);
      count.push_back(Millis(start));
    }
    std::printf("mode %d, weekday %d (%d x %d), %d dates\n", mode, weekday, size.columns, size.rows, dates);
    Print("make", make);
    Print("count", count);
  }
  return 0;
}
