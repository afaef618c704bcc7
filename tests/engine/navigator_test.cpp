/*
 * Drives view switching, popups and drawers by stepping a Context by hand, so animation time is
 * exact and no real clock is involved. Events sent to the Navigator pick a view through Bind, and
 * the tests then look at the nodes: active flag, group alpha, position. Popups run without the
 * Navigator and report their progress through callback lists that the fixture writes to a log.
 * Many checks come in pairs, one right after the call and one after enough time has passed.
 */
#include "engine/navigator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/context.h"

namespace engine {
namespace {

// A node without a canvas group counts as fully opaque.
float Alpha(const Node& n) { return n.canvasGroup ? n.canvasGroup->alpha : 1.0f; }

// Sets up three views under the canvas, each bound to one event, and records the events that
// listeners hear in order.
class NavigatorTest : public ::testing::Test {
 protected:
  NavigatorTest() : nav(ctx.Get<Navigator>()) {
    for (const char* name : {"Packs", "Levels", "Game"}) {
      Node& root = ctx.scene.Canvas().AddChild(name);
      nav.AddView(name, root);
    }
    nav.Bind("CHOOSE_PACK", "Packs");
    nav.Bind("CHOOSE_LEVEL", "Levels");
    nav.Bind("PLAY_GAME", "Game");
    nav.AddListener([this](const std::string& e) { events.push_back(e); });
  }
  Node& View(const char* name) { return *ctx.scene.Canvas().Find(name); }
  // 30 steps of 0.016 s make 0.48 s, well past the 0.25 s in which the fades here finish.
  void Settle() {
    for (int i = 0; i < 30; ++i) ctx.Step(0.016f);
  }

  // Must be declared before nav, since members are initialised in this order and nav refers to an
  // object obtained from ctx.
  Context ctx;
  Navigator& nav;
  std::vector<std::string> events;
};

TEST_F(NavigatorTest, ViewsStartHiddenAndAnEventFadesOneIn) {
  EXPECT_FALSE(View("Packs").ActiveSelf());
  EXPECT_EQ(nav.Current(), "");
  ASSERT_TRUE(nav.Send("CHOOSE_PACK"));
  EXPECT_TRUE(View("Packs").ActiveSelf());
  // The view is already active but still transparent before any time has passed, so it cannot
  // flash at full strength.
  EXPECT_EQ(Alpha(View("Packs")), 0.0f);
  ctx.Step(0.125f);
  EXPECT_GT(Alpha(View("Packs")), 0.0f);
  EXPECT_LT(Alpha(View("Packs")), 1.0f);
  ctx.Step(0.125f);
  EXPECT_EQ(Alpha(View("Packs")), 1.0f);
  EXPECT_EQ(nav.Current(), "Packs");
  EXPECT_EQ(events, std::vector<std::string>{"CHOOSE_PACK"});
}

TEST_F(NavigatorTest, NextViewReplacesTheCurrentOne) {
  nav.Send("CHOOSE_PACK");
  Settle();
  nav.Send("CHOOSE_LEVEL");
  EXPECT_TRUE(View("Packs").ActiveSelf());  // fading out
  // A view on its way out must stop taking input at once, although it remains visible until the
  // fade ends.
  EXPECT_FALSE(View("Packs").canvasGroup->blocksRaycasts);
  ctx.Step(0.25f);
  EXPECT_FALSE(View("Packs").ActiveSelf());
  EXPECT_TRUE(View("Levels").ActiveSelf());
  EXPECT_EQ(Alpha(View("Levels")), 1.0f);
  EXPECT_EQ(events, (std::vector<std::string>{"CHOOSE_PACK", "CHOOSE_LEVEL"}));
}

TEST_F(NavigatorTest, BackWalksTheHistory) {
  EXPECT_FALSE(nav.Back());
  nav.Send("CHOOSE_PACK");
  // The sends follow each other without a step between them, so the history must not depend on
  // fades having finished.
  nav.Send("CHOOSE_LEVEL");
  nav.Send("PLAY_GAME");
  Settle();
  ASSERT_TRUE(nav.Back());
  EXPECT_EQ(nav.Current(), "Levels");
  ASSERT_TRUE(nav.Back());
  EXPECT_EQ(nav.Current(), "Packs");
  // Packs was the first view shown, so nothing lies behind it; the refusal leaves it current.
  EXPECT_FALSE(nav.Back());
  Settle();
  EXPECT_TRUE(View("Packs").ActiveSelf());
  EXPECT_FALSE(View("Levels").ActiveSelf());
  EXPECT_FALSE(View("Game").ActiveSelf());
}

TEST_F(NavigatorTest, UnknownEventChangesNothing) {
  nav.Send("CHOOSE_PACK");
  // Two ways to fail: BROKEN is bound to a view that was never added, while NOPE has no binding.
  // Neither may reach the listeners, hence the single recorded event.
  nav.Bind("BROKEN", "NoSuchView");
  EXPECT_FALSE(nav.Send("NOPE"));
  EXPECT_FALSE(nav.Send("BROKEN"));
  EXPECT_EQ(nav.Current(), "Packs");
  EXPECT_EQ(events.size(), 1u);
}

TEST_F(NavigatorTest, SwitchingBackMidFadeKeepsTheViewShown) {
  nav.Send("CHOOSE_PACK");
  Settle();
  nav.Send("CHOOSE_LEVEL");
  ctx.Step(0.1f);
  nav.Send("CHOOSE_PACK");  // before Packs finished fading out
  // Runs past the moment when the abandoned fade-out would have ended; had it stayed alive, it
  // would switch Packs off again.
  Settle();
  EXPECT_TRUE(View("Packs").ActiveSelf());
  EXPECT_EQ(Alpha(View("Packs")), 1.0f);
  EXPECT_FALSE(View("Levels").ActiveSelf());
}

TEST_F(NavigatorTest, SlidingViewComesHome) {
  Node& root = ctx.scene.Canvas().AddChild("Settings");
  // A resting place away from the origin shows that the slide returns to the view's own position
  // and not to zero.
  root.position = {10, 20, 0};
  nav.AddView("Settings", root, ViewTransition::SlideFromRight);
  nav.Bind("SETTINGS", "Settings");
  nav.Send("SETTINGS");
  EXPECT_GT(root.position.x, 500.0f);  // starts off the screen
  ctx.Step(0.25f);
  EXPECT_EQ(root.position, (Vec3{10, 20, 0}));
}

// ---- Popups and drawers ----

class PopupTest : public ::testing::Test {
 protected:
  // Builds a popup of type T with a backdrop and a content child, hooked up to the log. The
  // content gets an unusual position and scale so that a reset to default values would be noticed.
  // The root is switched off before the behaviour is added, so the popup begins closed.
  template <class T>
  T& MakePopup() {
    Node& root = ctx.scene.Canvas().AddChild("Popup");
    backdrop = &root.AddChild("Backdrop");
    content = &root.AddChild("Content");
    content->position = {0, 100, 0};
    content->scale = {2, 2, 1};
    root.SetActive(false);
    T& p = root.AddBehaviour<T>();
    p.onOpening.push_back([this] { log.push_back("opening"); });
    p.onOpened.push_back([this] { log.push_back("opened"); });
    p.onClosing.push_back([this] { log.push_back("closing"); });
    p.onClosed.push_back([this] { log.push_back("closed"); });
    return p;
  }
  Context ctx;
  // Both pointers refer to nodes of the latest MakePopup call. The scene tree owns them, so they
  // dangle once that popup has been destroyed and removed.
  Node* backdrop = nullptr;
  Node* content = nullptr;
  std::vector<std::string> log;
};

TEST_F(PopupTest, OpensAndClosesWithStepsByHand) {
  Popup& p = MakePopup<Popup>();
  p.Open();
  EXPECT_TRUE(p.GetNode().ActiveSelf());
  EXPECT_TRUE(p.IsOpen());
  EXPECT_TRUE(p.IsAnimating());
  EXPECT_EQ(Alpha(*backdrop), 0.0f);
  EXPECT_NEAR(content->scale.x, 1.6f, 1e-5f);  // 0.8 of its own size
  ctx.Step(0.1f);
  EXPECT_EQ(log, std::vector<std::string>{"opening"});
  // 0.1 s and 0.15 s add up to the 0.25 s of the whole animation, and only then does "opened"
  // fire.
  ctx.Step(0.15f);
  EXPECT_FALSE(p.IsAnimating());
  EXPECT_EQ(Alpha(*backdrop), 1.0f);
  EXPECT_EQ(content->scale, (Vec3{2, 2, 1}));
  EXPECT_EQ(log, (std::vector<std::string>{"opening", "opened"}));

  p.Open();  // already open: nothing
  p.Close();
  // IsOpen turns false as soon as closing begins, while the node stays active until the animation
  // is over.
  EXPECT_FALSE(p.IsOpen());
  EXPECT_TRUE(p.GetNode().ActiveSelf());
  ctx.Step(0.25f);
  EXPECT_FALSE(p.GetNode().ActiveSelf());
  EXPECT_EQ(log, (std::vector<std::string>{"opening", "opened", "closing", "closed"}));
  p.Close();
  EXPECT_EQ(log.size(), 4u);
}

TEST_F(PopupTest, OpenWhileClosingTurnsBack) {
  Popup& p = MakePopup<Popup>();
  p.Open();
  ctx.Step(0.25f);
  p.Close();
  ctx.Step(0.1f);
  p.Open();
  ctx.Step(0.1f);  // the way back is as long as the way gone
  EXPECT_EQ(p.GetState(), Popup::State::Open);
  EXPECT_TRUE(p.GetNode().ActiveSelf());
  // No "closed" between "closing" and the second "opening": the reversal never went through the
  // closed state.
  EXPECT_EQ(log, (std::vector<std::string>{"opening", "opened", "closing", "opening", "opened"}));
}

TEST_F(PopupTest, SwitchedOffDirectlyCountsAsClosed) {
  Popup& p = MakePopup<Popup>();
  p.Open();
  ctx.Step(0.1f);
  p.GetNode().SetActive(false);
  EXPECT_EQ(p.GetState(), Popup::State::Closed);
  // Switching the node off skips "opened" and "closing" but still reports "closed", so listeners
  // can clean up. The later step must add nothing.
  EXPECT_EQ(log, (std::vector<std::string>{"opening", "closed"}));
  ctx.Step(0.5f);
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(PopupTest, DestroyedMidAnimationIsSafe) {
  Popup& p = MakePopup<Popup>();
  p.Open();
  ctx.Step(0.1f);
  p.GetNode().Destroy();
  // The first step takes the node away in mid-animation and the second passes the time when the
  // animation would have ended. No tween may be left, and p must not be used from here on.
  ctx.Step(0.05f);
  ctx.Step(0.5f);
  EXPECT_TRUE(ctx.scene.Canvas().Children().empty());
  EXPECT_EQ(ctx.tweens.Playing(), 0u);
}

TEST_F(PopupTest, DrawerSlidesUpFromTheBottom) {
  Drawer& d = MakePopup<Drawer>();
  d.Open();
  float screenHeight = ctx.canvas.Extent(ctx.screen).y;
  // Starts one canvas height below its resting place: a height of 1000 would give 100 - 1000 =
  // -900.
  EXPECT_FLOAT_EQ(content->position.y, 100 - screenHeight);
  EXPECT_EQ(content->scale, (Vec3{2, 2, 1}));  // a drawer does not grow
  ctx.Step(0.25f);
  EXPECT_EQ(content->position, (Vec3{0, 100, 0}));
  d.Close();
  ctx.Step(0.25f);
  EXPECT_FALSE(d.GetNode().ActiveSelf());
  EXPECT_EQ(log, (std::vector<std::string>{"opening", "opened", "closing", "closed"}));
}

// A view that animates its own entrance: counts the showings its behaviours see.
class EnableCounter : public Behaviour {
 public:
  int enables = 0;
  void OnEnable() override { ++enables; }
};

TEST(NavigatorOwnEntrance, ShowsAtRestAndRestartsAViewThatWasStillLeaving) {
  Context ctx;
  ctx.log.toStderr = false;
  Navigator& nav = ctx.Get<Navigator>();
  Node& own = ctx.scene.Canvas().AddChild("Own");
  own.position = {0, 40, 0};
  // The node is active at this point, so adding the behaviour already counts one enable.
  EnableCounter& counter = own.AddBehaviour<EnableCounter>();
  nav.AddView("Own", own, ViewTransition::Own);
  nav.AddView("Other", ctx.scene.Canvas().AddChild("Other"));
  nav.Bind("OWN", "Own");
  nav.Bind("OTHER", "Other");

  nav.Send("OWN");
  EXPECT_EQ(counter.enables, 2);  // once when added, once shown
  EXPECT_EQ(Alpha(own), 1.0f);    // the view's own animator takes it from here
  nav.Send("OTHER");
  ctx.Step(0.1f);
  EXPECT_TRUE(own.ActiveSelf());  // still fading out
  // Moves the view off its place during the fade-out, as its own animator might. Showing it again
  // must bring back the resting 40.
  own.position = {0, 99, 0};
  nav.Send("OWN");
  EXPECT_EQ(counter.enables, 3);  // switched off and on: its entrance starts over
  EXPECT_EQ(Alpha(own), 1.0f);
  EXPECT_EQ(own.position, (Vec3{0, 40, 0}));
  EXPECT_TRUE(own.canvasGroup->blocksRaycasts);
}

}  // namespace
}  // namespace engine
