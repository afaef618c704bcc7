#include "platform/sdl/renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

#include "engine/context.h"
#include "platform/sdl/sprite_atlas.h"
#include "platform/sdl/text_renderer.h"

namespace platform_sdl {
namespace {

constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;
constexpr float kPi = 3.14159265358979323846f;

Uint8 ToByte(float channel) { return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255)); }

// A box sure to hold a w x h rectangle centred on `centre` however it is turned, with
// a pixel more on each side for the edge of the filtering.
void SetBoxAround(DrawCall& call, engine::Vec2 centre, float w, float h) {
  const float reach = 0.5f * std::sqrt(w * w + h * h) + 2;
  const int x0 = static_cast<int>(std::floor(centre.x - reach)), y0 = static_cast<int>(std::floor(centre.y - reach));
  const int x1 = static_cast<int>(std::ceil(centre.x + reach)), y1 = static_cast<int>(std::ceil(centre.y + reach));
  call.box = {x0, y0, x1 - x0, y1 - y0};
  call.boxKnown = std::fabs(centre.x) < 1e6f && std::fabs(centre.y) < 1e6f && reach < 1e6f;
}

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, SpriteAtlas& atlas, TextRenderer& text)
    : renderer_(renderer), atlas_(atlas), text_(text) {
  SDL_RendererInfo info{};
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && info.name && std::string_view(info.name) == "software" &&
              SDL_RenderTargetSupported(renderer_);
  if (software_) stretched_ = std::make_unique<StretchedPictures>(renderer_, atlas_);
  if (software_) placed_ = std::make_unique<PlacedPictures>(renderer_);
}

SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::Clear() {
  SDL_SetRenderDrawColor(renderer_, background_.r, background_.g, background_.b, 255);
  SDL_RenderClear(renderer_);
}

void SceneRenderer::Draw(engine::Context& ctx, engine::ScreenSize screen, SDL_Texture* target) {
  const engine::Color bg = ctx.camera.background;
  background_ = SDL_Color{ToByte(bg.r), ToByte(bg.g), ToByte(bg.b), 255};
  used_ = 0;
  AddLayerCalls(ctx.scene.World(), WorldView(ctx.camera, screen));
  AddLayerCalls(ctx.scene.Canvas(), CanvasView(ctx.canvas, screen));
  SDL_SetRenderTarget(renderer_, target);
  // Only a target texture keeps the last frame; the window's picture may be gone.
  if (software_ && target) {
    if (target != lastTarget_) diff_.Forget();
    lastTarget_ = target;
    const SDL_Rect whole{0, 0, screen.width, screen.height};
    diff_.Next(calls_.data(), used_, whole, background_, plan_);
    DrawChanges(target, whole);
    ++framesDrawn_;
    return;
  }
  Clear();
  for (size_t i = 0; i < used_; ++i) Execute(calls_[i]);
  ++framesDrawn_;
}

void SceneRenderer::Redraw(const SDL_Rect& place, size_t from, size_t to, bool overBackdrop) {
  SDL_RenderSetClipRect(renderer_, &place);
  if (overBackdrop) {
    SDL_RenderCopy(renderer_, backdrop_.Texture(), &place, &place);
  } else {
    // The clear of this place: an opaque fill writes the very pixels SDL_RenderClear does.
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(renderer_, &mode);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, background_.r, background_.g, background_.b, 255);
    SDL_RenderFillRect(renderer_, &place);
    SDL_SetRenderDrawBlendMode(renderer_, mode);
  }
  for (size_t i = from; i < to; ++i) {
    const DrawCall& call = calls_[i];
    if (call.kind == CallKind::None) continue;
    if (call.boxKnown && !SDL_HasIntersection(&call.box, &place)) continue;
    Execute(call);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void SceneRenderer::AddLayerCalls(const engine::Node& root, const LayerView& view) {
  GatherDrawItems(root, items_);
  for (const DrawItem& item : items_) {
    if (used_ == calls_.size()) calls_.emplace_back();
    // The slot still holds the call of the last frame at this place (a text may keep
    // its measured box); each kind sets what it needs.
    DrawCall& call = calls_[used_++];
    if (item.alpha > 0 && item.isText) {
      PrepareText(item, view, call);
      continue;
    }
    call.kind = CallKind::None;
    if (item.alpha > 0) PrepareSprite(item, view, call);
  }
}

void SceneRenderer::Execute(const DrawCall& call) {
  switch (call.kind) {
    case CallKind::None: return;
    case CallKind::Upright:
      if (stretched_ && framesDrawn_ > 0 && (call.source.w != call.target.w || call.source.h != call.target.h) &&
          stretched_->Draw(call.texture, *call.shape, call.source, call.target, call.colour))
        return;
      SDL_SetTextureColorMod(call.texture, call.colour.r, call.colour.g, call.colour.b);
      SDL_SetTextureAlphaMod(call.texture, call.colour.a);
      SDL_RenderCopy(renderer_, call.texture, &call.source, &call.target);
      return;
    case CallKind::Placed:
      if (placed_->Draw(*call.shape, call.quad, call.colour)) return;
      [[fallthrough]];
    case CallKind::Turned:
      SDL_SetTextureColorMod(call.texture, call.colour.r, call.colour.g, call.colour.b);
      SDL_SetTextureAlphaMod(call.texture, call.colour.a);
      SDL_RenderCopyExF(renderer_, call.texture, &call.source, &call.targetF, call.quad.angle, nullptr,
                        call.quad.flipHorizontal ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
      return;
    case CallKind::Sliced: DrawSliced(call.quad, call.border, call.texture, call.colour); return;
    case CallKind::Radial: DrawRadial(call.quad, call.fill, call.texture, call.colour); return;
    case CallKind::Text: {
      TextDraw draw = call.textDraw;
      draw.source = call.text;
      text_.Draw(draw);
      return;
    }
  }
}

void SceneRenderer::PrepareSprite(const DrawItem& item, const LayerView& view, DrawCall& call) {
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
  const float pixels = sliced ? std::min(quad.width, quad.height) : std::max(quad.width, quad.height);
  SDL_Texture* texture = atlas_.Get(sprite.shape, pixels);
  if (!texture) return;
  call.texture = texture;
  call.shape = &sprite.shape;
  call.border = 0;
  call.fill = 1;
  call.colour = SDL_Color{ToByte(sprite.tint.r), ToByte(sprite.tint.g), ToByte(sprite.tint.b), ToByte(alpha)};
  call.quad = quad;
  SetBoxAround(call, quad.center, quad.width, quad.height);
  if (sliced) {
    call.kind = CallKind::Sliced;
    call.border = border;
    return;
  }
  if (fill < 1 && sprite.fillMethod == engine::FillMethod::Radial) {
    call.kind = CallKind::Radial;
    call.fill = fill;
    return;
  }
  int side = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &side, nullptr);
  SDL_Rect source{0, 0, side, side};
  const std::optional<platform_common::QuarterTurn> turn = platform_common::QuarterTurnOf(quad);
  // A whole picture in quarter turns is the atlas's copy laid that way, drawn as a
  // plain copy to whole pixels: turned and upright pieces then place and round their
  // edges alike, so a line's pieces meet without steps whichever way each one lies.
  if (fill >= 1 && turn) {
    if (SDL_Texture* laid = atlas_.Get(sprite.shape, pixels, *turn)) {
      const platform_common::PixelRect pixelsAt = platform_common::SnapToPixels(quad, *turn);
      call.kind = CallKind::Upright;
      call.texture = laid;
      call.source = source;
      call.target = {pixelsAt.x, pixelsAt.y, pixelsAt.w, pixelsAt.h};
      call.box = call.target;
      call.boxKnown = true;
      return;
    }
  }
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
  const SDL_FRect target{centre.x - width / 2, centre.y - height / 2, width, height};
  call.source = source;
  if (turn && turn->Index() == 0) {
    // An upright cut picture: whole pixels, edges rounded as above.
    const platform_common::PixelRect pixelsAt = platform_common::SnapToPixels(target.x, target.y, target.w, target.h);
    call.kind = CallKind::Upright;
    call.target = {pixelsAt.x, pixelsAt.y, pixelsAt.w, pixelsAt.h};
    call.box = call.target;
    call.boxKnown = true;
  } else {
    call.kind = CallKind::Turned;
    call.targetF = target;
    SetBoxAround(call, centre, width, height);
    // A whole picture turned by other than quarters (a slanted piece of a line) is
    // worked out where it lands, so pieces that meet at a slant meet without a step.
    if (placed_ && fill >= 1 && PlacedPictures::Fits(quad)) {
      call.kind = CallKind::Placed;
      // Its box holds both the worked-out picture and SDL's turned copy, should that
      // be drawn instead.
      const SDL_Rect placedBox = PlacedPictures::BoxOf(quad);
      SDL_UnionRect(&call.box, &placedBox, &call.box);
    }
  }
}

namespace {

// A vertex `x` pixels along the sprite's right and `y` along its up from its centre,
// with texture point (tu, tv) (0..1, top-left origin).
SDL_Vertex QuadVertex(const ScreenQuad& quad, float x, float y, SDL_Color colour, float tu, float tv) {
  engine::Vec2 p = quad.center + quad.right * x + quad.up * y;
  return SDL_Vertex{{p.x, p.y}, colour, {tu, tv}};
}

}  // namespace

void SceneRenderer::DrawGeometry(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                                 int indexCount) {
  // Vertex colours carry the tint; the texture itself must not tint again.
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  SDL_RenderGeometry(renderer_, texture, vertices, vertexCount, indices, indexCount);
}

// Nine slices as one 4 x 4 grid of vertices: shared vertices leave no seams, and
// the node's turn and mirror come with the quad's axes.
void SceneRenderer::DrawSliced(const ScreenQuad& quad, float border, SDL_Texture* texture, SDL_Color colour) {
  const float edge = border * std::min(quad.width, quad.height);
  const float xs[4] = {-quad.width / 2, -quad.width / 2 + edge, quad.width / 2 - edge, quad.width / 2};
  const float ys[4] = {quad.height / 2, quad.height / 2 - edge, -quad.height / 2 + edge, -quad.height / 2};
  const float ts[4] = {0, border, 1 - border, 1};
  SDL_Vertex vertices[16];
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) vertices[row * 4 + col] = QuadVertex(quad, xs[col], ys[row], colour, ts[col], ts[row]);
  // Each cell's two triangles are listed apart (all first halves, then all second
  // halves): SDL's software renderer turns two neighbouring triangles that form an
  // upright rectangle into a plain copy, which draws a quarter-turned cell wrongly.
  int indices[54];
  int count = 0;
  for (int half = 0; half < 2; ++half)
    for (int row = 0; row < 3; ++row)
      for (int col = 0; col < 3; ++col) {
        int a = row * 4 + col;
        const int triangle[2][3] = {{a, a + 1, a + 4}, {a + 1, a + 5, a + 4}};
        for (int corner : triangle[half]) indices[count++] = corner;
      }
  DrawGeometry(texture, vertices, 16, indices, count);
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
  // The centre, the start, at most four corners and the end.
  SDL_Vertex vertices[8];
  int count = 0;
  vertices[count++] = QuadVertex(quad, 0, 0, colour, 0.5f, 0.5f);
  vertices[count++] = outlineAt(0);
  for (float corner = kPi / 4; corner < sweep && count < 7; corner += kPi / 2) vertices[count++] = outlineAt(corner);
  vertices[count++] = outlineAt(sweep);
  int indices[18];
  int indexCount = 0;
  for (int i = 1; i + 1 < count; ++i) {
    indices[indexCount++] = 0;
    indices[indexCount++] = i;
    indices[indexCount++] = i + 1;
  }
  DrawGeometry(texture, vertices, count, indices, indexCount);
}

void SceneRenderer::PrepareText(const DrawItem& item, const LayerView& view, DrawCall& call) {
  const engine::Text& text = *item.node->text;
  if (text.text.empty()) {
    call.kind = CallKind::None;
    return;
  }
  const engine::Vec3 centre = item.world.TransformPoint({});
  const engine::Vec3 yAxis = item.world.TransformVector({0, 1, 0});
  const engine::Vec3 xAxis = item.world.TransformVector({1, 0, 0});
  engine::Vec2 right = view.ToScreenVector({xAxis.x, xAxis.y});
  // Mirrored text (a card turned over) is drawn readable, not upside down.
  if (item.world.PlanarDeterminant() < 0) right = right * -1.0f;
  TextDraw draw;
  draw.angle = std::atan2(right.y, right.x) * kRadToDeg;
  draw.anchor = view.ToScreen({centre.x, centre.y});
  draw.unitPixels = view.pixelsPerUnit * std::sqrt(yAxis.x * yAxis.x + yAxis.y * yAxis.y);
  draw.fontSize = text.fontSize;
  draw.color = text.color.WithAlpha(text.color.a * item.alpha);
  draw.align = text.align;
  draw.face = text.icon ? FontFace::Icon : text.bold ? FontFace::Bold : FontFace::Regular;
  // Laying a text out to measure it costs; the same text in the same place as last
  // frame has the same box (its colours do not change it).
  const TextDraw& last = call.textDraw;
  const bool sameBox = call.kind == CallKind::Text && call.text == text.text && last.anchor == draw.anchor &&
                       last.unitPixels == draw.unitPixels && last.fontSize == draw.fontSize &&
                       last.align == draw.align && last.face == draw.face && last.angle == draw.angle &&
                       (last.color.a > 0) == (draw.color.a > 0);
  call.kind = CallKind::Text;
  if (!sameBox) call.text.assign(text.text);
  call.textDraw = draw;
  call.textDraw.source = call.text;
  if (!sameBox) call.boxKnown = text_.Bounds(call.textDraw, call.box);
}

}  // namespace platform_sdl
