#include "platform/common/symbol_shapes.h"

#include <algorithm>
#include <cmath>

#include "engine/shapes.h"

namespace platform_common {
namespace {

namespace shapes = engine::shapes;

// Most symbols reach 0.40 to 0.42 from the centre; the bars of the plus, the cross
// and the bars symbol are 0.24 thick, so they stay two or more pixels wide where a
// symbol is drawn 12 pixels across.
constexpr float kReach = 0.40f;
constexpr float kBarHalf = 0.12f;
const float kRoot3 = std::sqrt(3.0f);

float Length(float x, float y) { return std::sqrt(x * x + y * y); }

// Signed distance to an upright rectangle of half-extents (hx, hy) centred on the origin.
float Box(float u, float v, float hx, float hy) {
  float qx = std::fabs(u) - hx, qy = std::fabs(v) - hy;
  return Length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f);
}

// Distance to the segment from (ax, ay) to (bx, by).
float Segment(float u, float v, float ax, float ay, float bx, float by) {
  float pu = u - ax, pv = v - ay, du = bx - ax, dv = by - ay;
  float h = std::clamp((pu * du + pv * dv) / (du * du + dv * dv), 0.0f, 1.0f);
  return Length(pu - du * h, pv - dv * h);
}

// An upright plus of two bars reaching `reach` from the centre.
float Plus(float u, float v, float reach) {
  return std::min(Box(u, v, reach, kBarHalf), Box(u, v, kBarHalf, reach));
}

float Circle(float u, float v) { return Length(u, v) - kReach; }

float Square(float u, float v) { return Box(u, v, 0.35f, 0.35f); }

// Equilateral triangle of side 0.88, point up, moved down so its box is centred.
float Triangle(float u, float v) {
  const float r = 0.44f;  // half the side
  float x = std::fabs(u) - r;
  float y = v + r / (2 * kRoot3) + r / kRoot3;
  if (x + kRoot3 * y > 0) {
    float nx = (x - kRoot3 * y) / 2, ny = (-kRoot3 * x - y) / 2;
    x = nx;
    y = ny;
  }
  x -= std::clamp(x, -2 * r, 0.0f);
  return -Length(x, y) * (y < 0 ? -1.0f : 1.0f);
}

float Diamond(float u, float v) { return (std::fabs(u) + std::fabs(v) - 0.44f) / std::sqrt(2.0f); }

// Five-pointed star, one point up, fat enough to stay a star at small sizes.
float Star(float u, float v) {
  const float r = 0.45f, inner = 0.5f;
  const float k1x = 0.809016994f, k1y = -0.587785252f;
  float x = std::fabs(u), y = v + 0.043f;  // centred between the top point and the lower ones
  float d = std::max(k1x * x + k1y * y, 0.0f);
  x -= 2 * d * k1x;
  y -= 2 * d * k1y;
  d = std::max(-k1x * x + k1y * y, 0.0f);
  x -= 2 * d * -k1x;
  y -= 2 * d * k1y;
  x = std::fabs(x);
  y -= r;
  float bx = inner * -k1y, by = inner * k1x - 1;
  float h = std::clamp((x * bx + y * by) / (bx * bx + by * by), 0.0f, r);
  float side = y * bx - x * by;
  return Length(x - bx * h, y - by * h) * (side < 0 ? -1.0f : 1.0f);
}

float PlusSymbol(float u, float v) { return Plus(u, v, 0.42f); }

float Cross(float u, float v) {
  const float c = std::sqrt(0.5f);
  return Plus((u - v) * c, (u + v) * c, 0.44f);
}

float Ring(float u, float v) { return std::fabs(Length(u, v) - 0.30f) - 0.11f; }

// A disc with a larger bite taken out towards its upper right.
float Crescent(float u, float v) {
  float outer = Length(u + 0.03f, v) - 0.41f;
  float bite = Length(u - 0.17f, v - 0.07f) - 0.30f;
  return std::max(outer, -bite);
}

float Bars(float u, float v) {
  return std::min(Box(u + 0.19f, v, kBarHalf, 0.38f), Box(u - 0.19f, v, kBarHalf, 0.38f));
}

float Chevron(float u, float v) {
  float left = Segment(u, v, -0.32f, -0.16f, 0, 0.18f);
  float right = Segment(u, v, 0.32f, -0.16f, 0, 0.18f);
  return std::min(left, right) - 0.12f;
}

// Two triangles meeting point to point at the centre, wide ends up and down.
float Hourglass(float u, float v) {
  const float slope = 0.85f;
  float waist = (std::fabs(u) - slope * std::fabs(v) - 0.03f) / std::sqrt(1 + slope * slope);
  return std::max(Box(u, v, 0.36f, 0.40f), waist);
}

}  // namespace

const std::vector<SymbolShape>& SymbolShapes() {
  static const std::vector<SymbolShape> symbols = {
      {shapes::kSymbolCircle, Circle},   {shapes::kSymbolSquare, Square},       {shapes::kSymbolTriangle, Triangle},
      {shapes::kSymbolDiamond, Diamond}, {shapes::kSymbolStar, Star},           {shapes::kSymbolPlus, PlusSymbol},
      {shapes::kSymbolCross, Cross},     {shapes::kSymbolRing, Ring},           {shapes::kSymbolCrescent, Crescent},
      {shapes::kSymbolBars, Bars},       {shapes::kSymbolChevron, Chevron},     {shapes::kSymbolHourglass, Hourglass},
  };
  return symbols;
}

}  // namespace platform_common
