#include <gtest/gtest.h>

#include "engine/context.h"
#include "shell/canvas_fit.h"
#include "shell/safe_area.h"
#include "state/settings.h"

namespace Corvane {
namespace {

// The real size is in window pixels, the other in canvas units. A matchFactor of 1 keeps the
// height at 1920, and 0 keeps the width at 1080.
struct FitCase {
  int realWidth, realHeight;
  int width, height;
  float matchFactor;
};

TEST(ScreenFit, CanvasKeepsReferenceHeightOnWideScreensAndWidthOnNarrowOnes) {
  // The ratio is compared with 9:16 = 0.5625. At 0.75 the height stays and the width is 1920 *
  // 0.75 = 1440. For 1000 x 1779 the width stays and the height is 1080 * 1.779 = 1921.3, cut to
  // 1921.
  const FitCase cases[] = {
      {1080, 2340, 1080, 2340, 0},  // 0.4615: narrower than 9:16
      {1536, 2048, 1440, 1920, 1},  // 0.75
      {720, 1280, 1080, 1920, 1},   // exactly 9:16
      {540, 960, 1080, 1920, 1},
      {1000, 1779, 1080, 1921, 0},  // a hair narrower: the height is truncated
      {1920, 1080, 3413, 1920, 1},  // landscape window
  };
  for (const FitCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.realWidth) + "x" + std::to_string(c.realHeight));
    CanvasFit fit = FitCanvas({c.realWidth, c.realHeight});
    EXPECT_EQ(fit.Width, c.width);
    EXPECT_EQ(fit.Height, c.height);
    EXPECT_EQ(fit.matchFactor, c.matchFactor);
    EXPECT_FLOAT_EQ(fit.ratio, static_cast<float>(c.realWidth) / c.realHeight);
    // The canvas fills the screen: its size in units times pixels per unit.
    EXPECT_NEAR(fit.Width * fit.scaleFactor, c.realWidth, fit.scaleFactor);
    // One unit's worth of pixels is allowed, because the size was cut to whole units while the
    // scale was not.
    EXPECT_NEAR(fit.Height * fit.scaleFactor, c.realHeight, fit.scaleFactor);
  }
}

// The column beside a landscape board is as wide as the upright screen's canvas, and
// never more than half the screen; portrait, square and empty screens are not split.
TEST(ScreenFit, LandscapeColumnTakesTheUprightWidthAndAtMostHalfTheScreen) {
  struct SplitCase {
    int width, height;
    bool on;
    float columnPixels;
  };
  const SplitCase cases[] = {
      {844, 390, true, 390},     // a phone held sideways: the upright phone's width
      {1200, 800, true, 600},    // a desktop window: half of it
      {1920, 1080, true, 960},   // exactly half either way
      {390, 844, false, 0},      // portrait keeps its layout
      {800, 800, false, 0},      // square
      {844, 0, false, 0},        // minimised
  };
  for (const SplitCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    const LandscapeSplit split = SplitLandscape({c.width, c.height});
    EXPECT_EQ(split.on, c.on);
    EXPECT_FLOAT_EQ(split.columnPixels, c.columnPixels);
    if (!c.on) continue;
    EXPECT_FLOAT_EQ(split.chromeScale * engine::CanvasSpace::kReferenceWidth, c.columnPixels);
    EXPECT_FLOAT_EQ(split.BoardPixels({c.width, c.height}), static_cast<float>(c.width) - c.columnPixels);
  }
  // On the phone the chrome is exactly as large as on the same phone held upright.
  EXPECT_FLOAT_EQ(SplitLandscape({844, 390}).chromeScale, FitCanvas({390, 844}).scaleFactor);
}

// A window of 0 x 0 has no ratio to divide out, so the reference size has to stand in.
TEST(ScreenFit, EmptyWindowKeepsTheReferenceSize) {
  CanvasFit fit = FitCanvas({0, 0});
  EXPECT_EQ(fit.Width, 1080);
  EXPECT_EQ(fit.Height, 1920);
}

TEST(ScreenFit, CanvasPublishesItsSizeAndScalesTheEngineCanvas) {
  engine::Context ctx;
  ctx.screen = {1536, 2048};
  engine::Node& node = ctx.scene.Canvas().AddChild("Canvas");
  engine::Node& info = node.AddChild("Info");
  info.text = engine::Text{};
  iCanvas& canvas = node.AddBehaviour<iCanvas>(ctx);
  canvas.infoTxt = &info;
  ctx.Step(0.016f);
  EXPECT_EQ(canvas.Width, 1440);
  EXPECT_EQ(canvas.Height, 1920);
  EXPECT_EQ(canvas.RealWidth, 1536);
  EXPECT_EQ(canvas.matchWidthOrHeight, 1);
  EXPECT_FLOAT_EQ(ctx.canvas.scaleFactor, 2048.0f / 1920.0f);
  EXPECT_EQ(info.text->text, "Screen 1440:1920");

  ctx.screen = {1080, 2340};
  // No step follows the change of screen, so this call alone must read the new size and set the
  // scale.
  canvas.renderUpdate();
  EXPECT_EQ(canvas.Height, 2340);
  EXPECT_EQ(canvas.matchWidthOrHeight, 0);
  EXPECT_FLOAT_EQ(ctx.canvas.scaleFactor, 1.0f);
}

TEST(ScreenFit, DensityRoundsUpToAWholeFactor) {
  // 163 gives 1 and 164 already gives 2, while 326, exactly twice 163, is not pushed on to 3. The
  // second argument makes no difference.
  const std::pair<float, float> cases[] = {{326, 2}, {401, 3}, {163, 1}, {164, 2}, {480, 3}};
  for (auto [ppi, factor] : cases) {
    EXPECT_EQ(iOSResolutionExtension::density(ppi, 1920), factor) << ppi;
    EXPECT_EQ(iOSResolutionExtension::density(ppi, 0), factor) << ppi;
  }
}

TEST(ScreenFit, SafeAreaBarsStartHiddenAndTakeTheSafeColours) {
  engine::Context ctx;
  engine::Node& top = ctx.scene.Canvas().AddChild("Top");
  engine::Node& bottom = ctx.scene.Canvas().AddChild("Bottom");
  top.sprite = engine::Sprite{};
  bottom.sprite = engine::Sprite{};
  iSafeArea& area = ctx.Get<iSafeArea>();
  EXPECT_EQ(&area, &ctx.Get<iSafeArea>());  // one per game
  // The top gets different on and off colours, so the check below shows which one the setting
  // picked.
  area.safeOnTop = engine::Color::FromHex(0x112233);
  area.safeOffTop = engine::Color::FromHex(0x445566);
  area.safeOnBottom = engine::Color::FromHex(0x778899);
  area.SetBars(&top, &bottom);
  EXPECT_FALSE(top.ActiveSelf());
  EXPECT_FALSE(bottom.ActiveSelf());
  ASSERT_TRUE(ctx.Get<Settings>().SAFE_BACKGROUND());
  area.ChangeColor();
  EXPECT_EQ(top.sprite->tint, engine::Color::FromHex(0x112233));
  EXPECT_EQ(bottom.sprite->tint, engine::Color::FromHex(0x778899));
}

TEST(ScreenFit, SpritePivotTakesTheCanvasReferenceAndItsShare) {
  engine::Context ctx;
  engine::Node& node = ctx.scene.World().AddChild("Sprite");
  SpritePivot& pivot = node.AddBehaviour<SpritePivot>();
  pivot._spriteSize = {4, 8};
  pivot._entryPosition = {0, 2};
  ctx.Step(0.016f);
  EXPECT_EQ(pivot._fitResolution, (engine::Vec2{1080, 1920}));
  // The share is the entry height over the sprite height: 2 / 8.
  EXPECT_FLOAT_EQ(pivot._posYPerSize, 0.25f);

  engine::Node& flat = ctx.scene.World().AddChild("Flat");
  SpritePivot& none = flat.AddBehaviour<SpritePivot>();
  none._entryPosition = {0, 2};  // no size: no share rather than a division by zero
  ctx.Step(0.016f);
  EXPECT_EQ(none._posYPerSize, 0.0f);
}

}  // namespace
}  // namespace Corvane
