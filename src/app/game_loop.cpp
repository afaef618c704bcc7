/*
 * Takes the desktop game from parsed options to an exit code. RunGame checks the script first,
 * fills one engine::Context with services, opens SDL, builds the scene and hands over to
 * RunFrames. Each pass there pumps window events, applies script input that is due, runs hooks and
 * interface dispatch, steps the logic and draws. The context is the state all these steps share,
 * so input written early in a pass is there for the dispatch in the same pass.
 */
#include "app/game_loop.h"

#include <chrono>
#include <cstdio>
#include <optional>
#include <thread>

#include "app/loop_control.h"
#include "app/scene_builder.h"
#include "app/script.h"
#include "app/toast.h"
#include "engine/context.h"
#include "engine/ui.h"
#include "platform/sdl/sdl_app.h"

namespace app {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Without vsync a window frame is at least this long, so an idle title does not spin
// a core.
constexpr std::chrono::microseconds kMinWindowFrame{4000};

void SetUpServices(engine::Context& ctx, const Options& options, const fs::path& executable, const fs::path& dataDir) {
  ctx.log.verbose = options.verbose;
  ctx.random.Seed(options.seed ? *options.seed : engine::Random::SeedFromOs());

  // This comes before the preferences are opened because SQLite creates a database file but not
  // its folder. The error_code overload reports failure without throwing, so a failed creation is
  // logged and the start goes on.
  std::error_code error;
  fs::create_directories(dataDir / "files", error);
  if (error) ctx.log.Warning("cannot create the data folder " + (dataDir / "files").string() + ": " + error.message());

  ctx.prefs = engine::OpenSqlitePreferences(dataDir / "prefs.db", ctx.log);
  fs::path dataRoot = options.resourcesDir ? *options.resourcesDir : engine::Resources::FindDataRoot(executable);
  ctx.resources = engine::Resources(dataRoot, dataDir / "files");
  ctx.http = engine::MakeCurlHttpClient();
}

struct FrameRequests {
  std::vector<std::string> screenshots;  // taken after this frame is drawn
  bool quit = false;                     // after this frame
};

// Pointer and key events go straight into ctx.input, as real input would, while screenshots and
// quit are only noted in requests because they must wait until the frame is drawn. A key other
// than Escape has no effect.
void ApplyScriptEvent(const ScriptEvent& event, engine::Context& ctx, FrameRequests& requests) {
  switch (event.action) {
    case ScriptAction::Down: ctx.input.PointerDown(event.point); break;
    case ScriptAction::Move: ctx.input.PointerMove(event.point); break;
    case ScriptAction::Up: ctx.input.PointerUp(event.point); break;
    case ScriptAction::Key:
      if (event.argument == kKeyEscape) ctx.input.backPressed = true;
      break;
    case ScriptAction::Screenshot: requests.screenshots.push_back(event.argument); break;
    case ScriptAction::Quit: requests.quit = true; break;
  }
}

bool ScriptQuits(const std::vector<ScriptEvent>& events) {
  for (const auto& e : events)
    if (e.action == ScriptAction::Quit) return true;
  return false;
}

// Runs frames until a reason to stop; returns false when a screenshot failed.
bool RunFrames(engine::Context& ctx, platform_sdl::SdlApp& sdl, const Options& options,
               std::optional<ScriptPlayer>& script) {
  LoopControl& loop = ctx.Get<LoopControl>();
  bool allScreenshotsSaved = true;
  int framesDone = 0;
  Clock::time_point previous = Clock::now();
  float dt = kOffscreenFrameSeconds;

  while (true) {
    Clock::time_point frameStart = Clock::now();
    // The first frame has no earlier one to measure, so it uses the 1/60 s default, as every
    // offscreen frame does. Later window frames use the measured time up to the cap: a 2.5 s stall
    // advances the game by 0.1 s.
    if (!options.offscreen && framesDone > 0) {
      dt = std::min(std::chrono::duration<float>(frameStart - previous).count(), kMaxFrameSeconds);
    }
    previous = frameStart;

    if (!sdl.PumpEvents(ctx)) break;
    FrameRequests requests;
    if (script)
      for (const ScriptEvent& event : script->TakeDue(ctx.time)) ApplyScriptEvent(event, ctx, requests);

    loop.RunFrameHooks(ctx);
    engine::DispatchUi(ctx);
    ctx.Step(dt);
    sdl.Render(ctx);

    for (const std::string& file : requests.screenshots) {
      if (sdl.SaveScreenshot(file)) {
        ctx.log.Info("screenshot saved to " + file);
      } else {
        ctx.log.Error("screenshot could not be saved to " + file);
        allScreenshotsSaved = false;
      }
    }
    ++framesDone;
    // Tested after the screenshots are saved, so a script that asks for a picture and a quit in
    // the same frame still gets its picture.
    if (requests.quit || loop.QuitRequested()) break;
    if (options.frames && framesDone >= *options.frames) break;

    if (!options.offscreen) {
      // Sleeps only for what is left of the minimum: a frame that took 1.5 ms waits another 2.5
      // ms, and one held longer by vsync does not wait.
      auto spent = Clock::now() - frameStart;
      if (spent < kMinWindowFrame) std::this_thread::sleep_for(kMinWindowFrame - spent);
    }
  }
  return allScreenshotsSaved;
}

}  // namespace

int RunGame(const Options& options, const fs::path& executable) {
  // The whole script is checked before anything starts.
  std::optional<ScriptPlayer> script;
  bool scriptQuits = false;
  if (options.scriptFile) {
    ParsedScript parsed = LoadScript(*options.scriptFile);
    if (!parsed.Ok()) {
      std::fprintf(stderr, "%s\n", parsed.error.c_str());
      return 2;
    }
    // Must be asked before the events are moved into the player on the next line.
    scriptQuits = ScriptQuits(parsed.events);
    script.emplace(std::move(parsed.events));
  }

  engine::Context ctx;
  fs::path dataDir = options.dataDir ? *options.dataDir : engine::DefaultDataDir();
  SetUpServices(ctx, options, executable, dataDir);
  if (options.offscreen && !options.frames && !scriptQuits)
    ctx.log.Warning("offscreen run with neither --frames nor a script quit: it runs until stopped");

  platform_sdl::WindowOptions window;
  window.width = options.width;
  window.height = options.height;
  window.offscreen = options.offscreen;
  window.vsync = !options.offscreen;
  std::unique_ptr<platform_sdl::SdlApp> sdl = platform_sdl::SdlApp::Create(window, ctx.log);
  if (!sdl) {
    std::fprintf(stderr, "the window or renderer could not start\n");
    return 1;
  }
  ctx.screen = sdl->DrawableSize();
  ctx.sound = platform_sdl::MakeSdlSoundPlayer(ctx.log);

  engine::DesktopPlatformOptions platformOptions;
  platformOptions.dataDir = dataDir;
  platformOptions.setClipboard = [app = sdl.get()](const std::string& text) { app->SetClipboard(text); };
  platformOptions.showNotice = [&ctx](const std::string& message) { ShowToast(ctx, message); };
  ctx.platform = engine::MakeDesktopPlatform(std::move(platformOptions), ctx.log);

  BuildScene(ctx, options);
  bool screenshotsSaved = RunFrames(ctx, *sdl, options, script);

  // The audio device and the clipboard callback go before SDL itself.
  ctx.sound = std::make_unique<engine::NullSoundPlayer>();
  // Locals are destroyed in reverse order, so sdl goes before ctx on return. The platform's
  // clipboard callback holds a raw pointer to sdl and must not outlive it.
  ctx.platform.reset();
  return screenshotsSaved ? 0 : 1;
}

}  // namespace app
