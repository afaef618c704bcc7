#include "platform/common/shape_raster.h"

#include <gtest/gtest.h>

#include "engine/shapes.h"

namespace platform_common {
namespace {

namespace shapes = engine::shapes;

constexpr int kSide = 128;

enum class Cover { Opaque, Clear, Partial };

struct CoverCase {
  const char* shape;
  float u, v;  // point in the unit square, origin at the centre, y up
  Cover expected;
};

std::uint8_t AlphaAtUnit(const RgbaImage& image, float u, float v) {
  int x = std::clamp(static_cast<int>((u + 0.5f) * image.width), 0, image.width - 1);
  int y = std::clamp(static_cast<int>((0.5f - v) * image.height), 0, image.height - 1);
  return image.AlphaAt(x, y);
}

class ShapeCoverage : public testing::TestWithParam<CoverCase> {};

TEST_P(ShapeCoverage, MatchesGeometry) {
  const CoverCase& c = GetParam();
  auto image = RasteriseShape(c.shape, kSide);
  ASSERT_TRUE(image);
  std::uint8_t alpha = AlphaAtUnit(*image, c.u, c.v);
  switch (c.expected) {
    case Cover::Opaque: EXPECT_EQ(alpha, 255) << c.shape << " at " << c.u << "," << c.v; break;
    case Cover::Clear: EXPECT_EQ(alpha, 0) << c.shape << " at " << c.u << "," << c.v; break;
    case Cover::Partial:
      EXPECT_GT(alpha, 0) << c.shape;
      EXPECT_LT(alpha, 255) << c.shape;
      break;
  }
}

// Half a pixel: the centre of the pixel that the shape's outline crosses.
constexpr float kEdge = 0.5f - 0.5f / kSide;

INSTANTIATE_TEST_SUITE_P(
    Geometry, ShapeCoverage,
    testing::Values(
        CoverCase{shapes::kSquare, 0.49f, -0.49f, Cover::Opaque},
        CoverCase{shapes::kDisc, 0, 0, Cover::Opaque},
        CoverCase{shapes::kDisc, 0.48f, 0.48f, Cover::Clear},
        CoverCase{shapes::kDisc, kEdge, 0, Cover::Partial},
        CoverCase{shapes::kRounded, 0, 0.45f, Cover::Opaque},
        CoverCase{shapes::kRounded, 0.49f, 0.49f, Cover::Clear},
        CoverCase{shapes::kRing, 0, 0, Cover::Clear},
        CoverCase{shapes::kRing, 0.44f, 0, Cover::Opaque},
        CoverCase{shapes::kRing, 0.3f, 0, Cover::Clear},
        CoverCase{shapes::kHexagon, 0, 0.47f, Cover::Opaque},
        CoverCase{shapes::kHexagon, 0.45f, 0.45f, Cover::Clear},
        CoverCase{shapes::kHexagon, 0.45f, 0, Cover::Clear},  // narrower than the square
        CoverCase{shapes::kStraight, -0.499f, 0, Cover::Opaque},
        CoverCase{shapes::kStraight, 0.499f, 0.1f, Cover::Opaque},
        CoverCase{shapes::kStraight, 0, 0.3f, Cover::Clear},
        CoverCase{shapes::kHalf, 0.3f, 0, Cover::Opaque},
        CoverCase{shapes::kHalf, 0.499f, 0.15f, Cover::Opaque},
        CoverCase{shapes::kHalf, -0.3f, 0, Cover::Clear},
        CoverCase{shapes::kHalf, -0.15f, 0, Cover::Opaque},  // round end reaches past the centre
        CoverCase{shapes::kCorner, 0.4f, 0, Cover::Opaque},
        CoverCase{shapes::kCorner, 0, -0.499f, Cover::Opaque},
        CoverCase{shapes::kCorner, -0.4f, 0, Cover::Clear},
        CoverCase{shapes::kCorner, 0, 0.4f, Cover::Clear},
        CoverCase{shapes::kCorner, 0.3f, -0.3f, Cover::Clear},
        CoverCase{shapes::kDot, 0, 0, Cover::Opaque},
        CoverCase{shapes::kDot, 0.25f, 0, Cover::Clear},
        CoverCase{shapes::kGlow, 0, 0, Cover::Opaque},
        CoverCase{shapes::kGlow, 0.25f, 0, Cover::Partial},
        CoverCase{shapes::kGlow, 0.49f, 0.49f, Cover::Clear},
        CoverCase{shapes::kShadow, 0, 0, Cover::Opaque},
        CoverCase{shapes::kShadow, 0.4f, 0, Cover::Partial},
        CoverCase{shapes::kShadow, 0.499f, 0.499f, Cover::Clear}));

TEST(ShapeRaster, EveryNameRasterisesWhiteAtEverySide) {
  for (const std::string& name : ShapeNames())
    for (int side : ShapeResolutions()) {
      auto image = RasteriseShape(name, side);
      ASSERT_TRUE(image) << name;
      ASSERT_EQ(image->pixels.size(), static_cast<size_t>(side) * side * 4);
      // Colour comes from the tint alone: every pixel is white, only alpha varies.
      for (size_t i = 0; i < image->pixels.size(); i += 4)
        ASSERT_EQ(image->pixels[i] & image->pixels[i + 1] & image->pixels[i + 2], 255) << name;
    }
}

// The software renderer draws a scaled square as a plain white picture of the target's
// size: that holds only while the square is opaque to its very edges.
TEST(ShapeRaster, SquareIsOpaqueToItsEdges) {
  for (int side : ShapeResolutions()) {
    auto image = RasteriseShape(engine::shapes::kSquare, side);
    ASSERT_TRUE(image);
    for (size_t i = 3; i < image->pixels.size(); i += 4) ASSERT_EQ(image->pixels[i], 255) << "side " << side;
  }
}

TEST(ShapeRaster, UnknownNameOrBadSideGivesNothing) {
  EXPECT_FALSE(RasteriseShape("no-such-shape", 64));
  EXPECT_FALSE(RasteriseShape(shapes::kDisc, 0));
}

TEST(ShapeRaster, EdgesAreAntiAliasedAndSymmetric) {
  auto disc = RasteriseShape(shapes::kDisc, kSide);
  ASSERT_TRUE(disc);
  int partial = 0;
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      std::uint8_t a = disc->AlphaAt(x, y);
      if (a > 0 && a < 255) ++partial;
      ASSERT_EQ(a, disc->AlphaAt(kSide - 1 - x, y));
      ASSERT_EQ(a, disc->AlphaAt(x, kSide - 1 - y));
    }
  // About one pixel of soft edge all round the outline (circumference ~ 400 px).
  EXPECT_GT(partial, 250);
  EXPECT_LT(partial, 900);
}

}  // namespace
}  // namespace platform_common
