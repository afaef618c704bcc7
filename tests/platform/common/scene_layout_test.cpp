/*
 * Checks two steps that put sprites on whole pixels: QuarterTurnOf tells whether a quad's angle is
 * a multiple of 90 degrees, and SnapToPixels rounds a rectangle to the pixel grid. The turn found
 * by the first is the kind of value the second takes with a quad, to know which way its sides lie.
 */
#include "platform/common/scene_layout.h"

#include <gtest/gtest.h>

#include <optional>

namespace platform_common {
namespace {

struct TurnOfCase {
  const char* name;
  float angle;
  bool flip;
  // Holds nullopt where the angle is no whole quarter turn.
  std::optional<QuarterTurn> expected;
};

class QuarterTurnOfQuad : public testing::TestWithParam<TurnOfCase> {};

TEST_P(QuarterTurnOfQuad, TellsWholeQuarterTurnsUpToNoise) {
  const TurnOfCase& c = GetParam();
  ScreenQuad quad;
  quad.angle = c.angle;
  quad.flipHorizontal = c.flip;
  EXPECT_EQ(QuarterTurnOf(quad), c.expected);
}

// Turns count clockwise from 0 to 3 whatever the sign or size of the angle: -90 gives 3, and 450
// is 360 + 90 and gives 1. An error of 0.00001 degrees is taken as noise, but 0.1 degrees is not.
INSTANTIATE_TEST_SUITE_P(
    Cases, QuarterTurnOfQuad,
    testing::Values(TurnOfCase{"Upright", 0, false, QuarterTurn{0, false}},
                    TurnOfCase{"NoiseAboveZero", 2e-6f, false, QuarterTurn{0, false}},
                    TurnOfCase{"NoiseBelowZero", -2e-6f, false, QuarterTurn{0, false}},
                    TurnOfCase{"Clockwise", 90.00001f, false, QuarterTurn{1, false}},
                    TurnOfCase{"Anticlockwise", -90, false, QuarterTurn{3, false}},
                    TurnOfCase{"HalfTurnFromBelow", -180, false, QuarterTurn{2, false}},
                    TurnOfCase{"FullTurnsAway", 450, true, QuarterTurn{1, true}},
                    TurnOfCase{"Mirrored", 0, true, QuarterTurn{0, true}},
                    TurnOfCase{"Slanted", 30.6f, false, std::nullopt},
                    TurnOfCase{"NearlyAQuarter", 89.9f, false, std::nullopt}),
    [](const testing::TestParamInfo<TurnOfCase>& p) { return p.param.name; });

// Rectangles that meet in floats meet in pixels: neither a gap nor an overlap, and
// each one's pixels follow from its own edges only.
TEST(SnapToPixels, NeighboursShareTheirEdge) {
  // A pitch that is no whole number makes the widths vary. The first piece runs from 10.4 to
  // 20.77, pixels 10 to 21, so it is 11 wide; the next ends at 31.14, pixel 31, and is 10 wide.
  const float left = 10.4f, pitch = 10.37f;
  PixelRect previous = SnapToPixels(left, 0.6f, pitch, 5.5f);
  for (int i = 1; i < 40; ++i) {
    PixelRect next = SnapToPixels(left + pitch * static_cast<float>(i), 0.6f, pitch, 5.5f);
    ASSERT_EQ(previous.x + previous.w, next.x) << i;
    EXPECT_TRUE(next.w == 10 || next.w == 11) << i;
    EXPECT_EQ(next.y, 1);
    EXPECT_EQ(next.h, 5);  // 0.6 .. 6.1 -> pixels 1 .. 5
    previous = next;
  }
  // Negative places round the same way (not toward zero).
  PixelRect off = SnapToPixels(-3.6f, -0.4f, 2, 2);
  // The edges -3.6 and -1.6 round to -4 and -2, whereas cutting off the fraction would give -3 for
  // the left one.
  EXPECT_EQ(off.x, -4);
  EXPECT_EQ(off.w, 2);
  EXPECT_EQ(off.y, 0);
  EXPECT_EQ(off.h, 2);
}

TEST(SnapToPixels, QuarterTurnedQuadSwapsItsSides) {
  ScreenQuad quad;
  quad.center = {50.25f, 20};
  quad.width = 30;
  quad.height = 10;
  // Upright, the quad spans 35.25 to 65.25 across, which rounds to 35 and 65 and keeps the width
  // of 30.
  PixelRect upright = SnapToPixels(quad, {0, false});
  PixelRect sideways = SnapToPixels(quad, {1, false});
  EXPECT_EQ(upright.w, 30);
  EXPECT_EQ(upright.h, 10);
  EXPECT_EQ(sideways.w, 10);
  EXPECT_EQ(sideways.h, 30);
  EXPECT_EQ(sideways.x, 45);  // 45.25 .. 55.25
  // The width of 30 now runs down the screen: 20 - 15 = 5.
  EXPECT_EQ(sideways.y, 5);
}

}  // namespace
}  // namespace platform_common
