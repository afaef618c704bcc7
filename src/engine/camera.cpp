/*
 * Maps points between window pixels and world or canvas units, measuring from the screen centre
 * and flipping y; each pair are inverses.
 */
#include "engine/camera.h"

namespace engine {

Vec2 Camera::ScreenToWorld(Vec2 screen, ScreenSize size) const {
  float ppu = PixelsPerUnit(size);
  // With the defaults, 960 pixels span 10 units, 96 each, so pixel (366, 480) lies one unit right
  // of position.
  return {position.x + (screen.x - size.width * 0.5f) / ppu, position.y - (screen.y - size.height * 0.5f) / ppu};
}

Vec2 Camera::WorldToScreen(Vec2 world, ScreenSize size) const {
  float ppu = PixelsPerUnit(size);
  return {size.width * 0.5f + (world.x - position.x) * ppu, size.height * 0.5f - (world.y - position.y) * ppu};
}

Vec2 CanvasSpace::ScreenToCanvas(Vec2 screen, ScreenSize size) const {
  return {(screen.x - size.width * 0.5f) / scaleFactor, (size.height * 0.5f - screen.y) / scaleFactor};
}

Vec2 CanvasSpace::CanvasToScreen(Vec2 canvas, ScreenSize size) const {
  return {size.width * 0.5f + canvas.x * scaleFactor, size.height * 0.5f - canvas.y * scaleFactor};
}

}  // namespace engine
