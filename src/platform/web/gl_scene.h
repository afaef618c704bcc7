// Draws the scene on WebGL 2 the way the desktop draws it: the world layer through the
// camera, then the canvas layer, items placed by the shared layout maths
// (platform/common/scene_layout.h) with the shared shape pictures.
#pragma once

#include <GLES3/gl3.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/common/scene_layout.h"
#include "platform/web/gl_batch.h"
#include "platform/web/gl_text.h"

namespace engine {
class Context;
class Log;
}  // namespace engine

namespace platform_web {

// The shapes of platform/common/shape_raster.h as textures, one per resolution, each made
// when first drawn.
class GlAtlas {
 public:
  explicit GlAtlas(engine::Log& log);
  ~GlAtlas();
  GlAtlas(const GlAtlas&) = delete;
  GlAtlas& operator=(const GlAtlas&) = delete;

  bool Complete() const;
  // Texture of a shape for a sprite about `pixels` across, and its side; an unknown
  // name logs once and gives the square.
  GLuint Get(const std::string& shape, float pixels, int& side);

 private:
  engine::Log& log_;
  std::map<std::string, std::vector<GLuint>, std::less<>> textures_;
  std::set<std::string, std::less<>> reportedUnknown_;
  std::set<std::string, std::less<>> reportedFailed_;
  bool probeMade_ = false;
};

class GlScene {
 public:
  GlScene(GlAtlas& atlas, GlText& text, GlBatch& batch) : atlas_(atlas), text_(text), batch_(batch) {}
  // Draws the scene into the screen area `offset` pixels in from the canvas's top-left
  // corner; the rest of the canvas shows only the background colour.
  void Draw(engine::Context& ctx, engine::ScreenSize canvas, engine::ScreenSize screen, engine::ScreenSize offset);

  // Text (not icons) whose letters would come out smaller than this many pixels is
  // drawn at this size around its anchor, so it stays readable on a small phone.
  float minTextPixels = 0;
  // The size of the smallest text of the last Draw, in pixels (0 when it drew none).
  float SmallestText() const { return smallestText_; }

 private:
  float smallestText_ = 0;
  using LayerView = platform_common::LayerView;
  using ScreenQuad = platform_common::ScreenQuad;
  void DrawLayer(const engine::Node& root, const LayerView& view);
  void DrawSprite(const platform_common::DrawItem& item, const LayerView& view);
  void DrawSliced(const ScreenQuad& quad, float border, GLuint texture, GlColour colour);
  void DrawRadial(const ScreenQuad& quad, float fill, GLuint texture, GlColour colour);
  void DrawText(const platform_common::DrawItem& item, const LayerView& view);

  GlAtlas& atlas_;
  GlText& text_;
  GlBatch& batch_;
};

}  // namespace platform_web
