// Draws the scene: the world layer through the camera, then the canvas layer, each
// layer's sprites and texts in tree order, stably sorted by sorting order.
// The placement maths is shared with the other front ends (platform/common).
#pragma once

#include <memory>
#include <vector>

#include "engine/camera.h"
#include "engine/math.h"
#include "engine/node.h"
#include "platform/common/scene_layout.h"
#include "platform/sdl/backdrop_layer.h"
#include "platform/sdl/draw_call.h"
#include "platform/sdl/frame_diff.h"
#include "platform/sdl/placed_pictures.h"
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

using platform_common::CanvasView;
using platform_common::DrawItem;
using platform_common::GatherDrawItems;
using platform_common::LayerView;
using platform_common::PlaceSprite;
using platform_common::ScreenQuad;
using platform_common::WorldView;

// Draws the scene. In SDL's software renderer a frame is drawn again only where its
// calls changed (see FrameDiff), over a kept picture of its unchanging first calls
// (BackdropLayer), and scaled pictures are stretched once (StretchedPictures); other
// renderers draw every call every frame.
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
  // Draws again what lies inside `place`, clipped to it: calls [from, to) over the
  // background, or over the backdrop layer's picture when `overBackdrop`.
  void Redraw(const SDL_Rect& place, size_t from, size_t to, bool overBackdrop = false);
  // The frame into a target texture that holds the last one: only where it changed,
  // over the backdrop layer where that holds the place (renderer_backdrop.cpp).
  void DrawChanges(SDL_Texture* target, SDL_Rect screen);
  void KeepBackdrop(size_t held, SDL_Texture* target, SDL_Rect screen);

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
  BackdropLayer backdrop_;
  SDL_Texture* lastTarget_ = nullptr;
  // Stretched pictures are made from the second frame on: making their sources costs
  // time the first frame should not wait for.
  std::unique_ptr<StretchedPictures> stretched_;
  // Pictures turned by other than whole quarters, worked out where they land (software only).
  std::unique_ptr<PlacedPictures> placed_;
  int framesDrawn_ = 0;
};

}  // namespace platform_sdl
