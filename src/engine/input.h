// Input state of one frame: the primary pointer (mouse or first finger) and keys.
#pragma once

#include "engine/math.h"

namespace engine {

struct Input {
  bool held = false;      // the pointer is pressed
  bool wentDown = false;  // it was pressed during this frame
  bool wentUp = false;    // it was released during this frame
  Vec2 screenPosition{};  // window pixels, origin top-left
  bool backPressed = false;  // Escape or the system back gesture, this frame
  bool undoPressed = false;  // Ctrl+Z, this frame

  // Clears the one-frame flags; the platform calls it before pumping the next events.
  void BeginFrame() {
    wentDown = wentUp = backPressed = undoPressed = false;
  }
  void PointerDown(Vec2 p) { held = true; wentDown = true; screenPosition = p; }
  void PointerMove(Vec2 p) { screenPosition = p; }
  void PointerUp(Vec2 p) { held = false; wentUp = true; screenPosition = p; }
};

}  // namespace engine
