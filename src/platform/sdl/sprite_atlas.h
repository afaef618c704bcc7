// The sprite pictures as SDL textures: every shape of the shared rasteriser
// (platform/common/shape_raster.h) at each of its resolutions, and the same pictures laid
// in quarter turns or mirrored, pixel for pixel; each made when it is first drawn.
#pragma once

#include <array>
#include <map>
#include <optional>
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

using platform_common::QuarterTurn;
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

  // True when the renderer could make the atlas's textures.
  bool Complete() const { return textures_.size() == ShapeNames().size(); }
  // Texture of a shape for a sprite about `pixels` across on the screen, laid as
  // `turn` says; an unknown name logs once and gives the square.
  SDL_Texture* Get(const std::string& shape, float pixels, QuarterTurn turn = {});
  // The pixels of a texture this atlas made (made again from the same recipe), or
  // nothing for another texture.
  std::optional<RgbaImage> PictureOf(SDL_Texture* texture) const;

 private:
  // One texture per entry of ShapeResolutions() and way of laying it (QuarterTurn::Index),
  // each made when first asked for.
  using Turns = std::array<SDL_Texture*, 8>;
  using Levels = std::vector<Turns>;
  struct Source {
    std::string shape;
    int side;
    QuarterTurn turn;
  };
  SDL_Texture* Make(const std::string& shape, int side, QuarterTurn turn);

  SDL_Renderer* renderer_;
  engine::Log& log_;
  std::map<std::string, Levels, std::less<>> textures_;
  std::map<SDL_Texture*, Source> sources_;
  std::set<std::string, std::less<>> reportedUnknown_;
  std::set<std::string, std::less<>> reportedFailed_;
};

}  // namespace platform_sdl
