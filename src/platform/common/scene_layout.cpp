#include "platform/common/scene_layout.h"

#include <algorithm>
#include <cmath>

namespace platform_common {
namespace {

constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;

float Length(engine::Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

engine::Vec2 Normalised(engine::Vec2 v) {
  float length = Length(v);
  return length > 0 ? v * (1 / length) : engine::Vec2{};
}

void Gather(const engine::Node& node, const engine::Mat4& parentWorld, float parentAlpha, std::vector<DrawItem>& out) {
  if (!node.ActiveSelf()) return;  // nothing below an inactive node is active in the hierarchy
  const engine::Mat4 world = parentWorld * node.LocalMatrix();
  const float alpha = parentAlpha * (node.canvasGroup ? node.canvasGroup->alpha : 1.0f);
  // A zero scale here flattens the whole subtree; a flat determinant alone (a quarter
  // turn about x) may be undone by a child, so only this node is skipped.
  if (node.scale.x == 0 || node.scale.y == 0) return;
  if (std::fabs(world.PlanarDeterminant()) > 1e-12f) {
    if (node.sprite) out.push_back({&node, world, alpha, false, node.sprite->sortingOrder, out.size()});
    if (node.text) out.push_back({&node, world, alpha, true, node.text->sortingOrder, out.size()});
  }
  for (const auto& child : node.Children()) Gather(*child, world, alpha, out);
}

}  // namespace

LayerView WorldView(const engine::Camera& camera, engine::ScreenSize screen) {
  return {camera.WorldToScreen({0, 0}, screen), camera.PixelsPerUnit(screen)};
}

LayerView CanvasView(const engine::CanvasSpace& canvas, engine::ScreenSize screen) {
  return {canvas.CanvasToScreen({0, 0}, screen), canvas.scaleFactor};
}

ScreenQuad PlaceSprite(const engine::Mat4& world, engine::Vec2 size, const LayerView& view) {
  const engine::Vec3 centre = world.TransformPoint({});
  const engine::Vec3 xAxis = world.TransformVector({1, 0, 0});
  const engine::Vec3 yAxis = world.TransformVector({0, 1, 0});
  const engine::Vec2 right = view.ToScreenVector({xAxis.x, xAxis.y});
  const engine::Vec2 up = view.ToScreenVector({yAxis.x, yAxis.y});

  ScreenQuad quad;
  quad.center = view.ToScreen({centre.x, centre.y});
  quad.width = std::fabs(size.x) * Length(right);
  quad.height = std::fabs(size.y) * Length(up);
  quad.right = Normalised(right);
  quad.up = Normalised(up);
  quad.flipHorizontal = world.PlanarDeterminant() < 0;
  // SDL flips the picture first, then turns it: a mirrored picture's right edge is
  // its texture's left, so the turn is taken from the opposite of the x axis.
  engine::Vec2 textureRight = quad.flipHorizontal ? quad.right * -1.0f : quad.right;
  quad.angle = std::atan2(textureRight.y, textureRight.x) * kRadToDeg;
  return quad;
}

std::optional<QuarterTurn> QuarterTurnOf(const ScreenQuad& quad) {
  if (!std::isfinite(quad.angle)) return std::nullopt;
  const float turns = std::round(quad.angle / 90);
  if (std::fabs(quad.angle - turns * 90) > 1e-3f) return std::nullopt;
  const int quarter = ((static_cast<int>(std::fmod(turns, 4.0f)) % 4) + 4) % 4;
  return QuarterTurn{quarter, quad.flipHorizontal};
}

PixelRect SnapToPixels(float left, float top, float width, float height) {
  auto edge = [](float at) { return static_cast<int>(std::floor(std::clamp(at, -1e8f, 1e8f) + 0.5f)); };
  const int x0 = edge(left), y0 = edge(top);
  return {x0, y0, edge(left + width) - x0, edge(top + height) - y0};
}

PixelRect SnapToPixels(const ScreenQuad& quad, QuarterTurn turn) {
  const bool sideways = turn.quarterTurns % 2 != 0;
  const float w = sideways ? quad.height : quad.width, h = sideways ? quad.width : quad.height;
  return SnapToPixels(quad.center.x - w / 2, quad.center.y - h / 2, w, h);
}

void GatherDrawItems(const engine::Node& root, std::vector<DrawItem>& out) {
  out.clear();
  Gather(root, engine::Mat4::Identity(), 1.0f, out);
  // Ties keep tree order; std::sort needs no buffer, unlike std::stable_sort.
  std::sort(out.begin(), out.end(), [](const DrawItem& a, const DrawItem& b) {
    return a.sortingOrder != b.sortingOrder ? a.sortingOrder < b.sortingOrder : a.treeIndex < b.treeIndex;
  });
}

std::vector<DrawItem> GatherDrawItems(const engine::Node& root) {
  std::vector<DrawItem> items;
  GatherDrawItems(root, items);
  return items;
}

}  // namespace platform_common
