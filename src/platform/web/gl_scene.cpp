/*
 * Draws the scene graph through a GlBatch: first the world layer, then the canvas layer over it,
 * in one Begin and End. Each layer's nodes are gathered into a list of items, and every visible
 * item becomes a textured quad, a nine-slice grid, a radial fan or a text. GlAtlas supplies the
 * sprite textures, rasterising each shape at a given resolution when it is first asked for and
 * keeping it until the atlas goes. Texture creation can therefore happen in the middle of a frame,
 * between two additions to the batch.
 */
#include "platform/web/gl_scene.h"

#include <algorithm>
#include <cmath>

#include "engine/context.h"
#include "engine/log.h"
#include "engine/shapes.h"
#include "platform/common/shape_raster.h"

namespace platform_web {
namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kRadToDeg = 180.0f / kPi;

// A vertex `x` pixels along the sprite's right and `y` along its up from its centre,
// with texture point (tu, tv) (0..1, top-left origin).
GlVertex QuadVertex(const platform_common::ScreenQuad& quad, float x, float y, GlColour c, float tu, float tv) {
  // The quad's right and up are directions on the screen, so a turned or mirrored sprite needs no
  // case of its own here.
  engine::Vec2 p = quad.center + quad.right * x + quad.up * y;
  return GlVertex{p.x, p.y, tu, tv, c.r, c.g, c.b, c.a};
}

}  // namespace

GlAtlas::GlAtlas(engine::Log& log) : log_(log) {
  // Pictures are made when first drawn, so a start pays only for what its first frame
  // shows; one made now proves the context can make textures at all.
  for (const std::string& name : platform_common::ShapeNames())
    textures_.emplace(name, std::vector<GLuint>(platform_common::ShapeResolutions().size(), 0));
  int side = 0;
  probeMade_ = Get(engine::shapes::kSquare, 1, side) != 0;
}

// Deletes GL textures, so the GL context must still be there when the atlas goes.
GlAtlas::~GlAtlas() {
  for (auto& [name, levels] : textures_)
    for (GLuint texture : levels)
      if (texture) glDeleteTextures(1, &texture);
}

bool GlAtlas::Complete() const { return probeMade_; }

// Picks the resolution level for the wanted size and fills its slot on first use. `side` receives
// the picture's side in texture pixels, which DrawSprite needs to cut partly filled sprites; it is
// left untouched when not even the square is known.
GLuint GlAtlas::Get(const std::string& shape, float pixels, int& side) {
  auto it = textures_.find(shape);
  if (it == textures_.end()) {
    if (reportedUnknown_.insert(shape).second) log_.Warning("Unknown sprite shape \"" + shape + "\", drawn as a square");
    it = textures_.find(engine::shapes::kSquare);
    if (it == textures_.end()) return 0;
  }
  const size_t level = platform_common::ResolutionFor(pixels);
  side = platform_common::ShapeResolutions()[level];
  // A reference into the table, so a picture made below is kept for later calls. A failed one
  // leaves 0 and is tried again at the next call, but logged only once per shape. The name comes
  // from it->first, which is the square's when the shape was unknown.
  GLuint& texture = it->second[level];
  if (!texture) {
    std::optional<platform_common::RgbaImage> image = platform_common::RasteriseShape(it->first, side);
    texture = image ? MakeTexture(image->width, image->height, image->pixels.data()) : 0;
    if (!texture && reportedFailed_.insert(it->first).second) log_.Error("Sprite texture " + it->first + " failed");
  }
  return texture;
}

void GlScene::Draw(engine::Context& ctx, engine::ScreenSize canvas, engine::ScreenSize screen,
                   engine::ScreenSize offset) {
  batch_.Begin(canvas, screen, offset, ctx.camera.background);
  smallestText_ = 0;
  DrawLayer(ctx.scene.World(), platform_common::WorldView(ctx.camera, screen));
  DrawLayer(ctx.scene.Canvas(), platform_common::CanvasView(ctx.canvas, screen));
  batch_.End();
}

void GlScene::DrawLayer(const engine::Node& root, const LayerView& view) {
  // The batch keeps the order of this list, so an item covers those gathered before it.
  for (const platform_common::DrawItem& item : platform_common::GatherDrawItems(root)) {
    if (item.alpha <= 0) continue;
    if (item.isText)
      DrawText(item, view);
    else
      DrawSprite(item, view);
  }
}

// Chooses among three ways of drawing: nine slices for a full, bordered sprite that is not square,
// a fan for a partial radial fill, and a single quad for everything else.
void GlScene::DrawSprite(const platform_common::DrawItem& item, const LayerView& view) {
  const engine::Sprite& sprite = *item.node->sprite;
  const float fill = std::clamp(sprite.fillAmount, 0.0f, 1.0f);
  const float alpha = sprite.tint.a * item.alpha;
  if (fill <= 0 || alpha <= 0) return;
  ScreenQuad quad = platform_common::PlaceSprite(item.world, sprite.size, view);
  if (quad.width < 0.05f || quad.height < 0.05f) return;
  // Slicing starts when the sides differ by more than 2 percent of the longer one: 200 x 195 is
  // sliced (5 > 4), 200 x 197 is simply stretched (3 < 4).
  const float border = platform_common::SliceBorder(sprite.shape);
  const bool sliced =
      border > 0 && fill >= 1 && std::fabs(quad.width - quad.height) > 0.02f * std::max(quad.width, quad.height);
  int side = 1;
  // A sliced sprite's corners are scaled by its shorter side, so that side picks the resolution: a
  // 400 x 40 bar asks for a 40 pixel picture, not a 400 pixel one.
  GLuint texture = atlas_.Get(sprite.shape, sliced ? std::min(quad.width, quad.height)
                                                   : std::max(quad.width, quad.height), side);
  if (!texture) return;
  const GlColour colour = ToGlColour(sprite.tint, alpha);
  if (sliced) return DrawSliced(quad, border, texture, colour);
  if (fill < 1 && sprite.fillMethod == engine::FillMethod::Radial) return DrawRadial(quad, fill, texture, colour);

  // The whole picture, or its bottom (vertical) or left (horizontal) part cut at
  // whole texture pixels, as the desktop cuts it.
  float x0 = -quad.width / 2, x1 = quad.width / 2, y0 = -quad.height / 2, y1 = quad.height / 2;
  float u1 = 1, v0 = 0;
  if (fill < 1) {
    // With a 64 pixel picture and fill 0.3, 19.2 rounds to 19 and the share becomes 19/64, about
    // 0.297. At least one row or column is kept, so a very small fill still shows.
    int kept = std::max(1, static_cast<int>(std::lround(fill * side)));
    float share = static_cast<float>(kept) / side;
    if (sprite.fillMethod == engine::FillMethod::Vertical) {
      // y grows upwards in the quad but v grows downwards in the picture: lowering the top edge
      // keeps the bottom part, whose texture starts at 1 - share.
      y1 = y0 + quad.height * share;
      v0 = 1 - share;
    } else {
      x1 = x0 + quad.width * share;
      u1 = share;
    }
  }
  GlVertex corners[4] = {QuadVertex(quad, x0, y1, colour, 0, v0), QuadVertex(quad, x1, y1, colour, u1, v0),
                         QuadVertex(quad, x1, y0, colour, u1, 1), QuadVertex(quad, x0, y0, colour, 0, 1)};
  // In whole quarter turns the quad's sides lie along the pixel grid: its edges are
  // rounded to whole pixels as the desktop rounds them, so neighbouring pieces of a
  // line place and round their edges alike whichever way each one lies.
  if (platform_common::QuarterTurnOf(quad))
    for (GlVertex& corner : corners) {
      // floor(x + 0.5) sends halves the same way on both sides of zero (2.5 to 3, -2.5 to -2),
      // where std::lround would send them away from zero.
      corner.x = std::floor(corner.x + 0.5f);
      corner.y = std::floor(corner.y + 0.5f);
    }
  batch_.AddQuad(texture, corners);
}

// Nine slices as one 4 x 4 grid of vertices.
void GlScene::DrawSliced(const ScreenQuad& quad, float border, GLuint texture, GlColour colour) {
  // The border is a share of the picture, and scaling it by the shorter side keeps the corners
  // square. For 200 x 40 and a border of 0.25 the edge is 10 pixels: columns at -100, -90, 90 and
  // 100 take texture points 0, 0.25, 0.75 and 1, so only the middle parts stretch.
  const float edge = border * std::min(quad.width, quad.height);
  const float xs[4] = {-quad.width / 2, -quad.width / 2 + edge, quad.width / 2 - edge, quad.width / 2};
  const float ys[4] = {quad.height / 2, quad.height / 2 - edge, -quad.height / 2 + edge, -quad.height / 2};
  const float ts[4] = {0, border, 1 - border, 1};
  std::vector<GlVertex> vertices;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) vertices.push_back(QuadVertex(quad, xs[col], ys[row], colour, ts[col], ts[row]));
  std::vector<std::uint16_t> indices;
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      // The cell's top-left vertex; the next row starts 4 further on. Cell 0 gives the triangles
      // 0, 1, 4 and 1, 5, 4.
      auto a = static_cast<std::uint16_t>(row * 4 + col);
      indices.insert(indices.end(), {a, static_cast<std::uint16_t>(a + 1), static_cast<std::uint16_t>(a + 4),
                                     static_cast<std::uint16_t>(a + 1), static_cast<std::uint16_t>(a + 5),
                                     static_cast<std::uint16_t>(a + 4)});
    }
  batch_.Add(texture, vertices, indices);
}

// The share swept clockwise from twelve o'clock, as a fan to the square's outline.
void GlScene::DrawRadial(const ScreenQuad& quad, float fill, GLuint texture, GlColour colour) {
  const float sweep = fill * 2 * kPi;
  // Follows the ray at `angle` from the centre to the edge of a unit square. Straight up gives (0,
  // 0.5), the middle of the top edge; 45 degrees gives (0.5, 0.5), the top right corner. The
  // quad's size is applied afterwards, so on an oblong sprite the angles stretch with the picture.
  auto outlineAt = [&](float angle) {
    float u = std::sin(angle), v = std::cos(angle);
    float reach = 0.5f / std::max(std::fabs(u), std::fabs(v));
    u *= reach, v *= reach;
    return QuadVertex(quad, u * quad.width, v * quad.height, colour, u + 0.5f, 0.5f - v);
  };
  std::vector<GlVertex> vertices{QuadVertex(quad, 0, 0, colour, 0.5f, 0.5f), outlineAt(0)};
  // Each corner the sweep has passed needs its own vertex, or the fan would cut straight across
  // it. A fill of 0.3 sweeps 108 degrees and passes only the corner at 45, giving four vertices
  // and two triangles.
  for (float corner = kPi / 4; corner < sweep; corner += kPi / 2) vertices.push_back(outlineAt(corner));
  vertices.push_back(outlineAt(sweep));
  std::vector<std::uint16_t> indices;
  for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i)
    indices.insert(indices.end(), {0, static_cast<std::uint16_t>(i), static_cast<std::uint16_t>(i + 1)});
  batch_.Add(texture, vertices, indices);
}

// Turns the node's transform into an anchor, an angle and a pixel scale for the text renderer,
// which adds its pictures to the same batch and so keeps their place among the sprites.
void GlScene::DrawText(const platform_common::DrawItem& item, const LayerView& view) {
  const engine::Text& text = *item.node->text;
  if (text.text.empty()) return;
  const engine::Vec3 centre = item.world.TransformPoint({});
  const engine::Vec3 yAxis = item.world.TransformVector({0, 1, 0});
  const engine::Vec3 xAxis = item.world.TransformVector({1, 0, 0});
  engine::Vec2 right = view.ToScreenVector({xAxis.x, xAxis.y});
  // Mirrored text (a card turned over) is drawn readable, not upside down.
  if (item.world.PlanarDeterminant() < 0) right = right * -1.0f;
  TextDraw draw;
  // Screen y runs downwards, so a positive angle is clockwise.
  draw.angle = std::atan2(right.y, right.x) * kRadToDeg;
  draw.source = text.text;
  draw.anchor = view.ToScreen({centre.x, centre.y});
  // The scale is the length of the transformed up axis alone; stretching a node sideways does not
  // widen its text.
  draw.unitPixels = view.pixelsPerUnit * std::sqrt(yAxis.x * yAxis.x + yAxis.y * yAxis.y);
  draw.fontSize = text.fontSize;
  // Raises small text to the least readable size: with a minimum of 12 pixels and 0.5 pixels per
  // unit, size 20 would be 10 pixels high and becomes size 24. Icons keep their size, and the
  // check on unitPixels prevents a division by zero for a node scaled to nothing.
  if (!text.icon && draw.unitPixels > 0 && text.fontSize * draw.unitPixels < minTextPixels)
    draw.fontSize = minTextPixels / draw.unitPixels;
  const float pixels = draw.fontSize * draw.unitPixels;
  if (!text.icon && draw.color.a > 0 && pixels > 0 && (smallestText_ == 0 || pixels < smallestText_)) smallestText_ = pixels;
  draw.color = text.color.WithAlpha(text.color.a * item.alpha);
  draw.align = text.align;
  draw.face = text.icon ? FontFace::Icon : text.bold ? FontFace::Bold : FontFace::Regular;
  // Rounding in the transforms can leave a tiny angle on upright text; below a hundredth of a
  // degree it becomes exactly 0.
  if (std::fabs(draw.angle) < 0.01f) draw.angle = 0;
  text_.Draw(draw, batch_);
}

}  // namespace platform_web
