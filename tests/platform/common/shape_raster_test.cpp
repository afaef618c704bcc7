#include "platform/common/shape_raster.h"

#include <gtest/gtest.h>

#include <cmath>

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

// A 3 x 2 picture whose alpha numbers its pixels in reading order (1..6): where each
// one lands tells how the picture was laid.
RgbaImage Numbered() {
  RgbaImage image{3, 2, std::vector<std::uint8_t>(3 * 2 * 4, 255)};
  for (int i = 0; i < 6; ++i) image.pixels[static_cast<size_t>(i) * 4 + 3] = static_cast<std::uint8_t>(i + 1);
  return image;
}

std::vector<int> AlphaRows(const RgbaImage& image) {
  std::vector<int> out;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) out.push_back(image.AlphaAt(x, y));
  return out;
}

struct TurnCase {
  const char* name;
  QuarterTurn turn;
  int width, height;
  std::vector<int> alphas;  // the laid picture in reading order
};

class PictureTurns : public testing::TestWithParam<TurnCase> {};

// 1 2 3     turned clockwise:  4 1     mirrored:  3 2 1
// 4 5 6                        5 2                6 5 4
//                              6 3
TEST_P(PictureTurns, MovesEveryPixelWhereTheTurnTakesIt) {
  const TurnCase& c = GetParam();
  RgbaImage laid = TurnPicture(Numbered(), c.turn);
  EXPECT_EQ(laid.width, c.width);
  EXPECT_EQ(laid.height, c.height);
  EXPECT_EQ(AlphaRows(laid), c.alphas);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PictureTurns,
    testing::Values(TurnCase{"Upright", {0, false}, 3, 2, {1, 2, 3, 4, 5, 6}},
                    TurnCase{"Clockwise", {1, false}, 2, 3, {4, 1, 5, 2, 6, 3}},
                    TurnCase{"HalfTurn", {2, false}, 3, 2, {6, 5, 4, 3, 2, 1}},
                    TurnCase{"Anticlockwise", {3, false}, 2, 3, {3, 6, 2, 5, 1, 4}},
                    TurnCase{"Mirrored", {0, true}, 3, 2, {3, 2, 1, 6, 5, 4}},
                    // Mirrored first, then turned: the mirror image turned clockwise.
                    TurnCase{"MirroredThenClockwise", {1, true}, 2, 3, {6, 3, 5, 2, 4, 1}},
                    TurnCase{"MirroredHalfTurnIsUpsideDown", {2, true}, 3, 2, {4, 5, 6, 1, 2, 3}}),
    [](const testing::TestParamInfo<TurnCase>& p) { return p.param.name; });

// A corner piece turned clockwise joins the bottom and the left; turned pixel for pixel
// it is the very picture of that corner, so it meets a straight piece exactly.
TEST(PictureTurns, TurnedCornerIsTheCornerBetweenBottomAndLeft) {
  auto corner = RasteriseShape(shapes::kCorner, kSide);
  ASSERT_TRUE(corner);
  RgbaImage laid = TurnPicture(*corner, {1, false});
  EXPECT_EQ(AlphaAtUnit(laid, -0.4f, 0), 255);
  EXPECT_EQ(AlphaAtUnit(laid, 0, -0.4f), 255);
  EXPECT_EQ(AlphaAtUnit(laid, 0.4f, 0), 0);
  EXPECT_EQ(AlphaAtUnit(laid, 0, 0.4f), 0);
  // Each row of the left arm is the same row of the straight piece.
  auto straight = RasteriseShape(shapes::kStraight, kSide);
  ASSERT_TRUE(straight);
  for (int y = 0; y < kSide; ++y) ASSERT_EQ(laid.AlphaAt(4, y), straight->AlphaAt(4, y)) << "row " << y;
}

// Two straight pieces turned 30 degrees, end to end: each pixel near where they meet
// belongs to one of them alone, so the line has neither a gap nor a doubled part
// there; a turned square keeps soft sides.
TEST(ShapeOnScreen, SlantedPiecesShareOutThePixelsWhereTheyMeet) {
  const float c = std::cos(0.5235988f), s = std::sin(0.5235988f), side = 40;
  auto frameAt = [&](float along) {
    // Screen y runs down: the piece's +x goes right and up.
    return ShapeFrame{100 + along * c, 100 - along * s, c, -s, -s, -c, side, side};
  };
  auto first = RasteriseShapeOnScreen(shapes::kStraight, frameAt(0), 60, 60, 80, 80);
  auto second = RasteriseShapeOnScreen(shapes::kStraight, frameAt(side), 60, 60, 80, 80);
  ASSERT_TRUE(first && second);
  int shared = 0, middle = 0;
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 80; ++x) {
      // Pixels on the line's middle, within two pixels of where the pieces meet.
      const float px = 60 + x + 0.5f - (100 + side / 2 * c), py = 60 + y + 0.5f - (100 - side / 2 * s);
      const float along = px * c - py * s, across = -px * s - py * c;
      if (std::fabs(along) > 2 || std::fabs(across) > 3) continue;
      ++middle;
      const int a = first->AlphaAt(x, y), b = second->AlphaAt(x, y);
      EXPECT_EQ(a + b, 255) << x << "," << y;
      shared += a > 0 && b > 0;
    }
  EXPECT_GT(middle, 10);
  EXPECT_EQ(shared, 0);

  auto square = RasteriseShapeOnScreen(shapes::kSquare, frameAt(0), 60, 60, 80, 80);
  ASSERT_TRUE(square);
  int soft = 0;
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 80; ++x) soft += square->AlphaAt(x, y) > 0 && square->AlphaAt(x, y) < 255;
  EXPECT_GT(soft, 100);  // about one pixel all round a 160-pixel outline
  EXPECT_FALSE(RasteriseShapeOnScreen("no-such-shape", frameAt(0), 0, 0, 4, 4));
}

// Sprites of one size on a board differ only by float noise (a matrix turned by 90
// degrees is off by about 1e-6); they must all get the same picture, also right at a
// resolution's side.
TEST(ShapeResolution, SizesThatDifferByNoiseShareAPicture) {
  for (int side : ShapeResolutions()) {
    const float s = static_cast<float>(side);
    EXPECT_EQ(ResolutionFor(s * (1 - 1e-6f)), ResolutionFor(s * (1 + 1e-6f))) << side;
    EXPECT_EQ(ShapeResolutions()[ResolutionFor(s)], side);
  }
  EXPECT_EQ(ResolutionFor(5000), ShapeResolutions().size() - 1);
  EXPECT_EQ(ResolutionFor(0), 0u);
}

}  // namespace
}  // namespace platform_common
