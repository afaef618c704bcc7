// Level generation speed: one CreateMap on each pack size, per square mode.
#include <benchmark/benchmark.h>

#include "board_square/game_controller.h"
#include "engine/context.h"
#include "state/constant.h"

namespace {

using Corvane::Constant;
using Corvane::Pipeway::GameController;

// Arguments: columns, rows, mode.
void BM_CreateMap(benchmark::State& state) {
  engine::Context ctx;
  ctx.log.toStderr = false;
  Constant::GAME_MODE = static_cast<int>(state.range(2));
  GameController& board = Corvane::Pipeway::CreateSquareBoard(ctx);
  board.COLUMN = static_cast<int>(state.range(0));
  board.ROW = static_cast<int>(state.range(1));
  board.RenderMap();
  board.ResetTiles();
  ctx.random.Seed(1);
  double attempts = 0;
  for (auto _ : state) {
    board.CreateMap();
    attempts += board.generatorStats.attempts;
    benchmark::DoNotOptimize(board.TrueLines);
  }
  state.counters["attempts"] = benchmark::Counter(attempts, benchmark::Counter::kAvgIterations);
  Constant::ResetToDefaults();
}

void PackSizesAndModes(benchmark::internal::Benchmark* b) {
  for (int mode : {0, 1, 2})
    for (auto [columns, rows] : {std::pair{4, 5}, {5, 6}, {6, 7}, {7, 8}, {8, 10}}) b->Args({columns, rows, mode});
}

BENCHMARK(BM_CreateMap)->Apply(PackSizesAndModes)->Unit(benchmark::kMicrosecond);

}  // namespace
