// Fitting the interface canvas to the screen. The interface is laid out for a portrait
// reference screen of 1080 x 1920 units: screens of 9:16 or wider keep the reference
// height, narrower ones the reference width.
#pragma once

#include "engine/behaviour.h"
#include "engine/camera.h"
#include "engine/math.h"

namespace engine {
class Context;
class Node;
}  // namespace engine

namespace Corvane {

// The canvas size for one screen, in reference units.
struct CanvasFit {
  int RealWidth = 0;
  int RealHeight = 0;
  int Width = 0;
  int Height = 0;
  float ratio = 0;        // screen width / height
  float matchFactor = 1;  // 1: the canvas matches the height, 0: the width
  float scaleFactor = 1;  // screen pixels per canvas unit
};

// Sizes in integer arithmetic (reference values truncated, divisions truncate).
CanvasFit FitCanvas(engine::ScreenSize screen, engine::Vec2 referenceResolution = {engine::CanvasSpace::kReferenceWidth,
                                                                                   engine::CanvasSpace::kReferenceHeight});

// Behaviour on the interface canvas: publishes the canvas size in reference units and
// sets the engine canvas's scale to match.
class iCanvas : public engine::Behaviour {
 public:
  explicit iCanvas(engine::Context& context) : ctx(context) {}

  engine::Context& ctx;
  engine::Vec2 _referenceResolution{engine::CanvasSpace::kReferenceWidth, engine::CanvasSpace::kReferenceHeight};
  int RealWidth = 0;
  int RealHeight = 0;
  int Width = 0;
  int Height = 0;
  float _ratio = 0.56f;
  float matchWidthOrHeight = 1;     // the canvas scaler's match factor
  engine::Node* infoTxt = nullptr;  // optional text node showing the canvas size

  // First frame: size the canvas and show its size.
  void Start() override;
  // Recomputes the sizes from the current screen.
  void renderUpdate();
};

struct iOSResolutionExtension {
  // Display density factor: ppi / 163, raised to the next whole number when it has a
  // fraction. The height is not used.
  static float density(float ppi, int height);
};

// Marks content that must stay inside the safe area; no behaviour of its own.
class iContentSafe : public engine::Behaviour {};

// Keeps a sprite's vertical place proportional to its size on the fitted canvas.
class SpritePivot : public engine::Behaviour {
 public:
  iCanvas* canvas = nullptr;  // the canvas whose reference resolution applies
  engine::Vec2 _spriteSize{};
  float _screenWidth = 5;
  engine::Vec2 _entryPosition{};
  engine::Vec2 _fitResolution{};
  float _posY = 0;
  float _posYPerSize = 0;

  void Start() override;
};

// The canvas a board's camera is fitted to: the scene's iCanvas when it has measured one,
// else the fit of the screen; and how much wider than the reference shape it is (1 when
// it is as narrow as the reference or narrower), which widens the camera to match.
struct BoardCanvas {
  engine::Vec2 reference{engine::CanvasSpace::kReferenceWidth, engine::CanvasSpace::kReferenceHeight};
  CanvasFit fit;
  float ReferenceShape() const { return reference.x / reference.y; }
  float Shape() const { return static_cast<float>(fit.Width) / static_cast<float>(fit.Height > 0 ? fit.Height : 1); }
  float Widening() const { return ReferenceShape() / Shape() > 1.0f ? ReferenceShape() / Shape() : 1.0f; }
};
BoardCanvas FitBoardCanvas(const iCanvas* canvas, engine::ScreenSize screen);

// A screen wider than tall is split in two: the board on the left, and on the right a
// column of the reference width holding the board's counters and buttons. The column
// takes the screen's height as the reference width, as the same phone held upright
// does, and at most half the screen's width.
struct LandscapeSplit {
  bool on = false;
  float chromeScale = 0;   // screen pixels per reference unit in the column
  float columnPixels = 0;  // the column's width in screen pixels
  float BoardPixels(engine::ScreenSize screen) const { return static_cast<float>(screen.width) - columnPixels; }
};
LandscapeSplit SplitLandscape(engine::ScreenSize screen);

}  // namespace Corvane
