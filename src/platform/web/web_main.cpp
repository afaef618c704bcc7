// The browser's run of the game: the options from the page's address, the browser's
// services, the WebGL front end, and the one-frame step driven by the browser's
// animation callback.
#include <emscripten.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/game.h"
#include "app/loop_control.h"
#include "app/options.h"
#include "app/scene_builder.h"
#include "app/toast.h"
#include "engine/context.h"
#include "platform/web/local_storage_preferences.h"
#include "platform/web/pack_loader.h"
#include "platform/web/view_depth.h"
#include "platform/web/web_bridge.h"
#include "platform/web/web_front_end.h"
#include "platform/web/web_services.h"
#include "platform/web/web_options.h"

namespace {

// Saved files (endless boards) are written to IndexedDB this often, and whenever the
// page is hidden.
constexpr double kFilesSaveSeconds = 20;
// Every button answers over at least this many CSS pixels on a side, the size a
// fingertip hits reliably.
constexpr double kMinTargetCssPixels = 44;
constexpr const char* kDamagedNotice = "Some saved progress could not be read and was reset";

struct WebRun {
  engine::Context ctx;
  std::unique_ptr<platform_web::WebFrontEnd> frontEnd;
  std::unique_ptr<app::Game> game;
  double lastFrame = 0;
  double lastFilesSave = 0;
  bool wasHidden = false;
  bool firstFrameShown = false;
  bool damagedFound = false;  // a stored value was reset: told once, after the first frame
  bool damagedTold = false;
  platform_web::ViewDepth depth;
  platform_web::PackLoader packs;
};

// A notice on the canvas, and in the page's live region for screen readers.
void ShowNotice(engine::Context& ctx, const std::string& message) {
  app::ShowToast(ctx, message);
  tangle_announce(message.c_str());
}

void ForwardLog(engine::Log& log) {
  log.toStderr = false;
  log.Subscribe([&log](engine::LogKind kind, const std::string& message) {
    const std::string line = std::string("[") + engine::LogKindName(kind) + "] " + message;
    switch (kind) {
      case engine::LogKind::Error:
      case engine::LogKind::Assertion:
      case engine::LogKind::Exception: tangle_log(0, line.c_str()); break;
      case engine::LogKind::Warning: tangle_log(1, line.c_str()); break;
      case engine::LogKind::Information:
        if (log.verbose) tangle_log(2, line.c_str());
        break;
    }
  });
}

void Tick(void* data) {
  auto& run = *static_cast<WebRun*>(data);
  const double now = emscripten_get_now();
  // A hidden page stands still; shown again it goes on from where it was, not by the
  // time it was away.
  if (run.frontEnd->PageHidden()) {
    run.wasHidden = true;
    return;
  }
  float dt = static_cast<float>((now - run.lastFrame) / 1000.0);
  if (run.wasHidden || !run.firstFrameShown || !(dt > 0)) dt = app::kOffscreenFrameSeconds;
  dt = std::min(dt, app::kMaxFrameSeconds);
  run.wasHidden = false;
  run.lastFrame = now;

  const float scale = run.ctx.canvas.scaleFactor;
  if (scale > 0) run.ctx.scene.minCanvasTarget = static_cast<float>(kMinTargetCssPixels * run.frontEnd->PixelRatio() / scale);
  const bool shownBefore = run.firstFrameShown;
  const bool goesOn = run.game->Frame(dt);
  tangle_frame_time(emscripten_get_now() - now);
  if (!run.firstFrameShown) {
    run.firstFrameShown = true;
    tangle_first_frame();
  } else if (run.damagedFound && !run.damagedTold) {
    run.damagedTold = true;
    ShowNotice(run.ctx, kDamagedNotice);
  }
  // The sound cues are made after the first frame is on the screen, one a frame.
  if (auto* cues = shownBefore ? dynamic_cast<platform_web::CueMaker*>(run.ctx.sound.get()) : nullptr)
    cues->MakeNextCue();
  if (now - run.lastFilesSave > kFilesSaveSeconds * 1000) {
    run.lastFilesSave = now;
    tangle_files_save();
  }
  if (!goesOn) {
    // Back on the title ends a desktop run; the page stops and goes back to where the
    // player came from.
    run.ctx.log.Info("the game ended");
    emscripten_cancel_main_loop();
    tangle_leave_page();
    return;
  }
  tangle_history_sync(run.depth.Measure(run.ctx));
  run.frontEnd->HoldInput(run.packs.Waiting(run.ctx));
}

}  // namespace

int main() {
  auto* run = new WebRun();  // lives as long as the page
  engine::Context& ctx = run->ctx;
  ForwardLog(ctx.log);

  char* query = tangle_query_string();
  app::Options options = platform_web::OptionsFromQuery(query ? query : "", ctx.log);
  std::free(query);
  ctx.log.verbose = options.verbose;
  ctx.random.Seed(options.seed ? *options.seed : engine::Random::SeedFromOs());

  ctx.prefs = platform_web::MakeLocalStoragePreferences(ctx.log, [run] { run->damagedFound = true; });
  ctx.resources = engine::Resources("/data", "/files");
  ctx.http = platform_web::MakeFetchHttpClient();

  run->frontEnd = platform_web::WebFrontEnd::Create(ctx.log);
  if (!run->frontEnd) {
    EM_ASM({ if (Module.onStartFailed) Module.onStartFailed(); });
    return 1;
  }
  ctx.screen = run->frontEnd->DrawableSize();
  ctx.sound = run->frontEnd->MakeSoundPlayer(ctx.log);
  ctx.platform = platform_web::MakeWebPlatform([&ctx](const std::string& message) { ShowNotice(ctx, message); }, ctx.log);

  app::BuildScene(ctx, options);
  run->game = std::make_unique<app::Game>(ctx, *run->frontEnd);
  run->lastFrame = emscripten_get_now();
  run->lastFilesSave = run->lastFrame;
  // 0 frames per second: the browser's animation callback sets the pace.
  emscripten_set_main_loop_arg(Tick, run, 0, 0);
  return 0;
}
