// Level generation speed: one CreateMap on each pack size, per square mode.
#include <benchmark/benchmark.h>

#include "engine/log.h"
#include "engine/random.h"
#include "lines/generator/create_map.h"

namespace {

using Corvane::GameMode;

// Arguments: columns, rows, mode.
void BM_CreateMap(benchmark::State& state) {
  engine::Random random;
  engine::Log log;
  log.toStderr = false;
  const int columns = static_cast<int>(state.range(0));
  const int rows = static_cast<int>(state.range(1));
  const auto mode = static_cast<GameMode>(state.range(2));
  // Seeded once, outside the loop: each size and mode starts from the same seed, while later
  // iterations carry on with the generator's state instead of repeating the first board.
  random.Seed(1);
  double attempts = 0;
  for (auto _ : state) {
    Corvane::Pipeway::GeneratedBoard board = Corvane::Pipeway::CreateMap(columns, rows, mode, random, log);
    attempts += board.stats.attempts;
    benchmark::DoNotOptimize(board.lines);
  }
  // kAvgIterations divides the sum by the iteration count, so 30 attempts over 10 iterations are
  // reported as 3.
  state.counters["attempts"] = benchmark::Counter(attempts, benchmark::Counter::kAvgIterations);
}

void PackSizesAndModes(benchmark::internal::Benchmark* b) {
  // Three modes by five sizes register 15 runs, in the argument order BM_CreateMap reads.
  for (int mode : {0, 1, 2})
    for (auto [columns, rows] : {std::pair{4, 5}, {5, 6}, {6, 7}, {7, 8}, {8, 10}}) b->Args({columns, rows, mode});
}

BENCHMARK(BM_CreateMap)->Apply(PackSizesAndModes)->Unit(benchmark::kMicrosecond);

}  // namespace
