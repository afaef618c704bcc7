/*
 * Works out how the interface, the board and the landscape column share a screen. FitCanvas does
 * the arithmetic; iCanvas publishes its result and sets the engine canvas's scale, and
 * FitBoardCanvas reuses the published size or fits the screen itself. SplitLandscape depends on
 * the screen alone.
 */
#include "shell/canvas_fit.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/context.h"
#include "engine/node.h"

namespace Corvane {

CanvasFit FitCanvas(engine::ScreenSize screen, engine::Vec2 referenceResolution) {
  CanvasFit fit;
  fit.RealWidth = screen.width;
  fit.RealHeight = screen.height;
  const int refW = static_cast<int>(referenceResolution.x);
  const int refH = static_cast<int>(referenceResolution.y);
  // A window can be momentarily empty (minimised); keep the reference shape then.
  if (fit.RealWidth <= 0 || fit.RealHeight <= 0 || refW <= 0 || refH <= 0) {
    // scaleFactor keeps its default of 1 here, so code that divides by it still can.
    fit.Width = refW;
    fit.Height = refH;
    fit.ratio = refH > 0 ? static_cast<float>(refW) / static_cast<float>(refH) : 1.0f;
    return fit;
  }
  fit.ratio = static_cast<float>(fit.RealWidth) / static_cast<float>(fit.RealHeight);
  // 0.5625 is 9 / 16, exact in a float, so a 1080 x 1920 screen takes this branch.
  if (fit.ratio >= 0.5625f) {
    fit.Height = refH;
    // A 1920 x 1080 screen gives 1920 * 1920 / 1080 = 3413 units at scale 0.5625. The product is
    // made in long long so that it cannot overflow an int.
    fit.Width = static_cast<int>(static_cast<long long>(fit.RealWidth) * refH / fit.RealHeight);
    fit.matchFactor = 1;
    fit.scaleFactor = static_cast<float>(fit.RealHeight) / static_cast<float>(refH);
  } else {
    fit.Width = refW;
    fit.Height = static_cast<int>(static_cast<long long>(fit.RealHeight) * refW / fit.RealWidth);
    fit.matchFactor = 0;
    fit.scaleFactor = static_cast<float>(fit.RealWidth) / static_cast<float>(refW);
  }
  return fit;
}

void iCanvas::Start() {
  // Must come first: the text shows the sizes it sets.
  renderUpdate();
  if (infoTxt && infoTxt->text) infoTxt->text->text = "Screen " + std::to_string(Width) + ":" + std::to_string(Height);
}

void iCanvas::renderUpdate() {
  CanvasFit fit = FitCanvas(ctx.screen, _referenceResolution);
  RealWidth = fit.RealWidth;
  RealHeight = fit.RealHeight;
  _ratio = fit.ratio;
  Width = fit.Width;
  Height = fit.Height;
  matchWidthOrHeight = fit.matchFactor;
  ctx.canvas.scaleFactor = fit.scaleFactor;
}

float iOSResolutionExtension::density(float ppi, int /*height*/) { return std::ceil(ppi / 163.0f); }

void SpritePivot::Start() {
  _fitResolution = canvas ? canvas->_referenceResolution
                          : engine::Vec2{engine::CanvasSpace::kReferenceWidth, engine::CanvasSpace::kReferenceHeight};
  // A sprite of no height gets 0 instead of a division by zero.
  _posYPerSize = _spriteSize.y != 0 ? _entryPosition.y / _spriteSize.y : 0;
}

BoardCanvas FitBoardCanvas(const iCanvas* canvas, engine::ScreenSize screen) {
  BoardCanvas board;
  if (canvas) {
    board.reference = canvas->_referenceResolution;
    board.fit.Width = canvas->Width;
    board.fit.Height = canvas->Height;
  }
  // Also covers an iCanvas that has not started, whose sizes are still 0. When it has, only Width
  // and Height are taken from it; the other fields of fit keep their defaults.
  if (board.fit.Width <= 0 || board.fit.Height <= 0) board.fit = FitCanvas(screen, board.reference);
  return board;
}

LandscapeSplit SplitLandscape(engine::ScreenSize screen) {
  LandscapeSplit split;
  if (screen.width <= screen.height || screen.height <= 0) return split;
  constexpr float kColumnWidth = engine::CanvasSpace::kReferenceWidth;
  split.on = true;
  // 2400 x 1080 gives min(1080, 1200) / 1080 = 1, a column of 1080 pixels; 1280 x 960 is held to
  // half its width, 640.
  split.chromeScale = std::min(static_cast<float>(screen.height), static_cast<float>(screen.width) * 0.5f) / kColumnWidth;
  split.columnPixels = kColumnWidth * split.chromeScale;
  return split;
}

}  // namespace Corvane
