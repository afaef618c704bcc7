/*
 * Checks how pointer events on the canvas become button clicks, toggles and captured presses. Each
 * test builds nodes on the canvas of a Context and plays single frames, in which the input is fed
 * first, then DispatchUi acts on it, then the scene steps. UiState carries the press from one
 * frame to the next, so a click takes at least a down frame and an up frame.
 */
#include "engine/ui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/context.h"

namespace engine {
namespace {

// A canvas of 1080 x 1920 units on a 540 x 960 window: one unit is half a pixel.
class UiTest : public ::testing::Test {
 protected:
  // The collider is as large as the sprite and centred on the node, so a button at the origin
  // takes points up to 100 to the side and 50 up or down.
  Node& MakeButton(Node& parent, const std::string& name, Vec3 position) {
    Node& n = parent.AddChild(name);
    n.position = position;
    n.sprite = Sprite{};
    n.sprite->size = {200, 100};
    n.collider = Collider{{200, 100}};
    n.button = Button{};
    // Added first, so the button's name comes ahead of whatever a test's own listeners record.
    n.button->AddListener([this](Node& pressed) { clicks.push_back(pressed.name); });
    return n;
  }
  // One frame as the game loop runs it: pump input, dispatch the canvas, run the scene.
  void Frame(void (Input::*event)(Vec2) = nullptr, Vec2 canvasPoint = {}) {
    ctx.input.BeginFrame();
    if (event) (ctx.input.*event)(ctx.canvas.CanvasToScreen(canvasPoint, ctx.screen));
    DispatchUi(ctx);
    ctx.Step(0.016f);
  }
  void Tap(Vec2 p) {
    Frame(&Input::PointerDown, p);
    Frame(&Input::PointerUp, p);
  }
  bool Captured() { return ctx.Get<UiState>().UiCapturedPointer(); }

  Context ctx;
  std::vector<std::string> clicks;
};

TEST_F(UiTest, ClickNeedsDownAndUpOnTheSameButton) {
  Node& play = MakeButton(ctx.scene.Canvas(), "Play", {0, 0, 0});
  MakeButton(ctx.scene.Canvas(), "Quit", {0, 300, 0});
  // Down and up hit different points of the same button, which still makes a click.
  Frame(&Input::PointerDown, {10, 10});
  EXPECT_TRUE(play.button->held);
  EXPECT_EQ(play.sprite->tint, play.button->pressed);
  EXPECT_TRUE(clicks.empty());
  Frame(&Input::PointerUp, {20, -20});
  EXPECT_EQ(clicks, std::vector<std::string>{"Play"});
  EXPECT_FALSE(play.button->held);
  EXPECT_EQ(play.sprite->tint, play.button->normal);

  Frame(&Input::PointerDown, {0, 0});
  Frame(&Input::PointerUp, {0, 300});  // released over another button
  EXPECT_EQ(clicks.size(), 1u);
  EXPECT_FALSE(play.button->held);
}

TEST_F(UiTest, PressOnAChildGoesToTheButtonAbove) {
  Node& play = MakeButton(ctx.scene.Canvas(), "Play", {});
  Node& label = play.AddChild("Label");
  // Lies over the middle of the button and is hit in its place. It has no button of its own, so
  // the press must climb to the parent.
  label.collider = Collider{{50, 50}};
  Tap({0, 0});
  EXPECT_EQ(clicks, std::vector<std::string>{"Play"});
}

TEST_F(UiTest, DisabledButtonsTakeThePressButDoNotClick) {
  struct Case {
    const char* name;
    void (*disable)(Node& button, Node& panel);
  };
  const Case cases[] = {
      {"not interactable", [](Node& b, Node&) { b.button->interactable = false; }},
      {"group not interactable", [](Node&, Node& p) { p.canvasGroup = CanvasGroup{1, true, false}; }},
  };
  for (const auto& c : cases) {
    clicks.clear();
    Node& panel = ctx.scene.Canvas().AddChild("panel");
    Node& b = MakeButton(panel, "B", {});
    c.disable(b, panel);
    Tap({0, 0});
    // A disabled button still blocks: the press must not fall through to the world behind it.
    EXPECT_TRUE(Captured()) << c.name;
    EXPECT_TRUE(clicks.empty()) << c.name;
    EXPECT_EQ(b.sprite->tint, b.button->disabled) << c.name;
    // Destroy takes effect at the end of a step, so an empty step clears the panel away before the
    // next case puts a button in the same place.
    panel.Destroy();
    ctx.Step(0);
  }
}

TEST_F(UiTest, CapturedWhileTheCanvasHoldsThePress) {
  Node& backdrop = ctx.scene.Canvas().AddChild("Backdrop");
  backdrop.collider = Collider{{500, 500}};  // blocks, but is no button
  Frame(&Input::PointerDown, {0, 0});
  EXPECT_TRUE(Captured());
  // The pointer has left the backdrop, which ends at 250. The capture belongs to the press and not
  // to the position, so it holds until the release.
  Frame(&Input::PointerMove, {900, 900});
  EXPECT_TRUE(Captured());
  Frame(&Input::PointerUp, {900, 900});
  EXPECT_TRUE(Captured());  // the release of a canvas press is the canvas's too
  // The capture lasts through the release frame and ends with the next one.
  Frame();
  EXPECT_FALSE(Captured());
  Frame(&Input::PointerDown, {400, 400});  // outside: goes to the world
  EXPECT_FALSE(Captured());
}

TEST_F(UiTest, ListenerMayDestroyTheButtonAndAddListeners) {
  Node& b = MakeButton(ctx.scene.Canvas(), "B", {});
  b.button->AddListener([&](Node& pressed) {
    // The node lives on until the end of the frame, so its button can still be used on the next
    // line and the remaining listeners still run. A listener added during a click has no part in
    // that click.
    pressed.Destroy();
    pressed.button->AddListener([&](Node&) { clicks.push_back("added during click"); });
  });
  b.button->AddListener([&](Node&) { clicks.push_back("third"); });
  Tap({0, 0});
  EXPECT_EQ(clicks, (std::vector<std::string>{"B", "third"}));
  EXPECT_TRUE(ctx.scene.Canvas().Children().empty());
}

TEST_F(UiTest, PressedButtonRemovedBeforeReleaseIsForgotten) {
  Node& b = MakeButton(ctx.scene.Canvas(), "B", {});
  Frame(&Input::PointerDown, {0, 0});
  b.Destroy();
  // The node is freed between press and release, so the release must not reach for the button
  // remembered from the press.
  ctx.Step(0);  // gone from the tree
  Frame(&Input::PointerUp, {0, 0});
  EXPECT_TRUE(clicks.empty());
}

TEST_F(UiTest, ToggleFlipsOnClickAndShowsItsGraphic) {
  Node& n = MakeButton(ctx.scene.Canvas(), "Sound", {});
  Node& check = n.AddChild("Check");
  auto& toggle = n.AddBehaviour<Toggle>();
  toggle.graphic = &check;
  std::vector<std::string> heard;
  toggle.AddListener([&](bool on) { heard.push_back(on ? "on" : "off"); });
  // Added after the toggle, so on a click the toggle has already flipped when this listener looks
  // at it.
  n.button->AddListener([&](Node&) { heard.push_back(toggle.IsOn() ? "click sees on" : "click sees off"); });

  toggle.SetIsOn(false);  // no change: silent
  EXPECT_TRUE(heard.empty());
  Tap({0, 0});
  EXPECT_TRUE(toggle.IsOn());
  EXPECT_TRUE(check.ActiveSelf());
  Tap({0, 0});
  EXPECT_FALSE(check.ActiveSelf());
  EXPECT_EQ(heard, (std::vector<std::string>{"on", "click sees on", "off", "click sees off"}));

  heard.clear();
  // The second argument silences the listeners. The graphic must follow all the same.
  toggle.SetIsOn(true, false);  // quietly
  EXPECT_TRUE(heard.empty());
  EXPECT_TRUE(check.ActiveSelf());
}

TEST_F(UiTest, ToggleAddsItsButton) {
  Node& n = ctx.scene.Canvas().AddChild("Music");
  n.collider = Collider{{100, 100}};
  auto& toggle = n.AddBehaviour<Toggle>();
  // The node came without a button. The toggle has to supply it as soon as it is added, before any
  // frame runs.
  ASSERT_TRUE(n.button.has_value());
  Tap({0, 0});
  EXPECT_TRUE(toggle.IsOn());
}

}  // namespace
}  // namespace engine
