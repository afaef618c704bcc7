// Orthographic camera and the canvas's reference units.
#pragma once

#include "engine/math.h"

namespace engine {

struct ScreenSize {
  int width = 540;
  int height = 960;
  float Aspect() const { return height > 0 ? static_cast<float>(width) / height : 1.0f; }
};

class Camera {
 public:
  float orthographicSize = 5.0f;  // half of the visible height in world units
  Vec2 position{};                // world point at the screen centre
  Color background = Color::FromHex(0x101820);

  // Window pixels (origin top-left, y down) to world units (y up), and back.
  Vec2 ScreenToWorld(Vec2 screen, ScreenSize size) const;
  Vec2 WorldToScreen(Vec2 world, ScreenSize size) const;
  float PixelsPerUnit(ScreenSize size) const { return size.height / (2.0f * orthographicSize); }
};

// The canvas is laid out in reference units (1080 x 1920 for a portrait phone); the
// screen-fitting code sets how many pixels one unit takes.
struct CanvasSpace {
  static constexpr float kReferenceWidth = 1080.0f;
  static constexpr float kReferenceHeight = 1920.0f;
  float scaleFactor = 0.5f;  // pixels per canvas unit

  // Canvas units have their origin at the screen centre with y up.
  Vec2 ScreenToCanvas(Vec2 screen, ScreenSize size) const;
  Vec2 CanvasToScreen(Vec2 canvas, ScreenSize size) const;
  // Canvas-unit width and height of the whole screen.
  Vec2 Extent(ScreenSize size) const { return {size.width / scaleFactor, size.height / scaleFactor}; }
};

}  // namespace engine
