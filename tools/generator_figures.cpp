// Figures of the square level generator: for every pack size and square mode, over
// many seeds, the time of one CreateMap (median, 99th percentile) and the attempts it
// needed (median, maximum, share of calls needing more than 50).
//
//   generator_figures [seeds] [mode...]      defaults: 10000 seeds, modes 0 1 2 (10, 11: hex)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/log.h"
#include "engine/random.h"
#include "lines/generator/create_map.h"

namespace {

using Corvane::GameMode;

template <class T>
T Quantile(std::vector<T> values, double q) {
  std::sort(values.begin(), values.end());
  auto index = static_cast<std::size_t>(q * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(index, values.size() - 1)];
}

void Measure(int columns, int rows, int mode, int seeds) {
  engine::Random random;
  engine::Log log;
  log.toStderr = false;

  std::vector<double> millis;
  std::vector<int> attempts;
  int beyondFifty = 0, fallbacks = 0;
  for (int seed = 1; seed <= seeds; ++seed) {
    random.Seed(static_cast<uint64_t>(seed));
    auto start = std::chrono::steady_clock::now();
    const Corvane::Pipeway::GeneratedBoard board =
        Corvane::Pipeway::CreateMap(columns, rows, static_cast<GameMode>(mode), random, log);
    auto end = std::chrono::steady_clock::now();
    millis.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    attempts.push_back(board.stats.attempts);
    if (board.stats.extraAttempts) ++beyondFifty;
    if (!board.ok) ++fallbacks;
  }
  std::printf("| %dx%d | %d | %.3f | %.3f | %d | %d | %.2f%% | %d |\n", columns, rows, mode, Quantile(millis, 0.5),
              Quantile(millis, 0.99), Quantile(attempts, 0.5), *std::max_element(attempts.begin(), attempts.end()),
              100.0 * beyondFifty / seeds, fallbacks);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  int seeds = argc > 1 ? std::atoi(argv[1]) : 10000;
  if (seeds <= 0) seeds = 10000;
  std::vector<int> modes;
  for (int i = 2; i < argc; ++i) modes.push_back(std::atoi(argv[i]));
  if (modes.empty()) modes = {0, 1, 2};
  std::printf("| size | mode | median ms | p99 ms | median attempts | max attempts | > 50 attempts | fallbacks |\n");
  std::printf("|---|---|---|---|---|---|---|---|\n");
  for (int mode : modes) {
    // The hex modes (10, 11) have their own pack sizes.
    const bool hex = mode >= 10;
    const std::vector<std::pair<int, int>> sizes =
        hex ? std::vector<std::pair<int, int>>{{5, 5}, {7, 7}, {9, 9}, {11, 9}}
            : std::vector<std::pair<int, int>>{{4, 5}, {5, 6}, {6, 7}, {7, 8}, {8, 10}};
    for (auto [columns, rows] : sizes) Measure(columns, rows, mode, seeds);
  }
  return 0;
}
