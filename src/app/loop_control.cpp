#include "app/loop_control.h"

namespace app {

void LoopControl::AddFrameHook(std::string name, FrameHook hook) {
  hooks_.push_back({std::move(name), std::move(hook)});
}

void LoopControl::RunFrameHooks(engine::Context& ctx) {
  // Index loop: a hook may add another hook.
  for (size_t i = 0; i < hooks_.size(); ++i) hooks_[i].hook(ctx);
}

}  // namespace app
