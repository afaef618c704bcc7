// Where the scene's sprites and texts land on the screen: each layer's units as
// screen pixels, the gathered items to draw in order, and a sprite's placed quad.
// Plain maths shared by every front end, so each one places the same pixels.
#pragma once

#include <optional>
#include <vector>

#include "engine/camera.h"
#include "engine/math.h"
#include "engine/node.h"
#include "platform/common/shape_raster.h"

namespace platform_common {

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

// The quad's turn when it is a whole number of quarter turns (up to float noise: a
// matrix turned by 90 degrees is off by about 1e-6), else nothing.
std::optional<QuarterTurn> QuarterTurnOf(const ScreenQuad& quad);

// Whole screen pixels: x, y the top-left pixel, w x h pixels.
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
};
// The pixels of an axis-aligned rectangle, each edge rounded to the nearest pixel
// boundary. Rectangles that share an edge share it in pixels too, and a rectangle's
// pixels do not depend on which other rectangle it meets.
PixelRect SnapToPixels(float left, float top, float width, float height);
// The pixels of a quarter-turned quad (its sides swap on odd turns).
PixelRect SnapToPixels(const ScreenQuad& quad, QuarterTurn turn);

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
// The same into `out`, reusing its storage (no allocation once it is large enough).
void GatherDrawItems(const engine::Node& root, std::vector<DrawItem>& out);

}  // namespace platform_common
