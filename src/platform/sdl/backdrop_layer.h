// The picture of a frame's first drawing calls (a view's fill, its lights and glows)
// kept in a texture of its own, for SDL's software renderer. Where a frame changes but
// those calls did not, the place is copied from this picture and only the calls after
// them are blended in, instead of every picture under the place again.
//
// How many calls it holds follows what the frames do: the number of leading calls that
// stayed the same as the frame before on most frames of a while (the median over
// kWindow frames), taken up once two whiles in a row agree on it. The picture is then
// made a band of rows at a time over the next frames, so no frame pays for all of it.
// Only the choice and the bookkeeping are here; the renderer does the drawing.
#pragma once

#include <SDL.h>

#include <array>
#include <cstddef>

namespace platform_sdl {

class BackdropLayer {
 public:
  static constexpr int kWindow = 30;
  static constexpr int kBands = 8;

  BackdropLayer() = default;
  ~BackdropLayer();
  BackdropLayer(const BackdropLayer&) = delete;
  BackdropLayer& operator=(const BackdropLayer&) = delete;

  // This frame has `count` calls, of which the first `same` equal the last frame's (0
  // when nothing can be told). Returns how many leading calls the layer holds from now
  // on, 0 for none. `renderer` and `frame` (the frame's target texture, whose format
  // the layer takes) are needed only to make the layer's texture.
  size_t Next(size_t same, size_t count, SDL_Rect screen, SDL_Renderer* renderer, SDL_Texture* frame);

  // The calls the layer holds no longer match its picture anywhere.
  void Restart() { builtRows_ = 0; }
  void Forget();

  SDL_Texture* Texture() const { return texture_; }
  // Rows [0, BuiltRows()) of the picture are made.
  int BuiltRows() const { return builtRows_; }
  bool Complete() const { return builtRows_ >= screen_.h; }
  // The picture is made all over `place`.
  bool Holds(const SDL_Rect& place) const { return held_ > 0 && place.y + place.h <= builtRows_; }
  // The next rows to make, and that they were made.
  SDL_Rect NextBand() const;
  void BandMade() { builtRows_ = NextBand().y + NextBand().h; }

 private:
  bool KeepTexture(SDL_Rect screen, SDL_Renderer* renderer, SDL_Texture* frame);

  SDL_Texture* texture_ = nullptr;
  bool textureFailed_ = false;
  SDL_Rect screen_{};
  int builtRows_ = 0;
  size_t held_ = 0;
  size_t lastMedian_ = 0;
  std::array<size_t, kWindow> seen_{};
  int seenCount_ = 0;
};

}  // namespace platform_sdl
