/*
 * Draws stretched sprite pictures from a store of ready-scaled textures. Draw hands squares to a
 * plain rectangle fill and looks other pictures up by source rectangle and target size; on a miss,
 * Stretch gets the unscaled pixels from SourceOf, makes room with Evict and scales them once. The
 * list keeps the textures in order of use, the index points into it and pixels_ sums their areas,
 * so the three must change together.
 */
#include "platform/sdl/stretched_pictures.h"

#include <algorithm>
#include <cstring>

#include "engine/shapes.h"
#include "platform/sdl/sprite_atlas.h"

namespace platform_sdl {

// Must run while the renderer still lives, since SDL frees a renderer's textures with it. The keys
// of sources_ belong to the atlas and are left alone; a remembered failure is a null surface,
// which SDL_FreeSurface accepts.
StretchedPictures::~StretchedPictures() {
  for (auto& entry : entries_) SDL_DestroyTexture(entry.stretched);
  for (auto& [texture, surface] : sources_) SDL_FreeSurface(surface);
}

SDL_Surface* StretchedPictures::SourceOf(SDL_Texture* texture) {
  if (auto it = sources_.find(texture); it != sources_.end()) return it->second;
  SDL_Surface* surface = nullptr;
  if (std::optional<RgbaImage> image = atlas_.PictureOf(texture)) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, image->width, image->height, 32, SDL_PIXELFORMAT_RGBA32);
    // Row by row, because SDL may pad a surface's rows, so its pitch can be more than width * 4.
    if (surface)
      for (int y = 0; y < image->height; ++y)
        std::memcpy(static_cast<Uint8*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch,
                    image->pixels.data() + static_cast<size_t>(y) * image->width * 4,
                    static_cast<size_t>(image->width) * 4);
  }
  sources_[texture] = surface;  // a failure is remembered too, so it is not tried again
  return surface;
}

// Drops the least recently used pictures until `room` more pixels fit the budget: with 7,500,000
// kept and 1,000,000 wanted, it goes on until at most 7,000,000 are left.
void StretchedPictures::Evict(std::int64_t room) {
  while (!entries_.empty() && pixels_ + room > kPixelBudget) {
    Entry& last = entries_.back();
    pixels_ -= static_cast<std::int64_t>(last.key.w) * last.key.h;
    SDL_DestroyTexture(last.stretched);
    // The key is read from the list entry, so the index goes before the entry does.
    index_.erase(last.key);
    entries_.pop_back();
  }
}

SDL_Texture* StretchedPictures::Stretch(const Key& key) {
  SDL_Surface* source = SourceOf(key.texture);
  if (!source) return nullptr;
  const std::int64_t area = static_cast<std::int64_t>(key.w) * key.h;
  Evict(area);
  SDL_Texture* stretched =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, key.w, key.h);
  if (!stretched) return nullptr;
  void* pixels = nullptr;
  int pitch = 0;
  bool made = false;
  if (SDL_LockTexture(stretched, nullptr, &pixels, &pitch) == 0) {
    // A surface laid over the locked texture memory, so the stretch writes straight into the
    // texture. It does not own those pixels, and it must go before the unlock ends their validity.
    if (SDL_Surface* into = SDL_CreateRGBSurfaceWithFormatFrom(pixels, key.w, key.h, 32, pitch, SDL_PIXELFORMAT_RGBA32)) {
      SDL_Rect from{key.sx, key.sy, key.sw, key.sh};
      made = SDL_SoftStretchLinear(source, &from, into, nullptr) == 0;
      SDL_FreeSurface(into);
    }
    SDL_UnlockTexture(stretched);
  }
  if (!made) {
    SDL_DestroyTexture(stretched);
    return nullptr;
  }
  SDL_SetTextureBlendMode(stretched, SDL_BLENDMODE_BLEND);
  entries_.push_front({key, stretched});
  index_[key] = entries_.begin();
  pixels_ += area;
  return stretched;
}

// A stretched square is white all over, so tinted it is one colour: SDL's filled
// rectangle blends the very pixels its tinted copy of a white picture does (the same
// sums, checked by a test), several times faster, and with no picture to keep.
bool StretchedPictures::FillSquare(const SDL_Rect& target, SDL_Color colour) {
  // The blend mode is put back afterwards for other drawing on this renderer; the draw colour
  // stays as set here.
  SDL_BlendMode mode = SDL_BLENDMODE_NONE;
  SDL_GetRenderDrawBlendMode(renderer_, &mode);
  // An opaque one covers what is below: a plain fill writes the same pixels.
  SDL_SetRenderDrawBlendMode(renderer_, colour.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, colour.r, colour.g, colour.b, colour.a);
  const bool filled = SDL_RenderFillRect(renderer_, &target) == 0;
  SDL_SetRenderDrawBlendMode(renderer_, mode);
  return filled;
}

bool StretchedPictures::Draw(SDL_Texture* texture, const std::string& shape, const SDL_Rect& source,
                             const SDL_Rect& target, SDL_Color colour) {
  if (target.w <= 0 || target.h <= 0) return true;
  if (shape == engine::shapes::kSquare) return FillSquare(target, colour);
  // 1000 x 2000 is just allowed, 1500 x 1500 is not. The cap is a quarter of the budget, so one
  // picture cannot push out all the others.
  if (static_cast<std::int64_t>(target.w) * target.h > kLargestPicture) return false;
  SDL_Texture* picture = nullptr;
  // Neither position nor colour is in the key: a moving or fading sprite reuses its picture, while
  // a changed size needs a new one.
  Key key{texture, source.x, source.y, source.w, source.h, target.w, target.h};
  if (auto it = index_.find(key); it != index_.end()) {
    entries_.splice(entries_.begin(), entries_, it->second);
    picture = it->second->stretched;
  } else {
    picture = Stretch(key);
  }
  if (!picture) return false;
  const SDL_Rect from{0, 0, target.w, target.h};
  SDL_SetTextureColorMod(picture, colour.r, colour.g, colour.b);
  SDL_SetTextureAlphaMod(picture, colour.a);
  SDL_RenderCopy(renderer_, picture, &from, &target);
  return true;
}

}  // namespace platform_sdl
