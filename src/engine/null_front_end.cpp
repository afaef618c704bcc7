/*
 * Stands in for a real front end by drawing nothing: each pump begins an input frame and copies
 * the stored size to the context, rendering only counts frames, and screenshots fail with a logged
 * error.
 */
#include "engine/front_end.h"

#include "engine/context.h"

namespace engine {

bool NullFrontEnd::PumpEvents(Context& ctx) {
  ctx.input.BeginFrame();
  ctx.screen = size_;
  return !closed_;
}

void NullFrontEnd::Render(Context& /*ctx*/) { ++framesRendered_; }

bool NullFrontEnd::SaveScreenshot(const std::filesystem::path& file) {
  log_.Error("Screenshot " + Printable(file.string()) + ": this front end draws nothing");
  return false;
}

std::unique_ptr<SoundPlayer> NullFrontEnd::MakeSoundPlayer(Log& /*log*/) { return std::make_unique<NullSoundPlayer>(); }

}  // namespace engine
