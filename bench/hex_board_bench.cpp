// The hex board's drag frame on its largest board (11 x 9, 79 cells): the finger moves
// one cell on and one cell back at the end of a line of 50 cells, so each frame grows
// or cuts the line and redraws all of it. Also the generator on the hex sizes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "lines/shape/hex_geometry.h"
#include "lines/view/board_store.h"
#include "lines/view/game_controller.h"
#include "lines/level/level_file.h"
#include "engine/context.h"
#include "engine/log.h"
#include "engine/random.h"
#include "lines/generator/create_map.h"
#include "state/play_state.h"

namespace {

using Corvane::GridPos;

// A snake through the y columns (up one, down the next), the rest of the board in
// straight lines: line 0 runs through the first six columns (55 cells).
std::string LargeHexLevel() {
  const Corvane::Pipeway::HexGeometry geometry(11, 9);
  std::vector<std::vector<GridPos>> columns(9);
  for (GridPos cell : geometry.Cells()) columns[static_cast<size_t>(cell.y)].push_back(cell);
  Corvane::LineTable lines;
  for (int y = 0; y < 6; ++y) {
    std::vector<GridPos> column = columns[static_cast<size_t>(y)];
    if (y % 2 == 1) std::reverse(column.begin(), column.end());
    lines[0].insert(lines[0].end(), column.begin(), column.end());
  }
  for (int y = 6; y < 9; ++y) lines[y - 5] = columns[static_cast<size_t>(y)];
  return Corvane::Pipeway::WriteLevelText(lines, GridPos::Null(), 10);
}

void BM_HexDragFrame(benchmark::State& state) {
  engine::Context ctx;
  ctx.log.toStderr = false;
  ctx.screen = {720, 1280};
  Corvane::Pipeway::GameController* board = &Corvane::Pipeway::CreateHexBoard(ctx);
  Corvane::Pipeway::AddBoardStore(*board);
  ctx.prefs->SetString("MAP_10_11_DATA", LargeHexLevel());
  board->Start(Corvane::PlayState{10, 11, 1, true});
  const auto snake = board->Model().TrueLines.at(0);
  auto interact = [&](GridPos cell) {
    board->Board().InteractTile(cell);
    board->Layout().SyncView();
  };
  for (size_t i = 0; i < 50 && i < snake.size(); ++i) interact(snake[i]);
  if (board->GeneratorStats().attempts > 0 || board->Model().UserLines.at(0).size() != 50) {
    state.SkipWithError(("the large hex level was not shown or not drawn: " + std::to_string(board->GeneratorStats().attempts) + " " + std::to_string(board->Model().UserLines.at(0).size())).c_str());
    return;
  }
  const GridPos cells[2] = {snake[50], snake[49]};
  size_t frame = 0;
  for (auto _ : state) {
    interact(cells[frame++ % 2]);
    benchmark::DoNotOptimize(board->Model().UserLines.at(0).size());
  }
}
BENCHMARK(BM_HexDragFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// One CreateMap call per iteration on a hex size (args: columns, rows, mode).
void BM_HexCreateMap(benchmark::State& state) {
  const int columns = static_cast<int>(state.range(0)), rows = static_cast<int>(state.range(1));
  const auto mode = static_cast<Corvane::GameMode>(state.range(2));
  engine::Random random;
  engine::Log log;
  log.toStderr = false;
  uint64_t seed = 1;
  for (auto _ : state) {
    random.Seed(seed++);
    benchmark::DoNotOptimize(Corvane::Pipeway::CreateMap(columns, rows, mode, random, log).ok);
  }
}
BENCHMARK(BM_HexCreateMap)
    ->Args({5, 5, 10})->Args({7, 7, 10})->Args({9, 9, 10})->Args({11, 9, 10})
    ->Args({5, 5, 11})->Args({7, 7, 11})->Args({9, 9, 11})->Args({11, 9, 11})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
