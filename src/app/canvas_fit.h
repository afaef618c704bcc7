// Sizes the canvas so that the 1080 x 1920 reference layout fits the screen whole.
#pragma once

namespace engine {
class Context;
}

namespace app {

// Sets ctx.canvas.scaleFactor from the current screen by the shell's one fitting rule
// (Corvane::FitCanvas in shell/canvas_fit.h): min(width / 1080, height / 1920). An
// empty screen (a minimised window) leaves the scale as it was.
void FitCanvasToScreen(engine::Context& ctx);

}  // namespace app
