// The square board's per-frame costs on the largest board (8 x 10, Bridge): one drag
// frame while a long line is in hand, and the commit after a release.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "lines/view/board_store.h"
#include "lines/view/game_controller.h"
#include "engine/context.h"
#include "state/play_state.h"

namespace {

using Corvane::GridPos;
using Corvane::Pipeway::GameController;

// 8 x 10 with the bridge at (4, 8). Line 0 snakes through rows 0 to 6 (56 cells).
std::string LargeLevel() {
  auto cell = [](int x, int y) { return "\\\"" + std::to_string(x) + "-" + std::to_string(y) + "\\\""; };
  auto line = [&](int key, const std::vector<std::pair<int, int>>& cells) {
    std::string text = "\\\"" + std::to_string(key) + "\\\":[";
    for (size_t i = 0; i < cells.size(); ++i) text += (i ? "," : "") + cell(cells[i].first, cells[i].second);
    return text + "]";
  };
  std::vector<std::pair<int, int>> snake;
  for (int y = 0; y < 7; ++y)
    for (int i = 0; i < 8; ++i) snake.push_back({y % 2 == 0 ? i : 7 - i, y});
  std::string lines = "{" + line(0, snake) + "," + line(1, {{4, 7}, {4, 8}, {4, 9}}) + "," +
                      line(2, {{0, 8}, {1, 8}, {2, 8}, {3, 8}, {4, 8}, {5, 8}, {6, 8}, {7, 8}}) + "," +
                      line(3, {{0, 7}, {1, 7}, {2, 7}, {3, 7}}) + "," + line(4, {{5, 7}, {6, 7}, {7, 7}}) + "," +
                      line(5, {{0, 9}, {1, 9}, {2, 9}, {3, 9}}) + "," + line(6, {{5, 9}, {6, 9}, {7, 9}}) + "}";
  return "{\"lines\":\"" + lines + "\",\"bridge\":\"4-8\"}";
}

// A board of pack 11 showing LargeLevel from the stored endless board.
struct LargeBoard {
  LargeBoard() {
    ctx.log.toStderr = false;
    ctx.screen = {720, 1280};
    board = &Corvane::Pipeway::CreateSquareBoard(ctx);
    Corvane::Pipeway::AddBoardStore(*board);
    ctx.prefs->SetString("MAP_1_11_DATA", LargeLevel());
    board->Start(Corvane::PlayState{1, 11, 1, true});
  }
  engine::Node& NodeAt(GridPos cell) { return board->Layout().ViewAt(cell)->GetNode(); }
  // One drag frame over a cell: the rules, then the pictures of what changed.
  void Interact(GridPos cell) {
    board->Board().InteractTile(cell);
    board->Layout().SyncView();
  }
  // Drags line 0 from its first end point along its first `count` cells.
  void DrawLine0(size_t count) {
    const auto& snake = board->Model().TrueLines.at(0);
    for (size_t i = 0; i < count; ++i) Interact(snake[i]);
  }

  engine::Context ctx;
  GameController* board = nullptr;
};

// The finger moves one cell on and one cell back, alternately, at the end of a line of
// 50 cells: each frame grows or cuts the line and redraws all of it.
void BM_DragFrame(benchmark::State& state) {
  LargeBoard b;
  b.DrawLine0(50);
  const auto& snake = b.board->Model().TrueLines.at(0);
  GridPos cells[2] = {snake[50], snake[49]};
  size_t frame = 0;
  for (auto _ : state) {
    b.Interact(cells[frame++ % 2]);
    benchmark::DoNotOptimize(b.board->Model().UserLines.at(0).size());
  }
}
BENCHMARK(BM_DragFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The same frame read from the pointer: screen to world, hit test, then InteractTile.
void BM_DragFrameFromPointer(benchmark::State& state) {
  LargeBoard b;
  b.ctx.input.PointerDown({0, 0});
  b.DrawLine0(50);
  const auto& snake = b.board->Model().TrueLines.at(0);
  engine::Vec2 screens[2];
  for (int i = 0; i < 2; ++i) {
    engine::Vec3 world = b.NodeAt(snake[static_cast<size_t>(50 - i)]).WorldPosition();
    screens[i] = b.ctx.camera.WorldToScreen({world.x, world.y}, b.ctx.screen);
  }
  size_t frame = 0;
  for (auto _ : state) {
    b.ctx.input.BeginFrame();
    b.ctx.input.PointerMove(screens[frame++ % 2]);
    b.board->Update(1.0f / 60.0f);
    benchmark::DoNotOptimize(b.board->Model().UserLines.at(0).size());
  }
}
BENCHMARK(BM_DragFrameFromPointer)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The commit after a release with every line drawn but the last: 78 cell entries.
void BM_UpdateTiles(benchmark::State& state) {
  LargeBoard b;
  for (int k = 0; k < 6; ++k) {
    const auto& cells = b.board->Model().TrueLines.at(k);
    for (GridPos cell : cells) b.Interact(cell);
    b.board->Board().ReleasePointer();
  }
  for (auto _ : state) {
    b.board->Board().UpdateTiles();
    b.board->Layout().SyncView();
    benchmark::DoNotOptimize(b.board->Board().numberTile);
  }
  if (b.board->Board().complete || b.board->Board().numberLine != 6) state.SkipWithError("board not in the expected state");
}
BENCHMARK(BM_UpdateTiles)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Undo then redo of the last stroke, with the pictures redrawn, after `range(0)` strokes
// that each draw line 0 a different length (up to the 56-cell snake): undo plays every
// stroke kept again from where the history starts; at most 127 are kept (64 in reach
// and up to 63 waiting to be folded into the start).
void BM_UndoRedo(benchmark::State& state) {
  LargeBoard b;
  const auto strokes = static_cast<int>(state.range(0));
  for (int i = 0; i < strokes; ++i) {
    b.board->Board().BeginStroke();
    b.DrawLine0(static_cast<size_t>(8 + (i * 13) % 48));
    b.board->Board().ReleasePointer();
    b.board->Board().EndStroke();
  }
  for (auto _ : state) {
    b.board->Undo();
    b.board->Redo();
    benchmark::DoNotOptimize(b.board->Board().numberTile);
  }
  if (!b.board->Board().CanUndo()) state.SkipWithError("nothing to take back");
}
BENCHMARK(BM_UndoRedo)->Arg(8)->Arg(64)->Arg(127)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
