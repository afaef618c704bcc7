#include "platform/sdl/renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/context.h"
#include "platform/sdl/sprite_atlas.h"
#include "platform/sdl/text_renderer.h"

namespace platform_sdl {
namespace {

constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;
constexpr float kPi = 3.14159265358979323846f;

Uint8 ToByte(float channel) { return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255)); }

}  // namespace

void SceneRenderer::Draw(engine::Context& ctx, engine::ScreenSize screen) {
  const engine::Color bg = ctx.camera.background;
  SDL_SetRenderDrawColor(renderer_, ToByte(bg.r), ToByte(bg.g), ToByte(bg.b), 255);
  SDL_RenderClear(renderer_);
  DrawLayer(ctx.scene.World(), WorldView(ctx.camera, screen));
  DrawLayer(ctx.scene.Canvas(), CanvasView(ctx.canvas, screen));
}

void SceneRenderer::DrawLayer(const engine::Node& root, const LayerView& view) {
  for (const DrawItem& item : GatherDrawItems(root)) {
    if (item.alpha <= 0) continue;
    if (item.isText)
      DrawText(item, view);
    else
      DrawSprite(item, view);
  }
}

void SceneRenderer::DrawSprite(const DrawItem& item, const LayerView& view) {
  const engine::Sprite& sprite = *item.node->sprite;
  const float fill = std::clamp(sprite.fillAmount, 0.0f, 1.0f);
  const float alpha = sprite.tint.a * item.alpha;
  if (fill <= 0 || alpha <= 0) return;
  ScreenQuad quad = PlaceSprite(item.world, sprite.size, view);
  if (quad.width < 0.05f || quad.height < 0.05f) return;
  const float border = SliceBorder(sprite.shape);
  // Square ones gain nothing from slicing; they take the plain (and smoother in
  // the software renderer) path.
  const bool sliced =
      border > 0 && fill >= 1 && std::fabs(quad.width - quad.height) > 0.02f * std::max(quad.width, quad.height);
  // A sliced picture's corners keep the shorter side's scale; pick the level for it.
  SDL_Texture* texture =
      atlas_.Get(sprite.shape, sliced ? std::min(quad.width, quad.height) : std::max(quad.width, quad.height));
  if (!texture) return;
  const SDL_Color colour{ToByte(sprite.tint.r), ToByte(sprite.tint.g), ToByte(sprite.tint.b), ToByte(alpha)};
  if (sliced) {
    DrawSliced(quad, border, texture, colour);
    return;
  }
  if (fill < 1 && sprite.fillMethod == engine::FillMethod::Radial) {
    DrawRadial(quad, fill, texture, colour);
    return;
  }
  SDL_SetTextureColorMod(texture, colour.r, colour.g, colour.b);
  SDL_SetTextureAlphaMod(texture, colour.a);
  int side = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &side, nullptr);
  SDL_Rect source{0, 0, side, side};
  engine::Vec2 centre = quad.center;
  float width = quad.width, height = quad.height;
  if (fill < 1) {
    // Whole texture pixels, so the cut picture and its rectangle agree exactly.
    int kept = std::max(1, static_cast<int>(std::lround(fill * side)));
    float share = static_cast<float>(kept) / side;
    if (sprite.fillMethod == engine::FillMethod::Vertical) {
      source = {0, side - kept, side, kept};  // the bottom part
      height *= share;
      centre = centre + quad.up * ((share - 1) / 2 * quad.height);
    } else {
      source = {0, 0, kept, side};  // the left part
      width *= share;
      centre = centre + quad.right * ((share - 1) / 2 * quad.width);
    }
  }
  SDL_FRect target{centre.x - width / 2, centre.y - height / 2, width, height};
  SDL_RenderCopyExF(renderer_, texture, &source, &target, quad.angle, nullptr,
                    quad.flipHorizontal ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

namespace {

// A vertex `x` pixels along the sprite's right and `y` along its up from its centre,
// with texture point (tu, tv) (0..1, top-left origin).
SDL_Vertex QuadVertex(const ScreenQuad& quad, float x, float y, SDL_Color colour, float tu, float tv) {
  engine::Vec2 p = quad.center + quad.right * x + quad.up * y;
  return SDL_Vertex{{p.x, p.y}, colour, {tu, tv}};
}

}  // namespace

void SceneRenderer::DrawGeometry(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices,
                                 const std::vector<int>& indices) {
  // Vertex colours carry the tint; the texture itself must not tint again.
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                     static_cast<int>(indices.size()));
}

// Nine slices as one 4 x 4 grid of vertices: shared vertices leave no seams, and
// the node's turn and mirror come with the quad's axes.
void SceneRenderer::DrawSliced(const ScreenQuad& quad, float border, SDL_Texture* texture, SDL_Color colour) {
  const float edge = border * std::min(quad.width, quad.height);
  const float xs[4] = {-quad.width / 2, -quad.width / 2 + edge, quad.width / 2 - edge, quad.width / 2};
  const float ys[4] = {quad.height / 2, quad.height / 2 - edge, -quad.height / 2 + edge, -quad.height / 2};
  const float ts[4] = {0, border, 1 - border, 1};
  std::vector<SDL_Vertex> vertices;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) vertices.push_back(QuadVertex(quad, xs[col], ys[row], colour, ts[col], ts[row]));
  // Each cell's two triangles are listed apart (all first halves, then all second
  // halves): SDL's software renderer turns two neighbouring triangles that form an
  // upright rectangle into a plain copy, which draws a quarter-turned cell wrongly.
  std::vector<int> indices;
  for (int half = 0; half < 2; ++half)
    for (int row = 0; row < 3; ++row)
      for (int col = 0; col < 3; ++col) {
        int a = row * 4 + col;
        if (half == 0)
          indices.insert(indices.end(), {a, a + 1, a + 4});
        else
          indices.insert(indices.end(), {a + 1, a + 5, a + 4});
      }
  DrawGeometry(texture, vertices, indices);
}

// The share of the picture swept clockwise from twelve o'clock, as a fan of
// triangles from the centre to the square's outline (its corners are fan points, so
// each triangle's outer side lies on one edge of the square).
void SceneRenderer::DrawRadial(const ScreenQuad& quad, float fill, SDL_Texture* texture, SDL_Color colour) {
  const float sweep = fill * 2 * kPi;
  auto outlineAt = [&](float angle) {
    float u = std::sin(angle), v = std::cos(angle);
    float reach = 0.5f / std::max(std::fabs(u), std::fabs(v));
    u *= reach, v *= reach;  // on the unit square's outline, y up
    return QuadVertex(quad, u * quad.width, v * quad.height, colour, u + 0.5f, 0.5f - v);
  };
  std::vector<SDL_Vertex> vertices{QuadVertex(quad, 0, 0, colour, 0.5f, 0.5f), outlineAt(0)};
  for (float corner = kPi / 4; corner < sweep; corner += kPi / 2) vertices.push_back(outlineAt(corner));
  vertices.push_back(outlineAt(sweep));
  std::vector<int> indices;
  for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
  DrawGeometry(texture, vertices, indices);
}

void SceneRenderer::DrawText(const DrawItem& item, const LayerView& view) {
  const engine::Text& text = *item.node->text;
  if (text.text.empty()) return;
  const engine::Vec3 centre = item.world.TransformPoint({});
  const engine::Vec3 yAxis = item.world.TransformVector({0, 1, 0});
  const engine::Vec3 xAxis = item.world.TransformVector({1, 0, 0});
  engine::Vec2 right = view.ToScreenVector({xAxis.x, xAxis.y});
  // Mirrored text (a card turned over) is drawn readable, not upside down.
  if (item.world.PlanarDeterminant() < 0) right = right * -1.0f;
  TextDraw draw;
  draw.angle = std::atan2(right.y, right.x) * kRadToDeg;
  draw.source = text.text;
  draw.anchor = view.ToScreen({centre.x, centre.y});
  draw.unitPixels = view.pixelsPerUnit * std::sqrt(yAxis.x * yAxis.x + yAxis.y * yAxis.y);
  draw.fontSize = text.fontSize;
  draw.color = text.color.WithAlpha(text.color.a * item.alpha);
  draw.align = text.align;
  draw.face = text.icon ? FontFace::Icon : text.bold ? FontFace::Bold : FontFace::Regular;
  text_.Draw(draw);
}

}  // namespace platform_sdl
