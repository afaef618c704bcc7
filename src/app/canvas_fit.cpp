/*
 * Copies the scale from the shell's fitting rule into the canvas, unless the screen is empty.
 */
#include "app/canvas_fit.h"

#include "engine/context.h"
#include "shell/canvas_fit.h"

namespace app {

void FitCanvasToScreen(engine::Context& ctx) {
  if (ctx.screen.width <= 0 || ctx.screen.height <= 0) return;
  ctx.canvas.scaleFactor = Corvane::FitCanvas(ctx.screen).scaleFactor;
}

}  // namespace app
