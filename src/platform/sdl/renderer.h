// Draws the scene: the world layer through the camera, then the canvas layer, each
// layer's sprites and texts in tree order, stably sorted by sorting order.
// The placement maths is shared with the other front ends (platform/common).
#pragma once

#include <vector>

#include "engine/camera.h"
#include "engine/math.h"
#include "engine/node.h"
#include "platform/common/scene_layout.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Color;
struct SDL_Vertex;

namespace engine {
class Context;
class Log;
}  // namespace engine

namespace platform_sdl {

class SpriteAtlas;
class TextRenderer;

using platform_common::CanvasView;
using platform_common::DrawItem;
using platform_common::GatherDrawItems;
using platform_common::LayerView;
using platform_common::PlaceSprite;
using platform_common::ScreenQuad;
using platform_common::WorldView;

class SceneRenderer {
 public:
  SceneRenderer(SDL_Renderer* renderer, SpriteAtlas& atlas, TextRenderer& text)
      : renderer_(renderer), atlas_(atlas), text_(text) {}
  // Clears to the camera's background and draws both layers into the current target.
  void Draw(engine::Context& ctx, engine::ScreenSize screen);

 private:
  void DrawLayer(const engine::Node& root, const LayerView& view);
  void DrawSprite(const DrawItem& item, const LayerView& view);
  void DrawSliced(const ScreenQuad& quad, float border, SDL_Texture* texture, SDL_Color colour);
  void DrawRadial(const ScreenQuad& quad, float fill, SDL_Texture* texture, SDL_Color colour);
  void DrawGeometry(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices);
  void DrawText(const DrawItem& item, const LayerView& view);

  SDL_Renderer* renderer_;
  SpriteAtlas& atlas_;
  TextRenderer& text_;
};

}  // namespace platform_sdl
