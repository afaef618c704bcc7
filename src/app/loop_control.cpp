/*
 * Keeps two separate lists of named callbacks, one for each frame and one for the run's end. The
 * names play no part in running them, and duplicates are kept.
 */
#include "app/loop_control.h"

namespace app {

void LoopControl::AddFrameHook(std::string name, FrameHook hook) {
  hooks_.push_back({std::move(name), std::move(hook)});
}

void LoopControl::RunFrameHooks(engine::Context& ctx) {
  // Index loop: a hook may add another hook.
  for (size_t i = 0; i < hooks_.size(); ++i) hooks_[i].hook(ctx);
}

void LoopControl::AddExitHook(std::string name, FrameHook hook) {
  exitHooks_.push_back({std::move(name), std::move(hook)});
}

void LoopControl::RunExitHooks(engine::Context& ctx) {
  for (size_t i = 0; i < exitHooks_.size(); ++i) exitHooks_[i].hook(ctx);
}

}  // namespace app
