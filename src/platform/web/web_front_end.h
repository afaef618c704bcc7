// The browser as the game's front end: the page's canvas on WebGL 2, its touch, mouse
// and key events, and its size at the device pixel ratio. The game's screen is the
// page's safe area (inside a notch, rounded corners and a home bar, from
// env(safe-area-inset-*)): the game fits its layout to that and draws there, and the
// bands around it show only the background colour. Pointer positions are pixels of
// that screen, as the desktop's are window pixels.
#pragma once

#include <memory>
#include <string>

#include "engine/front_end.h"

namespace platform_web {

class WebFrontEnd : public engine::FrontEnd {
 public:
  // The canvas element is the page's "#canvas". Returns null (with a log line) when
  // WebGL 2 or the fonts cannot start.
  static std::unique_ptr<WebFrontEnd> Create(engine::Log& log);

  // True while the page is hidden from view (another tab, the phone locked).
  virtual bool PageHidden() const = 0;
  // Canvas pixels per CSS pixel (the device pixel ratio).
  virtual double PixelRatio() const = 0;
  // While held, touches, clicks and keys wait in their queue (a level pack is on its
  // way); let go, they reach the game in order.
  virtual void HoldInput(bool hold) = 0;
};

}  // namespace platform_web
