// Whole frames of the running game (events, logic, drawing, present) in the software
// renderer at 540 x 960, on each view a player spends time in: the title, the pack
// list, the level grid, an 8 x 10 board at rest and while a finger drags on it, and
// the title with a popup open. Each reports the heap allocations per frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "alloc_count.h"
#include "app/game.h"
#include "app/scene_builder.h"
#include "lines/view/game_controller.h"
#include "engine/context.h"
#include "engine/scene.h"
#include "platform/sdl/sdl_front_end.h"
#include "shell/popup_hub.h"

namespace {

constexpr float kFrameSeconds = 1.0f / 60;

// The game offscreen in the default window, after `script` has been played to its end.
struct RunningGame {
  explicit RunningGame(app::Options options, std::vector<app::ScriptEvent> script = {}) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ctx.log.toStderr = false;
    ctx.resources = engine::Resources(TANGLE_SOURCE_DATA_DIR);
    platform_sdl::WindowOptions window;
    window.width = 540;
    window.height = 960;
    window.offscreen = true;
    window.vsync = false;
    frontEnd = platform_sdl::SdlFrontEnd::Create(window, ctx.log);
    if (!frontEnd) return;
    ctx.screen = frontEnd->DrawableSize();
    app::BuildScene(ctx, options);
    double end = script.empty() ? 0.5 : script.back().at + 0.8;  // views slide in over 0.25 s
    game.emplace(ctx, *frontEnd, app::ScriptPlayer(std::move(script)));
    while (ctx.time < end) game->Frame(kFrameSeconds);
  }
  bool Ready() const { return game.has_value(); }
  Corvane::Pipeway::GameController* Board() {
    Corvane::Pipeway::GameController* found = nullptr;
    engine::ForEachNode(ctx.scene.World(), [&found](engine::Node& n) {
      if (auto* b = n.GetBehaviour<Corvane::Pipeway::GameController>(); b && !found) found = b;
    });
    return found;
  }
  // Window pixels of the centre of a cell of the board.
  engine::Vec2 CellOnScreen(Corvane::GridPos cell) {
    engine::Vec3 world = Board()->Layout().ViewAt(cell)->GetNode().WorldPosition();
    return ctx.camera.WorldToScreen({world.x, world.y}, ctx.screen);
  }

  engine::Context ctx;
  std::unique_ptr<platform_sdl::SdlFrontEnd> frontEnd;
  std::optional<app::Game> game;
};

app::ScriptEvent Tap(double at, app::ScriptAction action, float x, float y) {
  app::ScriptEvent e;
  e.at = at;
  e.action = action;
  e.point = {x, y};
  return e;
}

// Taps at window pixels, 0.7 s apart (the coordinates of scripts/screenshots.sh).
std::vector<app::ScriptEvent> Taps(const std::vector<engine::Vec2>& points) {
  std::vector<app::ScriptEvent> events;
  double t = 0.6;
  for (engine::Vec2 p : points) {
    events.push_back(Tap(t, app::ScriptAction::Down, p.x, p.y));
    events.push_back(Tap(t + 0.05, app::ScriptAction::Up, p.x, p.y));
    t += 0.7;
  }
  return events;
}

// With TANGLE_VIEW_SHOTS=DIR set, each benchmark first saves DIR/NAME-N.png after
// 1, 7 and 40 more frames, so the pictures of two builds can be compared byte for byte.
void SaveShots(const std::string& name, RunningGame& running, const std::function<void()>& beforeFrame) {
  const char* dir = std::getenv("TANGLE_VIEW_SHOTS");
  if (!dir) return;
  int done = 0;
  for (int shot : {1, 7, 40}) {
    for (; done < shot; ++done) {
      if (beforeFrame) beforeFrame();
      running.game->Frame(kFrameSeconds);
    }
    running.frontEnd->SaveScreenshot(std::string(dir) + "/" + name + "-" + std::to_string(shot) + ".png");
  }
}

void MeasureFrames(benchmark::State& state, const std::string& name, RunningGame& running,
                   const std::function<void()>& beforeFrame = {}) {
  if (!running.Ready()) {
    state.SkipWithError("SDL could not start offscreen");
    return;
  }
  SaveShots(name, running, beforeFrame);
  // Each frame's own time too, for the median and the 99th percentile of frames.
  std::vector<double> frameMicros;
  frameMicros.reserve(1 << 16);
  std::uint64_t allocationsBefore = bench::AllocationsSoFar();
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    if (beforeFrame) beforeFrame();
    if (!running.game->Frame(kFrameSeconds)) state.SkipWithError("the game ended");
    if (frameMicros.size() < frameMicros.capacity())
      frameMicros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  state.counters["allocs/frame"] = benchmark::Counter(
      static_cast<double>(bench::AllocationsSoFar() - allocationsBefore), benchmark::Counter::kAvgIterations);
  if (!frameMicros.empty()) {
    std::sort(frameMicros.begin(), frameMicros.end());
    state.counters["p50_us"] = frameMicros[frameMicros.size() / 2];
    state.counters["p99_us"] = frameMicros[frameMicros.size() * 99 / 100];
  }
}

void BM_WholeFrameTitle(benchmark::State& state) {
  RunningGame running(app::Options{});
  MeasureFrames(state, "title", running);
}

void BM_WholeFramePackList(benchmark::State& state) {
  RunningGame running(app::Options{}, Taps({{270, 760}}));
  MeasureFrames(state, "packs", running);
}

void BM_WholeFrameLevelGrid(benchmark::State& state) {
  RunningGame running(app::Options{}, Taps({{270, 760}, {270, 180}}));
  MeasureFrames(state, "levels", running);
}

app::Options LargeBoardOptions() {
  app::Options options;
  options.level = app::LevelChoice{11, 1};  // pack 11 plays 8 x 10
  return options;
}

void BM_WholeFrameBoardAtRest(benchmark::State& state) {
  RunningGame running(LargeBoardOptions());
  if (running.Ready() && (!running.Board() || running.Board()->Model().COLUMN != 8)) {
    state.SkipWithError("no 8 x 10 board");
    return;
  }
  MeasureFrames(state, "board", running);
}

// The finger holds the first line and moves one cell on and back each frame at the
// end of its first cells.
void BM_WholeFrameBoardDragging(benchmark::State& state) {
  RunningGame running(LargeBoardOptions());
  if (!running.Ready() || !running.Board() || running.Board()->Model().COLUMN != 8) {
    state.SkipWithError("no 8 x 10 board");
    return;
  }
  const auto& line = running.Board()->Model().TrueLines.at(0);
  const size_t reach = std::min<size_t>(8, line.size() - 1);
  // Window pixels go to the pointer as the front end would put them (the offscreen
  // window's pixels are the drawable's).
  engine::Input& input = running.ctx.input;
  input.PointerDown(running.CellOnScreen(line[0]));
  running.game->Frame(kFrameSeconds);
  for (size_t i = 1; i <= reach; ++i) {
    input.PointerMove(running.CellOnScreen(line[i]));
    running.game->Frame(kFrameSeconds);
  }
  if (running.Board()->Model().UserLines.at(0).size() != reach + 1) {
    state.SkipWithError("the drag drew no line");
    return;
  }
  engine::Vec2 ends[2] = {running.CellOnScreen(line[reach - 1]), running.CellOnScreen(line[reach])};
  size_t frame = 0;
  MeasureFrames(state, "dragging", running, [&] { input.PointerMove(ends[frame++ % 2]); });
}

void BM_WholeFrameTitlePopup(benchmark::State& state) {
  RunningGame running(app::Options{});
  if (!running.Ready()) {
    state.SkipWithError("SDL could not start offscreen");
    return;
  }
  running.ctx.Get<Corvane::iPopup>().Show("A message over the title");
  for (int i = 0; i < 60; ++i) running.game->Frame(kFrameSeconds);  // fully open
  MeasureFrames(state, "popup", running);
}

#define WHOLE_FRAME(fn) \
  BENCHMARK(fn)->Unit(benchmark::kMicrosecond)->MinTime(1.0)->Repetitions(5)->ReportAggregatesOnly(true)
WHOLE_FRAME(BM_WholeFrameTitle);
WHOLE_FRAME(BM_WholeFramePackList);
WHOLE_FRAME(BM_WholeFrameLevelGrid);
WHOLE_FRAME(BM_WholeFrameBoardAtRest);
WHOLE_FRAME(BM_WholeFrameBoardDragging);
WHOLE_FRAME(BM_WholeFrameTitlePopup);

}  // namespace
