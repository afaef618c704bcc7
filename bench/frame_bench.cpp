// A whole rendered frame of the title view offscreen, the game's whole one-frame step
// over the SDL front end, a press's hit test on the title, and the start-up cost of the
// synthesised music.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iterator>

#include "app/canvas_fit.h"
#include "app/game.h"
#include "app/scene_builder.h"
#include "engine/context.h"
#include "engine/scene.h"
#include "platform/sdl/sdl_front_end.h"
#include "platform/common/synth.h"

namespace {

void BM_TitleFrame(benchmark::State& state) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  engine::Context ctx;
  ctx.log.toStderr = false;
  platform_sdl::WindowOptions window;
  window.width = 540;
  window.height = 960;
  window.offscreen = true;
  window.vsync = false;
  auto sdl = platform_sdl::SdlFrontEnd::Create(window, ctx.log);
  if (!sdl) {
    state.SkipWithError("SDL could not start offscreen");
    return;
  }
  ctx.screen = sdl->DrawableSize();
  app::BuildScene(ctx, app::Options{});
  for (auto _ : state) {
    app::FitCanvasToScreen(ctx);
    ctx.Step(1.0f / 60);
    sdl->Render(ctx);
  }
}
BENCHMARK(BM_TitleFrame)->Unit(benchmark::kMicrosecond);

// Game::Frame on the title: pump, frame hooks, interface dispatch, step and drawing.
void BM_GameFrame(benchmark::State& state) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  engine::Context ctx;
  ctx.log.toStderr = false;
  platform_sdl::WindowOptions window;
  window.offscreen = true;
  window.vsync = false;
  auto frontEnd = platform_sdl::SdlFrontEnd::Create(window, ctx.log);
  if (!frontEnd) {
    state.SkipWithError("SDL could not start offscreen");
    return;
  }
  ctx.screen = frontEnd->DrawableSize();
  app::BuildScene(ctx, app::Options{});
  app::Game game(ctx, *frontEnd);
  for (auto _ : state)
    if (!game.Frame(1.0f / 60)) state.SkipWithError("the game ended");
}
BENCHMARK(BM_GameFrame)->Unit(benchmark::kMicrosecond);

// The scene hit test of a press on the title's canvas (as the interface dispatch makes
// it), at points over the play button, the title and empty backdrop in turn.
void BM_TitlePressHitTest(benchmark::State& state) {
  engine::Context ctx;
  ctx.log.toStderr = false;
  ctx.screen = {540, 960};
  app::BuildScene(ctx, app::Options{});
  app::FitCanvasToScreen(ctx);
  ctx.Step(1.0f / 60);
  const engine::Vec2 presses[] = {{270, 760}, {270, 180}, {60, 500}, {480, 900}};
  size_t i = 0;
  for (auto _ : state) {
    engine::Vec2 p = ctx.canvas.ScreenToCanvas(presses[i++ % std::size(presses)], ctx.screen);
    benchmark::DoNotOptimize(ctx.scene.HitTest(p, engine::Layer::Canvas));
  }
}
BENCHMARK(BM_TitlePressHitTest)->Unit(benchmark::kNanosecond);

void BM_SynthMusic(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(platform_common::synth::Music());
}
BENCHMARK(BM_SynthMusic)->Unit(benchmark::kMillisecond);

// The short cues, made when the sound player starts.
void BM_SynthShortCues(benchmark::State& state) {
  namespace synth = platform_common::synth;
  for (auto _ : state)
    for (const synth::CueSound& cue : synth::Cues())
      if (cue.make != synth::Music) benchmark::DoNotOptimize(cue.make());
}
BENCHMARK(BM_SynthShortCues)->Unit(benchmark::kMillisecond);

}  // namespace
