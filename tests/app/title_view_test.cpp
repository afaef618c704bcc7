/*
 * Builds canvas nodes in a bare engine context and steps the frames by hand to check scaling, the
 * title's controls, quitting and toasts. The scaling cases set a screen size, fit the canvas and
 * read the scale back. The title cases pass in callbacks that only count, then call listeners or
 * set input and look at the counters. Order matters: a changed screen needs a new fit, and input
 * or layout changes are checked after a step.
 */
#include "app/title_view.h"

#include <gtest/gtest.h>

#include "app/canvas_fit.h"
#include "app/loop_control.h"
#include "app/scene_builder.h"
#include "app/toast.h"
#include "engine/context.h"

namespace app {
namespace {

// A screen size in pixels and the scale expected for it, the smaller of the width and height
// ratios. For 1920x1080 the height gives 1080/1920 = 0.5625; for 540x1400 the width gives 540/1080
// = 0.5, below the height's 0.73.
struct FitCase {
  int width, height;
  float scale;
};

class CanvasFit : public ::testing::TestWithParam<FitCase> {};

// The small slack absorbs float rounding on the side that fits exactly; the other side may be
// larger.
TEST_P(CanvasFit, WholeReferenceLayoutFitsTheScreen) {
  engine::Context ctx;
  ctx.screen = {GetParam().width, GetParam().height};
  FitCanvasToScreen(ctx);
  EXPECT_FLOAT_EQ(ctx.canvas.scaleFactor, GetParam().scale);
  engine::Vec2 extent = ctx.canvas.Extent(ctx.screen);
  EXPECT_GE(extent.x + 1e-3f, engine::CanvasSpace::kReferenceWidth);
  EXPECT_GE(extent.y + 1e-3f, engine::CanvasSpace::kReferenceHeight);
}

INSTANTIATE_TEST_SUITE_P(Table, CanvasFit,
                         ::testing::Values(FitCase{540, 960, 0.5f}, FitCase{1080, 1920, 1.0f},
                                           FitCase{1920, 1080, 0.5625f},  // landscape: height decides
                                           FitCase{540, 1400, 0.5f}));     // tall phone: width decides

// Starting from 0.7 tells a scale left alone from one reset to a default.
TEST(CanvasFitEdge, EmptyScreenLeavesTheScaleAlone) {
  engine::Context ctx;
  ctx.screen = {0, 0};
  ctx.canvas.scaleFactor = 0.7f;
  FitCanvasToScreen(ctx);
  EXPECT_FLOAT_EQ(ctx.canvas.scaleFactor, 0.7f);
}

// The callbacks capture the fixture, so the counters live as long as the view that calls them. The
// fixture only borrows `root`, to switch the view off or search it.
class TitleViewTest : public ::testing::Test {
 protected:
  engine::Context ctx;
  int plays = 0, backs = 0;
  engine::Node* root = nullptr;

  void SetUp() override {
    FitCanvasToScreen(ctx);
    root = &BuildTitleView(ctx, {[this] { ++plays; }, [this] { ++backs; }});
  }
};

TEST_F(TitleViewTest, PlayButtonIsAHittableButtonThatPulses) {
  engine::Node* button = ctx.scene.Canvas().FindPath(kPlayButtonPath);
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->button.has_value());
  ASSERT_TRUE(button->collider.has_value());
  engine::Vec3 centre = button->WorldPosition();
  // The hit must be the button itself, not a child or something drawn over its centre.
  EXPECT_EQ(ctx.scene.HitTest({centre.x, centre.y}, engine::Layer::Canvas), button);

  for (auto& listener : button->button->onClick) listener(*button);
  EXPECT_EQ(plays, 1);

  // The pulse grows the button towards 1.08 and back, never past it.
  engine::Node* pulsing = button->Parent();
  // 240 frames are four seconds of pulsing, read from the button's parent. The peak may fall
  // between two frames, hence the lower bound of 1.07.
  float largest = 0;
  for (int frame = 0; frame < 240; ++frame) {
    ctx.Step(1.0f / 60);
    largest = std::max(largest, pulsing->scale.x);
  }
  EXPECT_GT(largest, 1.07f);
  EXPECT_LE(largest, 1.08f + 1e-4f);
}

TEST_F(TitleViewTest, BackOnlyWhileTheViewIsActive) {
  ctx.Step(1.0f / 60);
  ctx.input.backPressed = true;
  ctx.Step(1.0f / 60);
  EXPECT_EQ(backs, 1);
  root->SetActive(false);
  ctx.Step(1.0f / 60);
  EXPECT_EQ(backs, 1);
}

// SetUp fitted another screen size, so the fit is repeated before the step that lets the backdrop
// follow. At scale 0.5625 it has to cover about 3413 by 1920 canvas units.
TEST_F(TitleViewTest, BackdropCoversAWideScreen) {
  ctx.screen = {1920, 1080};
  FitCanvasToScreen(ctx);
  ctx.Step(1.0f / 60);
  engine::Node* backdrop = root->Find("Backdrop");
  ASSERT_NE(backdrop, nullptr);
  engine::Vec2 extent = ctx.canvas.Extent(ctx.screen);
  EXPECT_GE(backdrop->sprite->size.x, extent.x);
  EXPECT_GE(backdrop->sprite->size.y, extent.y);
}

TEST(SceneBuilderTest, BackOnTheTitleRequestsQuit) {
  engine::Context ctx;
  BuildScene(ctx, Options{});
  LoopControl& loop = ctx.Get<LoopControl>();
  EXPECT_GE(loop.HookCount(), 1u);
  // No main loop runs here, so the hooks are called by hand before the first step.
  loop.RunFrameHooks(ctx);
  ctx.Step(1.0f / 60);
  EXPECT_FALSE(loop.QuitRequested());
  ctx.input.backPressed = true;
  ctx.Step(1.0f / 60);
  EXPECT_TRUE(loop.QuitRequested());
}

// Both toasts are shown before any step, so the single canvas child proves that the first was
// removed, not just covered. The 40 further steps bring the total to 4.5 seconds.
TEST(ToastTest, FadesInAndIsGoneAfterItsTimeAndANewOneReplacesIt) {
  engine::Context ctx;
  ShowToast(ctx, "first");
  ShowToast(ctx, "Copied to the clipboard");
  ctx.Step(0.5f);
  engine::Node* toast = ctx.scene.Canvas().Find(kToastNodeName);
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(toast->Find("Label")->text->text, "Copied to the clipboard");
  EXPECT_FLOAT_EQ(toast->canvasGroup->alpha, 1.0f);
  EXPECT_EQ(ctx.scene.Canvas().Children().size(), 1u);
  for (int i = 0; i < 40; ++i) ctx.Step(0.1f);
  EXPECT_EQ(ctx.scene.Canvas().Find(kToastNodeName), nullptr);
}

}  // namespace
}  // namespace app
