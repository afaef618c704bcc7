#include "engine/keyboard_focus.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/context.h"
#include "engine/ui.h"

namespace engine {
namespace {

// A canvas of 1080 x 1920 units (centre origin, y up) on a 540 x 960 window.
class KeyboardFocusTest : public ::testing::Test {
 protected:
  Node& MakeButton(Node& parent, const std::string& name, Vec2 at, Vec2 size = {200, 100}) {
    Node& n = parent.AddChild(name);
    n.position = {at.x, at.y, 0};
    n.sprite = Sprite{};
    n.sprite->size = size;
    n.collider = Collider{size};
    n.button = Button{};
    n.button->AddListener([this](Node& pressed) { clicks.push_back(pressed.name); });
    return n;
  }
  // A view: a direct child of the canvas, as the game's views and popups are.
  Node& View(const std::string& name) { return ctx.scene.Canvas().AddChild(name); }

  // One frame in the game's order, with these keys pressed.
  void Frame(std::vector<Key> keys = {}, std::function<void(Input&)> pointer = nullptr) {
    ctx.input.BeginFrame();
    if (pointer) pointer(ctx.input);
    for (Key k : keys) ctx.input.PressKey({k});
    DispatchUi(ctx);
    ctx.Step(0.016f);
    DispatchKeys(ctx);
  }
  Node* Focused() { return ctx.Get<KeyboardFocus>().focused; }
  std::vector<std::string> FocusableNames() {
    std::vector<std::string> names;
    for (Node* n : FocusableButtons(ctx)) names.push_back(n->name);
    return names;
  }
  bool RingShown() {
    Node* ring = ctx.scene.Canvas().Find("KeyboardFocusRing");
    return ring && ring->ActiveSelf();
  }

  Context ctx;
  std::vector<std::string> clicks;
};

// A cover over part of the canvas, as a popup's backdrop: it takes hits, above the views.
Node& Cover(Node& parent, Vec2 at, Vec2 size) {
  Node& n = parent.AddChild("Backdrop");
  n.position = {at.x, at.y, 0};
  n.sprite = Sprite{};
  n.sprite->size = size;
  n.sprite->sortingOrder = 50;
  n.collider = Collider{size};
  return n;
}

TEST_F(KeyboardFocusTest, ButtonsComeInReadingOrder) {
  Node& view = View("View");
  // Added out of order; "B" sits a little lower than "A" but in the same row.
  MakeButton(view, "D", {300, -200});
  MakeButton(view, "B", {300, 188});
  MakeButton(view, "C", {-300, -200});
  MakeButton(view, "A", {-300, 200});
  MakeButton(view, "Top", {0, 700});
  EXPECT_EQ(FocusableNames(), (std::vector<std::string>{"Top", "A", "B", "C", "D"}));
}

TEST_F(KeyboardFocusTest, ButtonsThatCannotBePressedOrAreHiddenAreSkipped) {
  struct Case {
    const char* what;
    std::function<void(Node& view, Node& button)> apply;
  };
  const Case cases[] = {
      {"not interactable", [](Node&, Node& b) { b.button->interactable = false; }},
      {"in a group that is not interactable", [](Node& v, Node&) { v.canvasGroup = CanvasGroup{1, true, false}; }},
      {"inactive", [](Node&, Node& b) { b.SetActive(false); }},
      {"in an inactive view", [](Node& v, Node&) { v.SetActive(false); }},
      {"scaled to zero", [](Node&, Node& b) { b.scale = {0, 0, 1}; }},
      {"faded out", [](Node& v, Node&) { v.canvasGroup = CanvasGroup{0, true, true}; }},
      {"centre off the screen", [](Node&, Node& b) { b.position = {700, 0, 0}; }},
      {"under a popup's backdrop", [](Node& v, Node&) { Cover(v, {0, 0}, {1080, 400}); }},
  };
  for (const Case& c : cases) {
    Node& other = View("Other");
    MakeButton(other, "Stays", {0, 600});
    Node& view = View("View");
    Node& button = MakeButton(view, "Skipped", {0, 0});
    c.apply(view, button);
    EXPECT_EQ(FocusableNames(), std::vector<std::string>{"Stays"}) << c.what;
    other.Destroy();
    view.Destroy();
    ctx.Step(0);
  }
}

TEST_F(KeyboardFocusTest, OnlyTheTopmostPopupsButtonsTakeFocus) {
  Node& view = View("View");
  MakeButton(view, "Under", {0, 0});
  Node& popup = View("Popup");
  Cover(popup, {0, 0}, {1080, 1920});
  Node& ok = MakeButton(popup, "Ok", {0, -100});
  ok.sprite->sortingOrder = 60;
  EXPECT_EQ(FocusableNames(), std::vector<std::string>{"Ok"});
}

TEST_F(KeyboardFocusTest, ArrowsGoToTheNearestButtonThatWay) {
  // A 3 x 3 grid, 300 units apart.
  Node& view = View("View");
  std::vector<Node*> cells;
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col)
      cells.push_back(&MakeButton(view, std::to_string(row) + std::to_string(col), {(col - 1) * 300.0f, (1 - row) * 300.0f}));
  const std::vector<Node*> buttons = FocusableButtons(ctx);
  struct Case {
    const char* from;
    Key arrow;
    const char* to;  // nullptr: stays
  };
  const Case cases[] = {
      {"11", Key::Right, "12"}, {"11", Key::Left, "10"}, {"11", Key::Up, "01"}, {"11", Key::Down, "21"},
      {"02", Key::Right, "10"},  // past the row's end: the next row's first
      {"10", Key::Left, "02"},   // before the row's start: the row above's last
      {"00", Key::Up, nullptr},  {"22", Key::Down, nullptr}, {"22", Key::Right, nullptr},
      {"00", Key::Down, "10"},   // straight below beats the diagonal
  };
  for (const Case& c : cases) {
    Node* from = view.Find(c.from);
    Node* to = NextFocus(buttons, *from, c.arrow);
    EXPECT_EQ(to ? to->name : "(stays)", c.to ? c.to : "(stays)") << c.from;
  }
}

TEST_F(KeyboardFocusTest, ANearButtonALittleAsideBeatsAFarOneStraightAhead) {
  // A pause button top right, a resume button in the middle, a row of tools far below.
  Node& view = View("View");
  Node& pause = MakeButton(view, "Pause", {440, 860}, {80, 80});
  MakeButton(view, "Resume", {0, 160}, {240, 240});
  MakeButton(view, "Hint", {430, -520}, {120, 120});
  Node* to = NextFocus(FocusableButtons(ctx), pause, Key::Down);
  ASSERT_NE(to, nullptr);
  EXPECT_EQ(to->name, "Resume");
}

TEST_F(KeyboardFocusTest, AWideButtonStraightBelowBeatsASmallOneFurtherDownButNearerInLine) {
  // A left-hand button of a grid, a wide button below the grid, small icons under that:
  // Down goes to the wide button, whose span lies under the focused one.
  Node& view = View("View");
  Node& hard = MakeButton(view, "Hard", {-220, 0}, {400, 140});
  MakeButton(view, "Continue", {0, -310}, {840, 150});
  MakeButton(view, "Statistics", {-160, -520}, {130, 130});
  Node* to = NextFocus(FocusableButtons(ctx), hard, Key::Down);
  ASSERT_NE(to, nullptr);
  EXPECT_EQ(to->name, "Continue");
}

TEST_F(KeyboardFocusTest, FromARowAsWideAsTheScreenRightGoesToTheNextRow) {
  Node& view = View("View");
  Node& wide = MakeButton(view, "Wide", {0, 300}, {1000, 120});
  MakeButton(view, "Small", {300, 0}, {200, 100});
  MakeButton(view, "Next", {0, 150}, {1000, 100});
  Node* to = NextFocus(FocusableButtons(ctx), wide, Key::Right);
  ASSERT_NE(to, nullptr);
  EXPECT_EQ(to->name, "Next");
}

TEST_F(KeyboardFocusTest, FirstArrowShowsTheRingOnTheFirstButtonThenArrowsMoveIt) {
  Node& view = View("View");
  MakeButton(view, "First", {0, 300});
  MakeButton(view, "Second", {0, 0});
  Frame();
  EXPECT_FALSE(RingShown());
  Frame({Key::Down});
  ASSERT_NE(Focused(), nullptr);
  EXPECT_EQ(Focused()->name, "First");
  EXPECT_TRUE(RingShown());
  EXPECT_FALSE(ctx.input.KeyWaiting(Key::Down));  // taken
  Frame({Key::Down});
  EXPECT_EQ(Focused()->name, "Second");
  Node* ring = ctx.scene.Canvas().Find("KeyboardFocusRing");
  EXPECT_EQ(ring->position, (Vec3{0, 0, 0}));  // on the focused button
  Frame({Key::Down});
  EXPECT_EQ(Focused()->name, "Second");  // nothing further down
}

TEST_F(KeyboardFocusTest, EnterAndSpacePressTheFocusedButtonAsAClickDoes) {
  Node& view = View("View");
  Node& check = MakeButton(view, "Check", {0, 0});
  Toggle& toggle = check.AddBehaviour<Toggle>();
  Frame();
  Frame({Key::Enter});  // no ring yet: not pressed, and left for others
  EXPECT_TRUE(clicks.empty());
  EXPECT_TRUE(ctx.input.KeyWaiting(Key::Enter));
  Frame({Key::Up});
  Frame({Key::Enter});
  EXPECT_EQ(clicks, std::vector<std::string>{"Check"});
  EXPECT_TRUE(toggle.IsOn());
  EXPECT_FALSE(ctx.input.KeyWaiting(Key::Enter));
  Frame({Key::Space});
  EXPECT_EQ(clicks.size(), 2u);
  EXPECT_FALSE(toggle.IsOn());
}

// A view that names its main button: with no ring, Enter and Space press it and leave
// the ring hidden; the first arrow rings it (not the first button), the next moves on.
TEST_F(KeyboardFocusTest, TheMainButtonTakesEnterWithNoRingAndTheFirstArrow) {
  Node& view = View("View");
  MakeButton(view, "Side", {-300, 300});
  Node& main = MakeButton(view, "Main", {0, 0});
  MakeButton(view, "Below", {0, -300});
  main.button->primary = true;
  Frame();
  Frame({Key::Enter});
  EXPECT_EQ(clicks, std::vector<std::string>{"Main"});
  EXPECT_FALSE(ctx.input.KeyWaiting(Key::Enter));
  EXPECT_FALSE(RingShown());
  Frame({Key::Space});
  EXPECT_EQ(clicks.size(), 2u);
  Frame({Key::Right});
  ASSERT_NE(Focused(), nullptr);
  EXPECT_EQ(Focused()->name, "Main");
  Frame({Key::Down});
  EXPECT_EQ(Focused()->name, "Below");
  Frame({Key::Enter});
  EXPECT_EQ(clicks.back(), "Below");
}

// A popup over the view: its own main button takes Enter, the covered view's does not;
// a popup with no main button leaves Enter alone.
TEST_F(KeyboardFocusTest, OnlyTheMainButtonOnTopTakesEnter) {
  struct Case {
    const char* name;
    bool popupNamesOne;
    std::vector<std::string> clicks;
  };
  const Case cases[] = {
      {"popup names its main button", true, {"GotIt"}},
      {"popup names none", false, {}},
  };
  for (const Case& c : cases) {
    clicks.clear();
    Node& view = View("View");
    MakeButton(view, "Play", {0, 0}).button->primary = true;
    Node& popup = View("Popup");
    Cover(popup, {0, 0}, {1080, 1920});
    Node& gotIt = MakeButton(popup, "GotIt", {0, -200});
    gotIt.sprite->sortingOrder = 60;
    gotIt.button->primary = c.popupNamesOne;
    MakeButton(popup, "Close", {300, 300}).sprite->sortingOrder = 60;
    Frame();
    Frame({Key::Enter});
    EXPECT_EQ(clicks, c.clicks) << c.name;
    Frame({Key::Down});
    ASSERT_NE(Focused(), nullptr) << c.name;
    EXPECT_EQ(Focused()->name, c.popupNamesOne ? "GotIt" : "Close") << c.name;
    view.Destroy();
    popup.Destroy();
    Frame({}, [&](Input& in) { in.PointerDown(ctx.canvas.CanvasToScreen({0, -900}, ctx.screen)); });
  }
}

TEST_F(KeyboardFocusTest, APressThatDestroysTheButtonDropsTheFocus) {
  Node& view = View("View");
  Node& once = MakeButton(view, "Once", {0, 0});
  once.button->AddListener([](Node& pressed) { pressed.Destroy(); });
  Frame({Key::Down});
  Frame({Key::Enter});
  EXPECT_EQ(Focused(), nullptr);
  EXPECT_FALSE(RingShown());
  Frame();  // the node is freed: nothing may touch it
  EXPECT_FALSE(RingShown());
}

TEST_F(KeyboardFocusTest, ThePointerOrACoverHidesTheRing) {
  Node& view = View("View");
  MakeButton(view, "A", {0, 300});
  Frame({Key::Down});
  ASSERT_TRUE(RingShown());
  Frame({}, [&](Input& in) { in.PointerDown(ctx.canvas.CanvasToScreen({0, -700}, ctx.screen)); });
  EXPECT_FALSE(RingShown());

  Frame({}, [&](Input& in) { in.PointerUp(ctx.canvas.CanvasToScreen({0, -700}, ctx.screen)); });
  Frame({Key::Down});
  ASSERT_TRUE(RingShown());
  Node& popup = View("Popup");
  Cover(popup, {0, 0}, {1080, 1920});
  Frame();
  EXPECT_FALSE(RingShown());
}

TEST_F(KeyboardFocusTest, FocusComesBackNearWhereItWasInTheSameViewAndFirstInANewOne) {
  Node& grid = View("Grid");
  Node& page1 = grid.AddChild("Page1");
  Node& page2 = grid.AddChild("Page2");
  MakeButton(grid, "Back", {-400, 800});
  MakeButton(page1, "P1", {0, 0});
  MakeButton(page2, "P2", {100, 0});
  page2.position = {1080, 0, 0};  // off the screen, as the next page is
  Frame({Key::Down});
  Frame({Key::Down});
  ASSERT_EQ(Focused()->name, "P1");
  // The page turns: its button leaves the screen and the focus with it.
  page1.position = {-1080, 0, 0};
  page2.position = {0, 0, 0};
  Frame();
  EXPECT_FALSE(RingShown());
  Frame({Key::Down});
  ASSERT_NE(Focused(), nullptr);
  EXPECT_EQ(Focused()->name, "P2");  // nearest to where P1 was, not Back

  // Another view replaces this one: focus starts on its first button.
  Node& other = View("Other");
  MakeButton(other, "Low", {0, -300});
  MakeButton(other, "High", {0, 300});
  grid.SetActive(false);
  Frame();
  Frame({Key::Up});
  EXPECT_EQ(Focused()->name, "High");
}

// Scrolls its content so the revealed node's centre is at the view's centre.
class CentringScroller : public FocusScroller {
 public:
  void Reveal(Node& button) override {
    revealed.push_back(button.name);
    Node& content = *GetNode().Children().front();
    content.position.y -= button.WorldPosition().y - GetNode().WorldPosition().y;
  }
  std::vector<std::string> revealed;
};

TEST_F(KeyboardFocusTest, ButtonsOfAScrolledListTakeFocusOffTheScreenAndAreScrolledIntoView) {
  Node& view = View("List");
  view.collider = Collider{{1080, 1600}};
  CentringScroller& scroller = view.AddBehaviour<CentringScroller>();
  Node& content = view.AddChild("Content");
  for (int i = 0; i < 6; ++i) MakeButton(content, "Card" + std::to_string(i), {0, 600.0f - i * 500});
  ctx.Step(0);
  EXPECT_EQ(FocusableNames().size(), 6u);  // cards 4 and 5 lie below the screen
  Frame({Key::Down});
  for (int i = 0; i < 5; ++i) Frame({Key::Down});
  EXPECT_EQ(Focused()->name, "Card5");
  EXPECT_EQ(scroller.revealed.back(), "Card5");
  EXPECT_EQ(Focused()->WorldPosition().y, 0);
  EXPECT_TRUE(RingShown());

  // Covered by a popup, the list gives no focus at all.
  Node& popup = View("Popup");
  Cover(popup, {0, 0}, {1080, 1920});
  EXPECT_TRUE(FocusableNames().empty());
}

}  // namespace
}  // namespace engine
