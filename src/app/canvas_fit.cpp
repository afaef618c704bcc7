#include "app/canvas_fit.h"

#include <algorithm>

#include "engine/context.h"

namespace app {

void FitCanvasToScreen(engine::Context& ctx) {
  if (ctx.screen.width <= 0 || ctx.screen.height <= 0) return;
  float byWidth = ctx.screen.width / engine::CanvasSpace::kReferenceWidth;
  float byHeight = ctx.screen.height / engine::CanvasSpace::kReferenceHeight;
  ctx.canvas.scaleFactor = std::min(byWidth, byHeight);
}

}  // namespace app
