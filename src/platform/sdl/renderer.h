// Draws the scene: the world layer through the camera, then the canvas layer, each
// layer's sprites and texts in tree order, stably sorted by sorting order.
// The placement maths is free of SDL so it can be tested on its own.
#pragma once

#include <memory>
#include <vector>

#include "engine/camera.h"
#include "engine/math.h"
#include "engine/node.h"
#include "platform/sdl/draw_call.h"
#include "platform/sdl/frame_diff.h"
#include "platform/sdl/stretched_pictures.h"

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

ScreenQuad PlaceSprite(const engine::Mat4& world, engine::Vec2 size, const LayerView& view);

// One thing to draw.
struct DrawItem {
  const engine::Node* node = nullptr;
  engine::Mat4 world;
  float alpha = 1;    // product of the canvas-group alphas
  bool isText = false;
  int sortingOrder = 0;
  size_t treeIndex = 0;  // place in tree order, so equal sorting orders keep it
};
// Visible sprites and texts under root (active, with area), in drawing order.
std::vector<DrawItem> GatherDrawItems(const engine::Node& root);
// The same into `out`, reusing its storage.
void GatherDrawItems(const engine::Node& root, std::vector<DrawItem>& out);

// Draws the scene. In SDL's software renderer a frame is drawn again only where its
// calls changed (see FrameDiff), and scaled pictures are stretched once
// (StretchedPictures); other renderers draw every call every frame.
class SceneRenderer {
 public:
  SceneRenderer(SDL_Renderer* renderer, SpriteAtlas& atlas, TextRenderer& text);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;
  // Clears to the camera's background and draws both layers into `target` (a target
  // texture, or nullptr for the window).
  void Draw(engine::Context& ctx, engine::ScreenSize screen, SDL_Texture* target);

 private:
  void AddLayerCalls(const engine::Node& root, const LayerView& view);
  void PrepareSprite(const DrawItem& item, const LayerView& view, DrawCall& call);
  void PrepareText(const DrawItem& item, const LayerView& view, DrawCall& call);
  void Execute(const DrawCall& call);
  void DrawSliced(const ScreenQuad& quad, float border, SDL_Texture* texture, SDL_Color colour);
  void DrawRadial(const ScreenQuad& quad, float fill, SDL_Texture* texture, SDL_Color colour);
  void DrawGeometry(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                    int indexCount);
  void Clear();
  // Draws again what lies inside `place`, clipped to it.
  void Redraw(const SDL_Rect& place);

  SDL_Renderer* renderer_;
  SpriteAtlas& atlas_;
  TextRenderer& text_;
  bool software_ = false;
  SDL_Color background_{};
  std::vector<DrawItem> items_;
  // This frame's calls are the first used_; the vector keeps the rest, and their
  // texts' storage, for later frames.
  std::vector<DrawCall> calls_;
  size_t used_ = 0;
  FrameDiff diff_;
  FrameDiff::Plan plan_;
  SDL_Texture* lastTarget_ = nullptr;
  // Stretched pictures are made from the second frame on: making their sources costs
  // time the first frame should not wait for.
  std::unique_ptr<StretchedPictures> stretched_;
  int framesDrawn_ = 0;
};

}  // namespace platform_sdl
