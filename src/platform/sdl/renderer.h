// Draws the scene: the world layer through the camera, then the canvas layer, each
// layer's sprites and texts in tree order, stably sorted by sorting order.
// The placement maths is free of SDL so it can be tested on its own.
#pragma once

#include <vector>

#include "engine/camera.h"
#include "engine/math.h"
#include "engine/node.h"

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

// How one layer's units land on the screen: a uniform scale with y turned down.
struct LayerView {
  engine::Vec2 origin;       // screen pixels of the layer's point (0, 0)
  float pixelsPerUnit = 1;
  engine::Vec2 ToScreen(engine::Vec2 p) const { return {origin.x + p.x * pixelsPerUnit, origin.y - p.y * pixelsPerUnit}; }
  // A direction in layer units as a screen vector in pixels.
  engine::Vec2 ToScreenVector(engine::Vec2 v) const { return {v.x * pixelsPerUnit, -v.y * pixelsPerUnit}; }
};
LayerView WorldView(const engine::Camera& camera, engine::ScreenSize screen);
LayerView CanvasView(const engine::CanvasSpace& canvas, engine::ScreenSize screen);

// Where a sprite of `size` local units lands: the rectangle SDL_RenderCopyEx draws.
struct ScreenQuad {
  engine::Vec2 center;  // pixels
  float width = 0, height = 0;
  float angle = 0;      // degrees, clockwise on the screen, applied after the flip
  bool flipHorizontal = false;  // the node is mirrored (negative determinant)
  engine::Vec2 right;   // screen unit vector of the node's +x
  engine::Vec2 up;      // screen unit vector of the node's +y
};
ScreenQuad PlaceSprite(const engine::Mat4& world, engine::Vec2 size, const LayerView& view);

// One thing to draw.
struct DrawItem {
  const engine::Node* node = nullptr;
  engine::Mat4 world;
  float alpha = 1;    // product of the canvas-group alphas
  bool isText = false;
  int sortingOrder = 0;
};
// Visible sprites and texts under root (active, with area), in drawing order.
std::vector<DrawItem> GatherDrawItems(const engine::Node& root);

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
