// What the running game asks of its frame loop: per-frame hooks that run before the
// logic step, and a request to end the run. One instance per context (ctx.Get).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Context;
}

namespace app {

class LoopControl {
 public:
  using FrameHook = std::function<void(engine::Context&)>;

  explicit LoopControl(engine::Context& /*ctx*/) {}

  // Hooks run every frame, in the order they were added, after input and the script
  // and before ctx.Step.
  void AddFrameHook(std::string name, FrameHook hook);
  void RunFrameHooks(engine::Context& ctx);
  size_t HookCount() const { return hooks_.size(); }

  // Hooks run once when the run ends (after the last frame), in the order added.
  void AddExitHook(std::string name, FrameHook hook);
  void RunExitHooks(engine::Context& ctx);

  void RequestQuit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }

 private:
  struct NamedHook {
    std::string name;
    FrameHook hook;
  };
  std::vector<NamedHook> hooks_;
  std::vector<NamedHook> exitHooks_;
  bool quitRequested_ = false;
};

// A window frame longer than this is treated as this long (a pause in the debugger or
// a dragged window must not throw the animations far ahead).
inline constexpr float kMaxFrameSeconds = 0.1f;
// The step of every offscreen frame, so that a replay is the same on every machine.
inline constexpr float kOffscreenFrameSeconds = 1.0f / 60.0f;

}  // namespace app
