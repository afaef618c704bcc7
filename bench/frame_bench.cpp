// A whole rendered frame of the title view offscreen, and the start-up cost of the
// synthesised music.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "app/canvas_fit.h"
#include "app/scene_builder.h"
#include "engine/context.h"
#include "platform/sdl/sdl_front_end.h"
#include "platform/sdl/synth.h"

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

void BM_SynthMusic(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(platform_sdl::synth::Music());
}
BENCHMARK(BM_SynthMusic)->Unit(benchmark::kMillisecond);

}  // namespace
