/*
 * Keeps rasterised pictures of shapes, one for each exact place, size and turn, in a
 * least-recently-used store and blends them tinted. Draw looks the quad up in the map; a hit moves
 * to the front of the list, while a miss goes to Make, which rasterises the shape, evicts from the
 * back until there is room, and uploads a texture. The list owns the textures, the map holds
 * iterators into the list, and pixels_ sums the box areas, so the three must change together.
 */
#include "platform/sdl/placed_pictures.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "platform/common/shape_raster.h"

namespace platform_sdl {

PlacedPictures::~PlacedPictures() {
  for (Entry& entry : entries_) SDL_DestroyTexture(entry.texture);
}

SDL_Rect PlacedPictures::BoxOf(const platform_common::ScreenQuad& quad) {
  // Half extents of the turned rectangle along the screen's axes.
  const float ex = 0.5f * (std::fabs(quad.right.x) * quad.width + std::fabs(quad.up.x) * quad.height);
  const float ey = 0.5f * (std::fabs(quad.right.y) * quad.width + std::fabs(quad.up.y) * quad.height);
  // Rounds outward, then adds the extra pixel: a centre at 10 with ex 2.5 spans 7.5 to 12.5 and
  // gives x0 = 6, x1 = 14, a width of 8.
  const int x0 = static_cast<int>(std::floor(quad.center.x - ex)) - 1;
  const int y0 = static_cast<int>(std::floor(quad.center.y - ey)) - 1;
  const int x1 = static_cast<int>(std::ceil(quad.center.x + ex)) + 1;
  const int y1 = static_cast<int>(std::ceil(quad.center.y + ey)) + 1;
  return {x0, y0, x1 - x0, y1 - y0};
}

bool PlacedPictures::Fits(const platform_common::ScreenQuad& quad) {
  // Written as a negated "all within limits" so that a NaN centre or size is refused too. It has
  // to come before BoxOf, whose float to int casts are undefined for values out of range.
  if (!(std::fabs(quad.center.x) < 1e6f && std::fabs(quad.center.y) < 1e6f && quad.width < 1e4f &&
        quad.height < 1e4f))
    return false;
  const SDL_Rect box = BoxOf(quad);
  return static_cast<std::int64_t>(box.w) * box.h <= kLargestPicture;
}

void PlacedPictures::Evict(std::int64_t room) {
  while (!entries_.empty() && pixels_ + room > kPixelBudget) {
    Entry& last = entries_.back();
    pixels_ -= static_cast<std::int64_t>(last.box.w) * last.box.h;
    SDL_DestroyTexture(last.texture);
    // The map entry goes before pop_back, because `last` and its key live in the list node being
    // removed.
    index_.erase(last.key);
    entries_.pop_back();
  }
}

const PlacedPictures::Entry* PlacedPictures::Make(const Key& key, const platform_common::ScreenQuad& quad) {
  const SDL_Rect box = BoxOf(quad);
  const platform_common::ShapeFrame frame{quad.center.x, quad.center.y, quad.right.x, quad.right.y,
                                          quad.up.x,     quad.up.y,     quad.width,   quad.height};
  std::optional<platform_common::RgbaImage> image =
      platform_common::RasteriseShapeOnScreen(key.shape, frame, box.x, box.y, box.w, box.h);
  if (!image) return nullptr;
  const std::int64_t area = static_cast<std::int64_t>(box.w) * box.h;
  // Room is made before the new area is counted, so the total stays within the budget. If a later
  // step fails, pixels_ is still right, as it grows only once the entry is stored.
  Evict(area);
  SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, box.w, box.h);
  if (!texture) return nullptr;
  if (SDL_UpdateTexture(texture, nullptr, image->pixels.data(), box.w * 4) != 0) {
    SDL_DestroyTexture(texture);
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  entries_.push_front({key, texture, box});
  index_[key] = entries_.begin();
  pixels_ += area;
  return &entries_.front();
}

bool PlacedPictures::Draw(const std::string& shape, const platform_common::ScreenQuad& quad, SDL_Color colour) {
  if (!Fits(quad)) return false;
  // The key holds exact floats and no colour: a move by part of a pixel makes a new picture, a
  // change of tint does not.
  Key key{shape, quad.center.x, quad.center.y, quad.width, quad.height, quad.right.x, quad.right.y, quad.up.x, quad.up.y};
  const Entry* entry = nullptr;
  if (auto it = index_.find(key); it != index_.end()) {
    // Splicing relinks the node without copying it, so the iterator kept in index_ stays valid.
    entries_.splice(entries_.begin(), entries_, it->second);
    entry = &*it->second;
  } else {
    entry = Make(key, quad);
  }
  if (!entry) return false;
  SDL_SetTextureColorMod(entry->texture, colour.r, colour.g, colour.b);
  SDL_SetTextureAlphaMod(entry->texture, colour.a);
  SDL_RenderCopy(renderer_, entry->texture, nullptr, &entry->box);
  return true;
}

}  // namespace platform_sdl
