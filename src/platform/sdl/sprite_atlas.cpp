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

SpriteAtlas::SpriteAtlas(SDL_Renderer* renderer, engine::Log& log) : renderer_(renderer), log_(log) {
  // Pictures are made when first drawn: a start pays only for what its first frame shows
  // (rasterising every shape at every resolution took about 80 ms). One picture made now
  // proves the renderer can make textures at all.
  std::map<std::string, Levels, std::less<>> textures;
  for (const std::string& name : ShapeNames()) textures.emplace(name, Levels(ShapeResolutions().size()));
  SDL_Texture* probe = Make(engine::shapes::kSquare, ShapeResolutions().front(), {});
  if (!probe) {
    log_.Error(std::string("Sprite texture ") + engine::shapes::kSquare + " failed: " + SDL_GetError());
    return;
  }
  textures[engine::shapes::kSquare][0][0] = probe;
  textures_ = std::move(textures);
}

SpriteAtlas::~SpriteAtlas() {
  for (auto& [name, levels] : textures_)
    for (const Turns& turns : levels)
      for (SDL_Texture* t : turns)
        if (t) SDL_DestroyTexture(t);
}

SDL_Texture* SpriteAtlas::Make(const std::string& shape, int side, QuarterTurn turn) {
  std::optional<RgbaImage> image = RasteriseShape(shape, side);
  if (!image) return nullptr;
  SDL_Texture* texture = MakeTexture(renderer_, turn.Index() == 0 ? *image : TurnPicture(*image, turn));
  if (texture) sources_[texture] = Source{shape, side, turn};
  return texture;
}

SDL_Texture* SpriteAtlas::Get(const std::string& shape, float pixels, QuarterTurn turn) {
  auto it = textures_.find(shape);
  if (it == textures_.end()) {
    if (reportedUnknown_.insert(shape).second) log_.Warning("Unknown sprite shape \"" + shape + "\", drawn as a square");
    it = textures_.find(engine::shapes::kSquare);
    if (it == textures_.end()) return nullptr;
  }
  const size_t level = platform_common::ResolutionFor(pixels);
  Turns& turns = it->second[level];
  SDL_Texture*& texture = turns[turn.Index()];
  if (!texture) {
    texture = Make(it->first, ShapeResolutions()[level], turn);
    // Nothing: a turned picture is drawn from the upright one instead; an upright one
    // is left out (and said once).
    if (!texture && turn.Index() == 0 && reportedFailed_.insert(it->first).second)
      log_.Error("Sprite texture " + it->first + " failed: " + SDL_GetError());
  }
  return texture;
}

std::optional<RgbaImage> SpriteAtlas::PictureOf(SDL_Texture* texture) const {
  auto it = sources_.find(texture);
  if (it == sources_.end()) return std::nullopt;
  std::optional<RgbaImage> image = RasteriseShape(it->second.shape, it->second.side);
  if (image && it->second.turn.Index() != 0) image = TurnPicture(*image, it->second.turn);
  return image;
}

}  // namespace platform_sdl
