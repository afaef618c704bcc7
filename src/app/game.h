// One step of the running game. A front end's loop calls Frame once per shown frame:
// the desktop from its own timed loop, a browser from its frame callback. Frame never
// blocks or sleeps; timing, the frame limit and pacing belong to the caller.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/script.h"

namespace engine {
class Context;
class FrontEnd;
}  // namespace engine

namespace app {

class Game {
 public:
  // The context must hold the built scene; both it and the front end outlive the game.
  Game(engine::Context& ctx, engine::FrontEnd& frontEnd, std::optional<ScriptPlayer> script = std::nullopt);

  // One whole step: the front end's events, the script's events that are due, the
  // frame hooks, the interface's dispatch, dt seconds of logic, the drawing and the
  // screenshots asked for this frame. Returns false when the game ends (the front end
  // was closed, the script or the game asked to quit); call it no more then.
  bool Frame(float dt);

  // Frames run to the end (a frame that found the front end closed is not counted).
  int FramesDone() const { return framesDone_; }
  // False once a screenshot could not be saved; the run then ends with code 1.
  bool AllScreenshotsSaved() const { return allScreenshotsSaved_; }

 private:
  struct FrameRequests {
    std::vector<std::string> screenshots;  // taken after this frame is drawn
    bool quit = false;                     // after this frame
  };
  void ApplyScriptEvent(const ScriptEvent& event, FrameRequests& requests);
  void SaveScreenshots(const std::vector<std::string>& files);

  engine::Context& ctx_;
  engine::FrontEnd& frontEnd_;
  std::optional<ScriptPlayer> script_;
  int framesDone_ = 0;
  bool allScreenshotsSaved_ = true;
};

}  // namespace app
