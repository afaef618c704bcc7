/*
 * Runs one frame as a fixed sequence: front end events, due script events, frame hooks, interface
 * dispatch, the logic step, the remaining keys, then drawing. Screenshot and quit requests made by
 * the script are gathered in a record that lives for one frame and acted on after drawing, so a
 * frame that quits is still drawn and counted.
 */
#include "app/game.h"

#include "app/loop_control.h"
#include "engine/context.h"
#include "engine/front_end.h"
#include "engine/key_names.h"
#include "engine/keyboard_focus.h"
#include "engine/ui.h"

namespace app {

Game::Game(engine::Context& ctx, engine::FrontEnd& frontEnd, std::optional<ScriptPlayer> script)
    : ctx_(ctx), frontEnd_(frontEnd), script_(std::move(script)) {}

bool Game::Frame(float dt) {
  if (!frontEnd_.PumpEvents(ctx_)) return false;
  FrameRequests requests;
  if (script_)
    for (const ScriptEvent& event : script_->TakeDue(ctx_.time)) ApplyScriptEvent(event, requests);

  LoopControl& loop = ctx_.Get<LoopControl>();
  loop.RunFrameHooks(ctx_);
  engine::DispatchUi(ctx_);
  ctx_.Step(dt);
  // After the update: the boards have taken the keys they use; the rest move the
  // menus' focus.
  engine::DispatchKeys(ctx_);
  frontEnd_.Render(ctx_);

  // Runs on a quitting frame too, so a script may ask for a screenshot and quit at the same
  // moment.
  SaveScreenshots(requests.screenshots);
  ++framesDone_;
  return !requests.quit && !loop.QuitRequested();
}

void Game::ApplyScriptEvent(const ScriptEvent& event, FrameRequests& requests) {
  switch (event.action) {
    case ScriptAction::Down: ctx_.input.PointerDown(event.point); break;
    case ScriptAction::Move: ctx_.input.PointerMove(event.point); break;
    case ScriptAction::Up: ctx_.input.PointerUp(event.point); break;
    case ScriptAction::Key:
      if (auto named = engine::KeyFromName(event.argument)) {
        // Escape sets the back flag instead of going in as a key press; an unknown key name is
        // ignored.
        if (named->isEscape) ctx_.input.backPressed = true;
        else ctx_.input.PressKey(named->press);
      }
      break;
    case ScriptAction::Screenshot: requests.screenshots.push_back(event.argument); break;
    case ScriptAction::Quit: requests.quit = true; break;
  }
}

void Game::SaveScreenshots(const std::vector<std::string>& files) {
  for (const std::string& file : files) {
    if (frontEnd_.SaveScreenshot(file)) {
      ctx_.log.Info("screenshot saved to " + engine::Printable(file));
    } else {
      ctx_.log.Error("screenshot could not be saved to " + engine::Printable(file));
      // One failure marks the whole run, but the remaining files are still tried.
      allScreenshotsSaved_ = false;
    }
  }
}

}  // namespace app
