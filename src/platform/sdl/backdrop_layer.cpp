/*
 * Settles how many leading calls the backdrop holds and owns the texture for them. Next feeds one
 * count per frame into a window and returns the held number only while KeepTexture has a texture.
 * A new choice or screen size sets builtRows_ to 0, so the NextBand and BandMade steps start again
 * from the top.
 */
#include "platform/sdl/backdrop_layer.h"

#include <algorithm>

namespace platform_sdl {

BackdropLayer::~BackdropLayer() {
  if (texture_) SDL_DestroyTexture(texture_);
}

void BackdropLayer::Forget() {
  builtRows_ = 0;
  held_ = 0;
  lastMedian_ = 0;
  seenCount_ = 0;
}

bool BackdropLayer::KeepTexture(SDL_Rect screen, SDL_Renderer* renderer, SDL_Texture* frame) {
  if (texture_ && screen.w == screen_.w && screen.h == screen_.h) return true;
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
  screen_ = screen;
  builtRows_ = 0;
  // One failed creation is remembered for good, so later frames do not try again.
  if (textureFailed_) return false;
  Uint32 format = SDL_PIXELFORMAT_ARGB8888;
  SDL_QueryTexture(frame, &format, nullptr, nullptr, nullptr);
  texture_ = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, screen.w, screen.h);
  // Without memory for it the frames are drawn as before.
  if (!texture_) {
    textureFailed_ = true;
    return false;
  }
  // Copied in as it is, pixels and alpha alike, as the frame texture holds them.
  SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
  return true;
}

size_t BackdropLayer::Next(size_t same, size_t count, SDL_Rect screen, SDL_Renderer* renderer, SDL_Texture* frame) {
  seen_[static_cast<size_t>(seenCount_++)] = same;
  if (seenCount_ == kWindow) {
    seenCount_ = 0;
    // The 16th smallest of 30: 15 frames at 0 and 15 at 12 give 12, but 16 at 0 give 0.
    auto middle = seen_.begin() + kWindow / 2;
    std::nth_element(seen_.begin(), middle, seen_.end());
    const size_t median = *middle;
    if (median == lastMedian_ && median != held_) {
      held_ = median;
      builtRows_ = 0;
    }
    lastMedian_ = median;
  }
  if (held_ > count) Forget();
  if (held_ == 0 || !KeepTexture(screen, renderer, frame)) return 0;
  return held_;
}

SDL_Rect BackdropLayer::NextBand() const {
  // Rounded up so that kBands bands reach the last row: 1081 rows make bands of 136, the last one
  // 129.
  const int band = (screen_.h + kBands - 1) / kBands;
  const int top = std::min(builtRows_, screen_.h);
  return SDL_Rect{0, top, screen_.w, std::min(band, screen_.h - top)};
}

}  // namespace platform_sdl
