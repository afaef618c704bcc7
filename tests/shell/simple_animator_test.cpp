/*
 * Drives entrance animations in fixed frame steps and checks their start values, their course and
 * the exact state they come to rest in. An entry gives the value an element starts from, while the
 * end is the element's own value, recorded when it is first shown. `Attach` therefore causes that
 * first showing without any motion, `Reshow` hides and shows the element to start the entries, and
 * `Run` lets time pass. The popup and drawer tests apply the same idea to whole panels, including
 * a closing or reopening that interrupts a running animation.
 */
#include "shell/simple_animator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/context.h"
#include "engine/node.h"
#include "shell/entrances.h"

namespace Corvane {
namespace {

// Time in these tests is counted in steps of this length and not measured, so the results do not
// depend on the speed of the machine.
constexpr float kFrame = 1.0f / 60;

// An element inside a moved, scaled parent, so that local and world values differ.
class AnimatorTest : public ::testing::Test {
 protected:
  // GoogleTest calls this before each test, and one test calls it again for each of its cases.
  // Every call adds another parent and points `element` at the new child; the earlier ones stay in
  // the scene.
  void SetUp() override {
    ctx.log.toStderr = false;
    engine::Node& parent = ctx.scene.Canvas().AddChild("Parent");
    // With this parent the element's world position would be 500 + 2 * 120 = 740 and 300 - 2 * 40
    // = 220, clearly apart from its local 120 and -40.
    parent.position = {500, 300, 0};
    parent.scale = {2, 2, 1};
    element = &parent.AddChild("Element");
    element->position = {120, -40, 0};
    element->scale = {1.5f, 1.5f, 1};
    element->rotation = {0, 0, 10};
    element->sprite = engine::Sprite{};
    element->sprite->size = {300, 90};
    element->sprite->fillAmount = 0.75f;
    element->canvasGroup = engine::CanvasGroup{};
    element->canvasGroup->alpha = 0.8f;
  }
  // The entries are set only after the behaviour was added to an already visible element, so
  // nothing plays yet. A test has to call `Reshow` before it can expect motion.
  SimpleAnimator& Attach(std::vector<Animator> entries) {
    SimpleAnimator& animator = element->AddBehaviour<SimpleAnimator>(ctx);  // first showing: prepares
    animator.animators = std::move(entries);
    return animator;
  }
  // The start values are in place as soon as this returns, before any frame is stepped; several
  // tests check them right here.
  void Reshow() {
    element->SetActive(false);
    element->SetActive(true);
  }
  void Run(float seconds) {
    // The small margin absorbs the rounding error of adding 1/60 again and again, which could
    // otherwise cost one extra frame. `Run(0.25f)` thus makes 15 steps; a time between two frames
    // is rounded up, so 0.28 makes 17.
    for (float t = 0; t < seconds - 1e-4f; t += kFrame) ctx.Step(kFrame);
  }

  engine::Context ctx;
  engine::Node* element = nullptr;
};

TEST_F(AnimatorTest, EveryActionEndsExactlyOnTheElementsOwnValue) {
  struct Case {
    const char* name;
    Animator entry;
  };
  // Each start value differs from the element's own. OutBack overshoots its target on the way, and
  // the rotation passes 360, yet both must settle on the plain resting value.
  const Case cases[] = {
      {"move", {.action = SAction::Move, .position = {-900, 0, 0}, .duration = 0.3f}},
      {"fade", {.action = SAction::Fade, .alpha = 0, .duration = 0.3f}},
      {"rotate", {.action = SAction::Rotate, .angle = {0, 0, 350}, .duration = 0.3f}},
      {"scale", {.action = SAction::Scale, .scale = {0, 0, 0}, .duration = 0.3f, .ease = engine::Ease::OutBack}},
      {"fill", {.action = SAction::Fill, .fill = 0, .duration = 0.3f}},
      {"resize", {.action = SAction::Resize, .size = {10, 10}, .duration = 0.3f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Gives each case an untouched element, so a value left wrong by one action cannot be blamed
    // on the next.
    SetUp();
    Attach({c.entry});
    Reshow();
    ctx.Step(kFrame);
    // One frame plus 24 more is about 0.42 s, safely past the 0.3 s of each entry.
    Run(0.4f);
    // The local position, not (0,0,0) and not the world position the parent gives it.
    EXPECT_EQ(element->position, (engine::Vec3{120, -40, 0}));
    // All values are compared in every case, so an action is also caught when it disturbs a
    // property it does not own. Exact equality demands that the last step sets the end value
    // itself and not a sum of small steps.
    EXPECT_EQ(element->scale, (engine::Vec3{1.5f, 1.5f, 1}));
    EXPECT_EQ(element->rotation, (engine::Vec3{0, 0, 10}));
    EXPECT_EQ(element->canvasGroup->alpha, 0.8f);
    EXPECT_EQ(element->sprite->fillAmount, 0.75f);
    EXPECT_EQ(element->sprite->size.x, 300);
    EXPECT_EQ(element->sprite->size.y, 90);
  }
}

TEST_F(AnimatorTest, FirstShowingOnlyRecordsTheLocalPosition) {
  SimpleAnimator& animator = Attach({{.action = SAction::Move, .position = {-900, 0, 0}}});
  ctx.Step(kFrame);
  ctx.Step(kFrame);  // a frame later the recorded value is still the local one
  EXPECT_TRUE(animator.Prepared());
  EXPECT_FALSE(animator.Playing());
  EXPECT_EQ(animator.EntryPosition(), (engine::Vec3{120, -40, 0}));
  EXPECT_EQ(element->position, (engine::Vec3{120, -40, 0}));
}

TEST_F(AnimatorTest, ScaleFromNothingGrowsToTheDesignedScaleInItsDuration) {
  Attach({{.action = SAction::Scale, .scale = {0, 0, 0}, .duration = 0.5f}});
  Reshow();
  EXPECT_EQ(element->scale, (engine::Vec3{0, 0, 0}));  // the start value from the first frame on
  // Half the duration gives half of 1.5, which is 0.75. One frame is worth 1.5 / 30 = 0.05, so the
  // tolerance of 0.04 is tight enough to notice a shift by a single frame.
  Run(0.25f);
  EXPECT_NEAR(element->scale.x, 0.75f, 0.04f);
  Run(0.25f);
  EXPECT_EQ(element->scale, (engine::Vec3{1.5f, 1.5f, 1}));
}

TEST_F(AnimatorTest, OnlyTheFirstEntrysDelayCountsAndBothStartTogether) {
  Attach({{.action = SAction::Move, .position = {-900, -40, 0}, .delay = 0.3f, .duration = 0.5f},
          {.action = SAction::Fade, .alpha = 0, .delay = 1.0f, .duration = 0.5f}});
  Reshow();
  // 17 frames, about 0.283 s, which is still within the first entry's delay of 0.3 s.
  Run(0.28f);
  EXPECT_EQ(element->position.x, -900);  // waiting in the start state
  EXPECT_EQ(element->canvasGroup->alpha, 0);
  // Eight more frames bring the time to about 0.417 s: past the shared delay but far short of 1 s.
  Run(0.12f);
  EXPECT_GT(element->position.x, -900);
  EXPECT_GT(element->canvasGroup->alpha, 0);  // the second entry's own delay of 1 s is not used
  // 52 frames in all, about 0.867 s, which lies beyond 0.3 + 0.5. Had the second entry waited for
  // its own delay, its alpha would still be 0 here.
  Run(0.45f);
  EXPECT_EQ(element->position.x, 120);
  EXPECT_EQ(element->canvasGroup->alpha, 0.8f);
}

TEST_F(AnimatorTest, RotationTakesTheShortWayRound) {
  Attach({{.action = SAction::Rotate, .angle = {0, 0, 350}, .duration = 0.2f}});
  Reshow();
  ctx.Step(kFrame);
  // Seven of twelve frames are done. The angle counts on above 360 towards 370, the same direction
  // as 10, whereas the long way round would already have brought it below 350.
  Run(0.1f);
  // From 350 to 10 through 360, not back through 180.
  EXPECT_GT(element->rotation.z, 350);
  EXPECT_LT(element->rotation.z, 370);
}

TEST_F(AnimatorTest, HidingStopsItAndShowingAgainStartsFromTheStartValues) {
  SimpleAnimator& animator = Attach({{.action = SAction::Move, .position = {-900, -40, 0}, .duration = 0.5f}});
  Reshow();
  Run(0.25f);
  element->SetActive(false);
  EXPECT_FALSE(animator.Playing());
  float stoppedAt = element->position.x;
  Run(0.5f);
  EXPECT_EQ(element->position.x, stoppedAt);  // nothing moves it while hidden
  element->SetActive(true);
  EXPECT_EQ(element->position.x, -900);
  // The goal is still 120 and not the place where hiding stopped it, so the resting value recorded
  // at first must survive an interrupted run.
  Run(0.55f);
  EXPECT_EQ(element->position, (engine::Vec3{120, -40, 0}));
}

TEST_F(AnimatorTest, AnEmptyListAnimatesNothing) {
  SimpleAnimator& animator = Attach({});
  Reshow();
  // Asked for directly as well, since an empty list has no first entry from which to take a delay.
  animator.RunAction();
  EXPECT_FALSE(animator.Playing());
  EXPECT_EQ(ctx.tweens.Playing(), 0u);
}

TEST_F(AnimatorTest, AnElementOutsideTheSceneIsNotPrepared) {
  engine::Node loose("Loose");
  SimpleAnimator& animator = loose.AddBehaviour<SimpleAnimator>(ctx);
  // Called by hand because this node has no parent in a scene. The resting values must not be
  // recorded in that state.
  animator.OnEnable();
  EXPECT_FALSE(animator.Prepared());
}

// A popup's opening through its animators, and a closing that takes over midway.
TEST(AnimatedPopupTest, OpensToRestClosesFromWhereItWasAndOpensAgainToRest) {
  engine::Context ctx;
  ctx.log.toStderr = false;
  engine::Node& root = ctx.scene.Canvas().AddChild("Popup");
  root.AddChild("Backdrop");
  engine::Node& content = root.AddChild("Content");
  // Built while the root is visible and hidden only afterwards. An animator's first showing merely
  // records the resting values, so it has to be over before `Open` can play an entrance.
  AnimatedPopup& popup = AddAnimatedPopup(ctx, root, 0.3f);
  root.SetActive(false);
  auto run = [&ctx](float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += kFrame) ctx.Step(kFrame);
  };

  popup.Open();
  EXPECT_FLOAT_EQ(content.scale.x, 0.8f);
  // The panel grows in opaque from the first frame, so its parts never show as
  // see-through bands; the backdrop fades in.
  ctx.Step(kFrame);
  EXPECT_EQ(content.canvasGroup->alpha, 1);
  EXPECT_LT(root.Find("Backdrop")->canvasGroup->alpha, 1);
  run(0.1f);
  EXPECT_GT(content.scale.x, 0.8f);
  // Only 8 of the entrance's 18 frames have run, so the closing has to take over from a half-grown
  // panel.
  popup.Close();
  run(0.4f);
  EXPECT_FALSE(root.ActiveSelf());
  EXPECT_EQ(popup.GetState(), engine::Popup::State::Closed);

  popup.Open();
  // The rest values must again be 1; the smaller scale and alpha left by the interrupted run must
  // not have become the new goal.
  run(0.35f);
  EXPECT_EQ(popup.GetState(), engine::Popup::State::Open);
  EXPECT_EQ(content.scale, (engine::Vec3{1, 1, 1}));
  EXPECT_EQ(content.canvasGroup->alpha, 1);
  EXPECT_EQ(root.Find("Backdrop")->canvasGroup->alpha, 1);
}

TEST(AnimatedPopupTest, OpeningAgainWhileClosingPlaysTheWholeEntranceWithoutAJump) {
  engine::Context ctx;
  ctx.log.toStderr = false;
  engine::Node& root = ctx.scene.Canvas().AddChild("Popup");
  engine::Node& content = root.AddChild("Content");
  AnimatedPopup& popup = AddAnimatedPopup(ctx, root, 0.3f);
  root.SetActive(false);
  auto run = [&ctx](float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += kFrame) ctx.Step(kFrame);
  };
  popup.Open();
  run(0.4f);
  popup.Close();
  run(0.15f);  // halfway closed
  popup.Open();
  EXPECT_FLOAT_EQ(content.scale.x, 0.8f);  // the entrance starts over
  // The popup's own way back takes half the time; until the entrance is done, no frame
  // may show the content snapped to its resting size.
  int frames = 0;
  // `frames` grows only while the entrance plays, and the limit of 60 keeps an entrance that never
  // ends from hanging the test.
  while (popup.contentEntrance->Playing() && frames++ < 60) {
    ctx.Step(kFrame);
    // Asked again after the step, because the step that finishes the entrance is allowed to set
    // the scale to 1.
    if (popup.contentEntrance->Playing()) {
      EXPECT_NE(content.scale.x, 1.0f) << "frame " << frames;
    }
  }
  // The whole entrance of 0.3 s takes about 18 frames and half of it about 9, so more than 15
  // proves that it was not cut short.
  EXPECT_GT(frames, 15);
  EXPECT_EQ(popup.GetState(), engine::Popup::State::Open);
  EXPECT_EQ(content.scale, (engine::Vec3{1, 1, 1}));
  EXPECT_EQ(content.canvasGroup->alpha, 1);
}

TEST(AnimatedDrawerTest, SlidesInFromOneScreenBelowToItsOwnPlace) {
  engine::Context ctx;
  ctx.log.toStderr = false;
  ctx.screen = {1080, 1920};
  ctx.canvas.scaleFactor = 1;
  engine::Node& root = ctx.scene.Canvas().AddChild("Drawer");
  engine::Node& content = root.AddChild("Content");
  // Set before the drawer's animation is added, so that this place, and not the origin, is where
  // the slide ends.
  content.position = {0, -700, 0};
  AnimatedDrawer& drawer = AddAnimatedDrawer(ctx, root, 0.35f, engine::Edge::Bottom);
  root.SetActive(false);

  drawer.Open();
  EXPECT_EQ(content.position.y, -700 - ctx.canvas.Extent(ctx.screen).y);
  // 30 frames are 0.5 s, enough for the slide of 0.35 s, which needs 21.
  for (int i = 0; i < 30; ++i) ctx.Step(kFrame);
  EXPECT_EQ(drawer.GetState(), engine::Popup::State::Open);
  EXPECT_NEAR(content.position.y, -700, 1e-3f);
  EXPECT_EQ(content.position.x, 0);
}

}  // namespace
}  // namespace Corvane
