// What to draw again: the last frame's picture stays in the frame texture, so a new
// frame need only be drawn inside the places where its drawing calls differ from the
// last frame's (where a changed call was and where it is now). Calls are drawn in order,
// each over the ones before; inside such a place every call that reaches it is drawn
// again, clipped to it, so the pixels there come out as a whole redraw would make them.
// No SDL drawing here, so the choice can be tested on its own.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/sdl/draw_call.h"

namespace platform_sdl {

class FrameDiff {
 public:
  // Beyond this share of the screen or this many places, the whole frame is drawn.
  static constexpr double kMostOfTheScreen = 0.5;
  static constexpr size_t kMostPlaces = 48;

  struct Plan {
    bool whole = true;           // draw everything
    std::vector<SDL_Rect> dirty;  // else only these places (none: nothing changed)
    size_t same = 0;             // leading calls equal to the last frame's (0: none can be told)
  };

  // The frame's calls against the last frame's; the frame texture is assumed to hold the
  // last frame afterwards. `plan` keeps its storage from frame to frame.
  void Next(const DrawCall* calls, size_t count, SDL_Rect screen, SDL_Color background, Plan& plan);
  // The frame texture no longer holds the last frame.
  void Forget() { valid_ = false; }

 private:
  void AddPlace(const SDL_Rect& box, SDL_Rect screen, Plan& plan) const;
  void Merge(Plan& plan) const;

  bool valid_ = false;
  SDL_Rect screen_{};
  SDL_Color background_{};
  std::vector<DrawCall> previous_;
};

}  // namespace platform_sdl
