#include "platform/sdl/sprite_atlas.h"

#include <SDL.h>

#include "engine/log.h"
#include "engine/shapes.h"

namespace platform_sdl {
namespace {

SDL_Texture* MakeTexture(SDL_Renderer* renderer, const RgbaImage& image) {
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
  if (!texture) return nullptr;
  SDL_UpdateTexture(texture, nullptr, image.pixels.data(), image.width * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return texture;
}

}  // namespace

SpriteAtlas::SpriteAtlas(SDL_Renderer* renderer, engine::Log& log) : log_(log) {
  for (const std::string& name : ShapeNames()) {
    Levels levels;
    for (int side : ShapeResolutions()) {
      SDL_Texture* texture = MakeTexture(renderer, *RasteriseShape(name, side));
      if (!texture) {
        log_.Error("Sprite texture " + name + " failed: " + SDL_GetError());
        break;
      }
      levels.push_back(texture);
    }
    if (levels.size() == ShapeResolutions().size()) {
      textures_.emplace(name, std::move(levels));
    } else {
      for (SDL_Texture* t : levels) SDL_DestroyTexture(t);
    }
  }
}

SpriteAtlas::~SpriteAtlas() {
  for (auto& [name, levels] : textures_)
    for (SDL_Texture* t : levels) SDL_DestroyTexture(t);
}

SDL_Texture* SpriteAtlas::Get(const std::string& shape, float pixels) {
  auto it = textures_.find(shape);
  if (it == textures_.end()) {
    if (reportedUnknown_.insert(shape).second) log_.Warning("Unknown sprite shape \"" + shape + "\", drawn as a square");
    it = textures_.find(engine::shapes::kSquare);
    if (it == textures_.end()) return nullptr;
  }
  const std::vector<int>& sides = ShapeResolutions();
  for (size_t i = 0; i < sides.size(); ++i)
    if (sides[i] >= pixels) return it->second[i];
  return it->second.back();
}

}  // namespace platform_sdl
