// Making a unique daily board at each weekday's size: the time per board over a year
// of that weekday's dates, with its median, p99 and maximum as counters (milliseconds).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "daily/daily_board.h"

namespace {

using namespace Corvane::Daily;

void BM_DailyBoard(benchmark::State& state) {
  const auto mode = static_cast<Corvane::GameMode>(state.range(0));
  const int weekday = static_cast<int>(state.range(1));
  std::vector<Date> dates;
  for (long long day = DayNumber({2027, 1, 4}) + weekday; dates.size() < 52; day += 7) dates.push_back(DateOfDayNumber(day));
  std::vector<double> millis;
  for (auto _ : state) {
    for (const Date& date : dates) {
      const auto start = std::chrono::steady_clock::now();
      benchmark::DoNotOptimize(BoardOfCode(DailyCode(date, mode)));
      millis.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
  }
  std::sort(millis.begin(), millis.end());
  state.counters["median_ms"] = millis[millis.size() / 2];
  state.counters["p99_ms"] = millis[std::min(millis.size() - 1, millis.size() * 99 / 100)];
  state.counters["max_ms"] = millis.back();
  state.counters["boards"] = static_cast<double>(millis.size());
}

BENCHMARK(BM_DailyBoard)
    ->ArgsProduct({{1, 10}, {0, 1, 2, 3, 4, 5, 6}})
    ->ArgNames({"mode", "weekday"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
