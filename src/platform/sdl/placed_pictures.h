// Turned pictures drawn by the shapes' own maths where they land on the screen, for
// SDL's software renderer. That renderer turns a picture by turning a copy of it and
// placing the result at whole pixels, its size and centre cut to whole pixels first:
// two turned pieces of a line that should meet edge to edge can then sit a pixel
// apart. Worked out at each screen pixel instead, every piece's edges land where the
// maths puts them, to parts of a pixel. Each picture is kept, white with its coverage
// as alpha, and only blended in (tinted) while it stays where it is.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <list>
#include <map>
#include <string>

#include "platform/common/scene_layout.h"

namespace platform_sdl {

class PlacedPictures {
 public:
  // Pixels kept at most, over all pictures, and at most for one of them (larger
  // pictures are turned by SDL as before).
  static constexpr std::int64_t kPixelBudget = 2'000'000;
  static constexpr std::int64_t kLargestPicture = 256 * 256;

  explicit PlacedPictures(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~PlacedPictures();
  PlacedPictures(const PlacedPictures&) = delete;
  PlacedPictures& operator=(const PlacedPictures&) = delete;

  // The screen pixels the picture of a quad covers (its turned corners, and one pixel
  // more for the soft sides).
  static SDL_Rect BoxOf(const platform_common::ScreenQuad& quad);
  // Whether the quad's picture is small enough to be drawn this way.
  static bool Fits(const platform_common::ScreenQuad& quad);
  // Draws `shape` on the quad, tinted. False when it cannot (unknown shape, too large,
  // no memory): the caller then draws the ordinary way.
  bool Draw(const std::string& shape, const platform_common::ScreenQuad& quad, SDL_Color colour);

 private:
  struct Key {
    std::string shape;
    float cx, cy, width, height, rx, ry, ux, uy;
    auto operator<=>(const Key&) const = default;
  };
  struct Entry {
    Key key;
    SDL_Texture* texture;
    SDL_Rect box;
  };
  const Entry* Make(const Key& key, const platform_common::ScreenQuad& quad);
  void Evict(std::int64_t room);

  SDL_Renderer* renderer_;
  std::list<Entry> entries_;  // most recently used first
  std::map<Key, std::list<Entry>::iterator> index_;
  std::int64_t pixels_ = 0;
};

}  // namespace platform_sdl
