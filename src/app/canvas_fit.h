// Sizes the canvas so that the 1080 x 1920 reference layout fits the screen whole.
#pragma once

namespace engine {
class Context;
}

namespace app {

// scaleFactor = min(width / 1080, height / 1920) of the current screen.
void FitCanvasToScreen(engine::Context& ctx);

}  // namespace app
