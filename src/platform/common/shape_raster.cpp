#include "platform/common/shape_raster.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "engine/shapes.h"
#include "platform/common/symbol_shapes.h"

namespace platform_common {
namespace {

namespace shapes = engine::shapes;

constexpr float kBandHalf = 0.18f;     // bar pieces are 0.36 of the side thick
constexpr float kRoundedRadius = 0.22f;
constexpr float kRingThickness = 0.12f;
constexpr float kShadowBlur = 0.15f;
constexpr float kShadowRadius = 0.08f;

float Length(float x, float y) { return std::sqrt(x * x + y * y); }

float SmoothStep(float edge0, float edge1, float x) {
  float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// Signed distance to a rectangle of half-extent `half` with corners rounded by `radius`.
float RoundedBoxDistance(float u, float v, float half, float radius) {
  float qx = std::fabs(u) - (half - radius), qy = std::fabs(v) - (half - radius);
  return Length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Distance to the ray from the centre going right, past the picture's edge.
float RightRayDistance(float u, float v) { return u < 0 ? Length(u, v) : std::fabs(v); }

// How a shape covers a point (u, v) of the unit square centred on the origin, y up.
// `pixel` is the side of one pixel in those units. Solid shapes return a signed
// distance (negative inside) turned into coverage by the caller; soft ones give alpha.
struct ShapeRecipe {
  const char* name;
  bool soft;  // the function returns alpha directly
  std::function<float(float u, float v, float pixel)> eval;
};

// The end point symbols, from their own file, after the shapes below.
std::vector<ShapeRecipe> WithSymbolShapes(std::vector<ShapeRecipe> recipes) {
  for (const SymbolShape& symbol : SymbolShapes())
    recipes.push_back({symbol.name, false, [distance = symbol.distance](float u, float v, float) { return distance(u, v); }});
  return recipes;
}

const std::vector<ShapeRecipe>& Recipes() {
  // Closed shapes that touch the picture's sides are pulled in by half a pixel so
  // their outermost pixels still fade out instead of ending in a cut edge.
  static const std::vector<ShapeRecipe> recipes = WithSymbolShapes({
      {shapes::kSquare, false, [](float u, float v, float) { return std::max(std::fabs(u), std::fabs(v)) - 0.5f; }},
      {shapes::kRounded, false,
       [](float u, float v, float px) { return RoundedBoxDistance(u, v, 0.5f - px / 2, kRoundedRadius); }},
      {shapes::kDisc, false, [](float u, float v, float px) { return Length(u, v) - (0.5f - px / 2); }},
      {shapes::kRing, false,
       [](float u, float v, float px) {
         float middle = 0.5f - px / 2 - kRingThickness / 2;
         return std::fabs(Length(u, v) - middle) - kRingThickness / 2;
       }},
      {shapes::kHexagon, false,
       [](float u, float v, float px) {
         // Pointy top: flat sides left and right, corners at the top and bottom.
         float apothem = (0.5f - px / 2) * std::sqrt(3.0f) / 2;
         float au = std::fabs(u), av = std::fabs(v);
         return std::max(au, au * 0.5f + av * std::sqrt(3.0f) / 2) - apothem;
       }},
      {shapes::kStraight, false, [](float, float v, float) { return std::fabs(v) - kBandHalf; }},
      {shapes::kHalf, false, [](float u, float v, float) { return RightRayDistance(u, v) - kBandHalf; }},
      {shapes::kCorner, false,
       [](float u, float v, float) {
         // Right ray joined with the downward ray: v down is the right ray turned.
         return std::min(RightRayDistance(u, v), RightRayDistance(-v, u)) - kBandHalf;
       }},
      {shapes::kDot, false, [](float u, float v, float) { return Length(u, v) - kBandHalf; }},
      {shapes::kGlow, true, [](float u, float v, float) { return 1 - SmoothStep(0, 0.5f, Length(u, v)); }},
      {shapes::kShadow, true,
       [](float u, float v, float) {
         float d = RoundedBoxDistance(u, v, 0.5f - kShadowBlur, kShadowRadius);
         return 1 - SmoothStep(-kShadowBlur, kShadowBlur, d);
       }},
  });
  return recipes;
}

const ShapeRecipe* FindRecipe(std::string_view name) {
  for (const ShapeRecipe& r : Recipes())
    if (name == r.name) return &r;
  return nullptr;
}

}  // namespace

const std::vector<std::string>& ShapeNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const ShapeRecipe& r : Recipes()) out.emplace_back(r.name);
    return out;
  }();
  return names;
}

const std::vector<int>& ShapeResolutions() {
  static const std::vector<int> sides = {32, 64, 128, 256, 512};
  return sides;
}

size_t ResolutionFor(float pixels) {
  const std::vector<int>& sides = ShapeResolutions();
  const long wanted = std::lround(std::min(pixels, 1e6f));
  for (size_t i = 0; i < sides.size(); ++i)
    if (sides[i] >= wanted) return i;
  return sides.size() - 1;
}

float SliceBorder(std::string_view name) {
  // Both shapes are uniform along each edge from 0.25 of the side inwards: the
  // rounded corner ends at 0.22, the shadow's rounded core at 0.23.
  if (name == shapes::kRounded || name == shapes::kShadow) return 0.25f;
  return 0;
}

std::optional<RgbaImage> RasteriseShape(std::string_view name, int size) {
  const ShapeRecipe* recipe = FindRecipe(name);
  if (!recipe || size <= 0) return std::nullopt;
  RgbaImage image{size, size, std::vector<std::uint8_t>(static_cast<size_t>(size) * size * 4, 255)};
  const float pixel = 1.0f / size;
  for (int y = 0; y < size; ++y) {
    const float v = 0.5f - (y + 0.5f) * pixel;
    for (int x = 0; x < size; ++x) {
      const float u = (x + 0.5f) * pixel - 0.5f;
      float value = recipe->eval(u, v, pixel);
      // A signed distance becomes coverage across one pixel centred on the edge.
      float alpha = recipe->soft ? value : 0.5f - value / pixel;
      image.pixels[(static_cast<size_t>(y) * size + x) * 4 + 3] =
          static_cast<std::uint8_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255));
    }
  }
  return image;
}

std::optional<RgbaImage> RasteriseShapeOnScreen(std::string_view name, const ShapeFrame& frame, int x0, int y0, int w,
                                                int h) {
  const ShapeRecipe* recipe = FindRecipe(name);
  if (!recipe || w <= 0 || h <= 0 || frame.width <= 0 || frame.height <= 0) return std::nullopt;
  RgbaImage image{w, h, std::vector<std::uint8_t>(static_cast<size_t>(w) * h * 4, 255)};
  // One screen pixel in the unit square's units (the sides are about equal for the
  // pieces drawn this way).
  const float pixel = 1.0f / std::sqrt(frame.width * frame.height);
  const bool cutSides = name == shapes::kStraight || name == shapes::kHalf || name == shapes::kCorner;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float dx = static_cast<float>(x0 + x) + 0.5f - frame.centreX;
      const float dy = static_cast<float>(y0 + y) + 0.5f - frame.centreY;
      const float u = (dx * frame.rightX + dy * frame.rightY) / frame.width;
      const float v = (dx * frame.upX + dy * frame.upY) / frame.height;
      // The square's own sides: a line piece's are cut hard, at pixel centres, as a
      // drawn quad's sides are, so two pieces that meet end to end share out the
      // pixels between them, leaving neither a seam nor a doubled soft edge; any other
      // shape's are soft across one pixel, as its outline is.
      const float outside = std::max((std::fabs(u) - 0.5f) * frame.width, (std::fabs(v) - 0.5f) * frame.height);
      float alpha = cutSides ? (outside <= 0 ? 1.0f : 0.0f) : std::clamp(0.5f - outside, 0.0f, 1.0f);
      if (alpha > 0) {
        const float value = recipe->eval(u, v, pixel);
        alpha *= std::clamp(recipe->soft ? value : 0.5f - value / pixel, 0.0f, 1.0f);
      }
      image.pixels[(static_cast<size_t>(y) * w + x) * 4 + 3] = static_cast<std::uint8_t>(std::lround(alpha * 255));
    }
  return image;
}

RgbaImage TurnPicture(const RgbaImage& image, QuarterTurn turn) {
  const bool sideways = turn.quarterTurns % 2 != 0;
  RgbaImage out{sideways ? image.height : image.width, sideways ? image.width : image.height,
                std::vector<std::uint8_t>(image.pixels.size())};
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      // Mirror, then turn clockwise a quarter at a time: (x, y) -> (h - 1 - y, x).
      int px = turn.mirrored ? image.width - 1 - x : x, py = y;
      int w = image.width, h = image.height;
      for (int i = 0; i < turn.quarterTurns % 4; ++i) {
        const int nx = h - 1 - py, ny = px;
        px = nx, py = ny;
        std::swap(w, h);
      }
      const auto* from = &image.pixels[(static_cast<size_t>(y) * image.width + x) * 4];
      std::copy(from, from + 4, &out.pixels[(static_cast<size_t>(py) * out.width + px) * 4]);
    }
  return out;
}

}  // namespace platform_common
