// The desktop's run of the game: desktop services, the SDL front end, and a timed loop
// around the one-frame step.
#include "platform/sdl/program/game_loop.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "app/game.h"
#include "app/loop_control.h"
#include "app/scene_builder.h"
#include "app/script.h"
#include "app/toast.h"
#include "engine/context.h"
#include "platform/desktop/curl_http.h"
#include "platform/desktop/desktop_platform.h"
#include "platform/desktop/sqlite_preferences.h"
#include "platform/sdl/sdl_front_end.h"

namespace app {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Without vsync a window frame is at least this long, so an idle title does not spin
// a core.
constexpr std::chrono::microseconds kMinWindowFrame{4000};

void SetUpServices(engine::Context& ctx, const Options& options, const fs::path& program, const fs::path& dataDir) {
  ctx.log.verbose = options.verbose;
  ctx.random.Seed(options.seed ? *options.seed : engine::Random::SeedFromOs());

  std::error_code error;
  fs::create_directories(dataDir / "files", error);
  if (error) ctx.log.Warning("cannot create the data folder " + (dataDir / "files").string() + ": " + error.message());

  ctx.prefs = platform_desktop::OpenSqlitePreferences(dataDir / "prefs.db", ctx.log);
  engine::Resources::DataRootChoice data = engine::Resources::ChooseDataRoot(
      options.resourcesDir, std::getenv(engine::Resources::kResourcesVariable), program);
  if (!data.warning.empty()) ctx.log.Warning(data.warning);
  ctx.log.Info("game data from " + data.root.string() + " (" + data.source + ")");
  ctx.resources = engine::Resources(data.root, dataDir / "files");
  ctx.http = platform_desktop::MakeCurlHttpClient();
}

bool ScriptQuits(const std::vector<ScriptEvent>& events) {
  for (const auto& e : events)
    if (e.action == ScriptAction::Quit) return true;
  return false;
}

// Runs frames until the game ends or the frame limit is reached: a window frame's step
// is the time it took (at most kMaxFrameSeconds) and it lasts at least kMinWindowFrame;
// an offscreen frame steps kOffscreenFrameSeconds and runs at once.
void RunFrames(Game& game, const Options& options, engine::Log& log, Clock::time_point started) {
  Clock::time_point previous = Clock::now();
  float dt = kOffscreenFrameSeconds;
  while (true) {
    Clock::time_point frameStart = Clock::now();
    if (!options.offscreen && game.FramesDone() > 0) {
      dt = std::min(std::chrono::duration<float>(frameStart - previous).count(), kMaxFrameSeconds);
    }
    previous = frameStart;

    if (!game.Frame(dt)) break;
    if (game.FramesDone() == 1) {
      auto shown = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
      log.Info("first frame shown " + std::to_string(static_cast<int>(std::lround(shown))) + " ms after start");
    }
    if (options.frames && game.FramesDone() >= *options.frames) break;

    if (!options.offscreen) {
      auto spent = Clock::now() - frameStart;
      if (spent < kMinWindowFrame) std::this_thread::sleep_for(kMinWindowFrame - spent);
    }
  }
}

}  // namespace

int RunGame(const Options& options, const fs::path& program) {
  const Clock::time_point started = Clock::now();
  // The whole script is checked before anything starts.
  std::optional<ScriptPlayer> script;
  bool scriptQuits = false;
  if (options.scriptFile) {
    ParsedScript parsed = LoadScript(*options.scriptFile);
    if (!parsed.Ok()) {
      std::fprintf(stderr, "%s\n", parsed.error.c_str());
      return 2;
    }
    scriptQuits = ScriptQuits(parsed.events);
    script.emplace(std::move(parsed.events));
  }

  engine::Context ctx;
  fs::path dataDir = options.dataDir ? *options.dataDir : platform_desktop::DefaultDataDir();
  SetUpServices(ctx, options, program, dataDir);
  if (options.offscreen && !options.frames && !scriptQuits)
    ctx.log.Warning("offscreen run with neither --frames nor a script quit: it runs until stopped");

  platform_sdl::WindowOptions window;
  window.width = options.width;
  window.height = options.height;
  window.offscreen = options.offscreen;
  window.vsync = !options.offscreen;
  std::unique_ptr<platform_sdl::SdlFrontEnd> frontEnd = platform_sdl::SdlFrontEnd::Create(window, ctx.log);
  if (!frontEnd) {
    std::fprintf(stderr, "the window or renderer could not start\n");
    return 1;
  }
  ctx.screen = frontEnd->DrawableSize();
  ctx.sound = frontEnd->MakeSoundPlayer(ctx.log);

  platform_desktop::DesktopPlatformOptions platformOptions;
  platformOptions.dataDir = dataDir;
  platformOptions.setClipboard = [app = frontEnd.get()](const std::string& text) { app->SetClipboard(text); };
  platformOptions.showNotice = [&ctx](const std::string& message) { ShowToast(ctx, message); };
  ctx.platform = platform_desktop::MakeDesktopPlatform(std::move(platformOptions), ctx.log);

  BuildScene(ctx, options);
  Game game(ctx, *frontEnd, std::move(script));
  RunFrames(game, options, ctx.log, started);
  ctx.Get<LoopControl>().RunExitHooks(ctx);

  // The audio device and the clipboard callback go before SDL itself.
  ctx.sound = std::make_unique<engine::NullSoundPlayer>();
  ctx.platform.reset();
  return game.AllScreenshotsSaved() ? 0 : 1;
}

}  // namespace app
