// The rotate-to-light board: one CreateMap on each pack size, and one light check on
// the largest board (a scrambled one, as after a tap, and a solved one, where light
// reaches every cell).
#include <benchmark/benchmark.h>

#include "engine/random.h"
#include "light/light_board.h"

namespace {

using Corvane::Gridlamp::LightBoard;

// Arguments: columns, rows.
void BM_LightCreateMap(benchmark::State& state) {
  engine::Random random(1);
  LightBoard board;
  board.Build(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  double attempts = 0;
  for (auto _ : state) {
    board.CreateMap(random);
    attempts += board.generatorStats.attempts;
    benchmark::DoNotOptimize(board.Tiles);
  }
  state.counters["attempts"] = benchmark::Counter(attempts, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LightCreateMap)
    ->Args({4, 5})
    ->Args({5, 6})
    ->Args({6, 7})
    ->Args({7, 8})
    ->Args({8, 10})
    ->Unit(benchmark::kMicrosecond);

// Argument: 1 for a solved board, 0 for the scrambled one.
void BM_LightCheckConnection(benchmark::State& state) {
  engine::Random random(2);
  LightBoard board;
  board.Build(8, 10);
  board.CreateMap(random);
  board.StartLevel();
  if (state.range(0) == 1)
    for (auto& [position, tile] : board.ListTileInMap) tile.Direction = tile.TargetDirection;
  for (auto _ : state) {
    board.complete = false;  // a solved board would stop the check at once
    board.CheckConnection();
    benchmark::DoNotOptimize(board.lightTile);
  }
  state.counters["lit"] = static_cast<double>(board.lightTile);
}
BENCHMARK(BM_LightCheckConnection)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
