// Which leading part of a frame's drawing calls to keep as a picture. The calls are
// drawn in order, each over the ones before, so the picture after the first n calls
// can be kept in a texture and reused while those n calls stay the same: the frame
// then starts from a copy of it and draws only the rest.
//
// The choice follows how often each place in the list changed: a call that changes
// every frame or two ends the kept part; one that changes now and then (a light
// drifting one pixel every few frames) stays in it, and the kept picture is made again
// when it changes. No SDL here, so the choice can be tested on its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/sdl/draw_call.h"

namespace platform_sdl {

class FramePrefix {
 public:
  // The kept part may change this often, summed over its calls (changes per frame).
  static constexpr double kChangeBudget = 0.4;
  // A single call changing this often or more ends the kept part.
  static constexpr double kVolatile = 0.25;

  struct Plan {
    size_t fromKept = 0;  // calls [0, fromKept) come from the kept picture (0: none)
    size_t bake = 0;      // else, when not 0: draw [0, bake) into a new kept picture first
  };

  // Called once per frame with the frame's calls; the kept picture is then assumed to
  // hold what the plan says.
  Plan Next(const DrawCall* calls, size_t count);
  // The kept picture is gone (lost device, new screen size).
  void Forget() { keptLength_ = 0; }

 private:
  struct Place {
    std::int64_t lastChange = 0;  // frame of the last change of the call at this place
    std::int64_t interval = 0;    // frames between its last two changes; 0: changed once
  };
  double ChangeRate(const Place& place) const;

  std::int64_t frame_ = 0;
  std::vector<DrawCall> previous_;  // last frame's calls
  std::vector<DrawCall> kept_;      // the calls in the kept picture
  size_t keptLength_ = 0;
  std::vector<Place> places_;
};

}  // namespace platform_sdl
