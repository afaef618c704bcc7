// The sprite pictures as SDL textures: every shape of the shared rasteriser
// (platform/common/shape_raster.h) at each of its resolutions.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/common/shape_raster.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {
class Log;
}

namespace platform_sdl {

using platform_common::RasteriseShape;
using platform_common::RgbaImage;
using platform_common::ShapeNames;
using platform_common::ShapeResolutions;
using platform_common::SliceBorder;

class SpriteAtlas {
 public:
  SpriteAtlas(SDL_Renderer* renderer, engine::Log& log);
  ~SpriteAtlas();
  SpriteAtlas(const SpriteAtlas&) = delete;
  SpriteAtlas& operator=(const SpriteAtlas&) = delete;

  // True when every shape got its texture.
  bool Complete() const { return textures_.size() == ShapeNames().size(); }
  // Texture of a shape for a sprite about `pixels` across on the screen; an unknown
  // name logs once and gives the square.
  SDL_Texture* Get(const std::string& shape, float pixels);

 private:
  // One texture per entry of ShapeResolutions().
  using Levels = std::vector<SDL_Texture*>;
  engine::Log& log_;
  std::map<std::string, Levels, std::less<>> textures_;
  std::set<std::string, std::less<>> reportedUnknown_;
};

}  // namespace platform_sdl
