// Pictures scaled once and kept, for SDL's software renderer. That renderer draws a
// scaled copy by stretching the whole picture into a new surface of the target's full
// size (even when most of it lies off the screen) and blending that surface in: the
// allocation, the clearing and the stretch happen again on every frame. Here the
// stretch is made once, with the same SDL function on the same pixels, and kept; the
// frame only blends it in, unscaled, which gives the very same pixels.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <list>
#include <map>
#include <string>

namespace platform_sdl {

class SpriteAtlas;

class StretchedPictures {
 public:
  // Pixels kept at most, over all stretched pictures, and at most for one of them.
  static constexpr std::int64_t kPixelBudget = 8'000'000;
  static constexpr std::int64_t kLargestPicture = 2'000'000;

  // The pictures come from `atlas`, which must outlive this.
  StretchedPictures(SDL_Renderer* renderer, const SpriteAtlas& atlas) : renderer_(renderer), atlas_(atlas) {}
  ~StretchedPictures();
  StretchedPictures(const StretchedPictures&) = delete;
  StretchedPictures& operator=(const StretchedPictures&) = delete;

  // Draws `source` of the atlas texture of `shape` stretched onto `target` with the
  // colour, as SDL_RenderCopy would. False when it cannot (unknown shape, too large,
  // no memory): the caller then draws the ordinary way.
  bool Draw(SDL_Texture* texture, const std::string& shape, const SDL_Rect& source, const SDL_Rect& target,
            SDL_Color colour);

 private:
  struct Key {
    SDL_Texture* texture;
    int sx, sy, sw, sh, w, h;
    auto operator<=>(const Key&) const = default;
  };
  struct Entry {
    Key key;
    SDL_Texture* stretched;
  };
  // The atlas picture's pixels as a surface (made again from the same recipe).
  SDL_Surface* SourceOf(SDL_Texture* texture);
  SDL_Texture* Stretch(const Key& key);
  // A square: a filled rectangle of the colour.
  bool FillSquare(const SDL_Rect& target, SDL_Color colour);
  void Evict(std::int64_t room);

  SDL_Renderer* renderer_;
  const SpriteAtlas& atlas_;
  std::map<SDL_Texture*, SDL_Surface*> sources_;
  std::list<Entry> entries_;  // most recently used first
  std::map<Key, std::list<Entry>::iterator> index_;
  std::int64_t pixels_ = 0;
};

}  // namespace platform_sdl
