/*
 * Drives a swipeable page view and its dot indicator through whole engine frames, and checks which
 * page is current, where the content rests and how often the change callback ran. The fixture
 * builds one view with its pages, dots and pager under the canvas and runs a frame, so its tests
 * begin on page 0 with everything laid out. Pointer and key events are put into ctx.input first
 * and take effect in the next Step. The last three tests do without the fixture and check the dots
 * and the size of a layout group on their own.
 */
#include "shell/pagination.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/context.h"
#include "engine/node.h"
#include "engine/ui.h"

namespace Corvane {
namespace {

constexpr float kFrame = 1.0f / 60;

// A paged view of 4 pages on a 1080 x 1920 screen drawn at one pixel per canvas unit,
// with 4 dots.
class PaginationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ctx.log.toStderr = false;
    ctx.screen = {1080, 1920};
    ctx.canvas.scaleFactor = 1;
    engine::Node& view = ctx.scene.Canvas().AddChild("Grid");
    SetRectSize(view, {1080, 1400});
    scroll = &view.AddBehaviour<ScrollRect>(ctx);
    scroll->content = &view.AddChild("Content");
    // The pages get no size here: sizing them to the view is the pager's work, which the first
    // test checks.
    for (int i = 0; i < 4; ++i) scroll->content->AddChild("Page " + std::to_string(i));
    engine::Node& dots = ctx.scene.Canvas().AddChild("Dots");
    indicator = &dots.AddBehaviour<iPageIndicator>(ctx);
    indicator->numberPage = 4;
    indicator->cellSize = {20, 20};
    indicator->activeColor = {1, 0, 0, 1};
    indicator->unactiveColor = {0, 0, 1, 1};
    // Builds one child per page, in page order. DotColour indexes these children, so it depends on
    // this call.
    indicator->UpdateContentProperties();
    pager = &view.AddBehaviour<iPagination>(ctx);
    pager->indicator = indicator;
    pager->PageChanged.push_back([this] { ++changes; });
    Frame();
  }

  // The step comes before BeginFrame, so input put in ahead of the call is still there when the
  // behaviours run.
  void Frame(float dt = kFrame) {
    ctx.Step(dt);
    ctx.input.BeginFrame();
  }
  // Time passes in whole frames and is rounded up: Wait(0.01f) still runs one frame of 1/60 s.
  void Wait(float seconds) {
    for (float t = 0; t < seconds; t += kFrame) Frame();
  }
  // Presses at x, moves to x + dx in steps of 10 pixels, one frame each.
  void Drag(float x, float dx) {
    ctx.input.PointerDown({x, 900});
    Frame();
    // The loop ends on the last whole step within dx and leaves the finger down. A dx of -250
    // gives 25 moves, the last at x - 250, so with the press it takes 26 frames.
    float step = dx > 0 ? 10 : -10;
    for (float moved = step; std::fabs(moved) <= std::fabs(dx); moved += step) {
      ctx.input.PointerMove({x + moved, 900});
      Frame();
    }
  }
  void Release() {
    // Lifts the finger where it already is, so the release adds no travel to the drag.
    ctx.input.PointerUp(ctx.input.screenPosition);
    Frame();
  }
  engine::Color DotColour(int page) const { return indicator->GetNode().Children()[page]->sprite->tint; }

  // Owns the scene that the pointers below point into; they are borrowed and filled in by SetUp.
  engine::Context ctx;
  ScrollRect* scroll = nullptr;
  iPagination* pager = nullptr;
  iPageIndicator* indicator = nullptr;
  int changes = 0;
};

TEST_F(PaginationTest, SetUpSizesTheContentAndLaysThePagesSideBySide) {
  EXPECT_EQ(pager->_numberPage, 4);
  // Four pages of 1080 make a row 4320 wide; the height is that of the view.
  EXPECT_EQ(RectSize(*scroll->content), (engine::Vec2{4320, 1400}));
  EXPECT_FLOAT_EQ(pager->spacingPercent, 0);
  const auto& pages = scroll->content->Children();
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(RectSize(*pages[i]), (engine::Vec2{1080, 1400}));
    EXPECT_FLOAT_EQ(pages[i]->WorldPosition().x, 1080.0f * i) << i;  // page 0 fills the view
  }
  EXPECT_FALSE(scroll->vertical);
}

TEST_F(PaginationTest, GoPageClampsAndMovesAtOnce) {
  struct Case {
    int asked, shown;
    float position;
  };
  // Positions run from 0 on the first page to 1 on the last, so page n of 4 rests at n / 3.
  // Requests are clamped to 0..3: 7 becomes 3 and -2 becomes 0. The second case lands on the page
  // already shown and still has to report a change.
  for (const Case c : {Case{3, 3, 1.0f}, Case{7, 3, 1.0f}, Case{-2, 0, 0.0f}, Case{2, 2, 2.0f / 3}, Case{1, 1, 1.0f / 3}}) {
    SCOPED_TRACE(c.asked);
    int before = changes;
    // No frame runs between the call and the checks, so the position must be final on return and
    // swiping must not stay locked.
    pager->GoPage(c.asked);
    EXPECT_EQ(pager->CurrentPage(), c.shown);
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), c.position);
    EXPECT_TRUE(pager->m_canSwipe);
    EXPECT_EQ(changes, before + 1);
  }
}

// Nothing steps the context after the pager is attached. The resting place 2 / 3 depends on a
// count of 4 pages, so GoPage has to find them itself instead of relying on work done in a first
// frame.
TEST_F(PaginationTest, GoPageBeforeTheFirstFrameStillFindsThePages) {
  engine::Node& view = ctx.scene.Canvas().AddChild("Late");
  SetRectSize(view, {1080, 1000});
  ScrollRect& late = view.AddBehaviour<ScrollRect>(ctx);
  late.content = &view.AddChild("Content");
  for (int i = 0; i < 4; ++i) late.content->AddChild("Page");
  iPagination& fresh = view.AddBehaviour<iPagination>(ctx);
  fresh.GoPage(2);
  EXPECT_EQ(fresh.CurrentPage(), 2);
  EXPECT_FLOAT_EQ(late.horizontalNormalizedPosition(), 2.0f / 3);
}

// Together with the next test this brackets the swipe distance: 150 pixels across keep the page,
// 250 turn it.
TEST_F(PaginationTest, ShortDragKeepsThePageAndSnapsBackOnRelease) {
  Drag(800, -150);
  EXPECT_EQ(pager->CurrentPage(), 0);
  // The content can travel 4320 - 1080 = 3240 units, so 150 pixels come to about 0.046; the bound
  // leaves room for a little lag.
  EXPECT_GT(scroll->horizontalNormalizedPosition(), 0.02f);  // the content followed the finger
  Release();
  EXPECT_FALSE(pager->m_canSwipe);  // snapping
  // A quarter of a second catches the snap on its way; after 0.55 s in all it must have landed.
  Wait(0.25f);
  EXPECT_GT(scroll->horizontalNormalizedPosition(), 0.0f);
  Wait(0.3f);
  EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0.0f);
  EXPECT_TRUE(pager->m_canSwipe);
  EXPECT_EQ(pager->CurrentPage(), 0);
  // The counter has run since SetUp, so one is the total for the start, the drag and the snap back
  // together.
  EXPECT_EQ(changes, 1);
}

TEST_F(PaginationTest, LongDragTurnsThePageBeforeTheRelease) {
  Drag(800, -250);
  EXPECT_EQ(pager->CurrentPage(), 1);
  // The press is dropped as soon as the page turns, with the finger still down, so that the same
  // drag cannot turn another page.
  EXPECT_FALSE(pager->m_bSwipePressed);
  Wait(0.55f);
  EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 1.0f / 3);
  EXPECT_EQ(DotColour(1), indicator->activeColor);
  EXPECT_EQ(DotColour(0), indicator->unactiveColor);
  // This release comes after the turn has landed and must neither snap back nor turn again.
  Release();
  Wait(0.55f);
  EXPECT_EQ(pager->CurrentPage(), 1);
  EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 1.0f / 3);
}

TEST_F(PaginationTest, DragToTheRightGoesBackAPage) {
  pager->GoPage(2);
  Drag(300, 250);
  EXPECT_EQ(pager->CurrentPage(), 1);
}

// The path is about 716 pixels long, 150 across and 700 down, so a test of its length alone would
// take it for a swipe.
TEST_F(PaginationTest, SteepDragIsNoSwipe) {
  ctx.input.PointerDown({500, 300});
  Frame();
  ctx.input.PointerMove({350, 1000});  // long, but only 150 pixels across
  Frame();
  EXPECT_EQ(pager->CurrentPage(), 0);
}

TEST_F(PaginationTest, NextPageOnTheLastPageStaysAndStillReportsTheChange) {
  pager->GoPage(3);
  int before = changes;
  // A turn from page 3 to page 3 still runs like any other: it locks swiping until it ends and
  // reports once.
  pager->NextPage();
  EXPECT_EQ(pager->CurrentPage(), 3);
  EXPECT_FALSE(pager->m_canSwipe);
  Wait(0.55f);
  EXPECT_EQ(changes, before + 1);
  EXPECT_TRUE(pager->m_canSwipe);
}

TEST_F(PaginationTest, InputIsIgnoredWhileAPageTurns) {
  pager->NextPage();
  // At rest 250 pixels would turn a page, but this press arrives before the turn has run a single
  // frame.
  Drag(800, -250);  // during the turn: no second page
  EXPECT_EQ(pager->CurrentPage(), 1);
}

TEST_F(PaginationTest, DragTakesThePressFromTheButtonUnderIt) {
  engine::Node& button = scroll->content->Children()[0]->AddChild("1");
  button.collider = engine::Collider{{200, 200}, {}};
  button.button.emplace();
  int clicks = 0;
  button.button->AddListener([&clicks](engine::Node&) { ++clicks; });
  ctx.Step(kFrame);
  // A tap clicks.
  ctx.input.PointerDown({540, 960});
  // The button gets the press before the pager's step, so a drag has to take the press away from
  // it afterwards.
  engine::DispatchUi(ctx);
  Frame();
  ctx.input.PointerUp({540, 960});
  engine::DispatchUi(ctx);
  Frame();
  EXPECT_EQ(clicks, 1);
  // Leaves time for any snap after the tap to land, so the drag below meets a pager at rest.
  Wait(0.6f);
  // A drag that comes back to the button does not.
  ctx.input.PointerDown({540, 960});
  engine::DispatchUi(ctx);
  Frame();
  // The pointer goes 80 pixels left and returns, so the release is over the button again. Only the
  // press lost during the drag keeps the count at 1.
  for (float x : {500.0f, 460.0f, 500.0f, 540.0f}) {
    ctx.input.PointerMove({x, 960});
    engine::DispatchUi(ctx);
    Frame();
  }
  ctx.input.PointerUp({540, 960});
  engine::DispatchUi(ctx);
  Frame();
  EXPECT_EQ(clicks, 1);
}

TEST_F(PaginationTest, PageKeysTurnOnePageUnlessSomethingCoversThePages) {
  pager->GetNode().collider = engine::Collider{{1080, 1400}, {}};
  struct Press {
    engine::Key key;
    int page;
  };
  using engine::Key;
  // The last PageUp comes on page 0: the page stays, yet the key must still be taken.
  for (const Press p : {Press{Key::PageDown, 1}, Press{Key::PageDown, 2}, Press{Key::PageUp, 1}, Press{Key::PageUp, 0},
                        Press{Key::PageUp, 0}}) {
    ctx.input.PressKey({p.key});
    // A bare Step instead of Frame, because KeyWaiting has to be read before BeginFrame.
    ctx.Step(kFrame);
    EXPECT_EQ(pager->CurrentPage(), p.page);
    EXPECT_FALSE(ctx.input.KeyWaiting(p.key));  // taken: the focus does not see it
    ctx.input.BeginFrame();
    Wait(0.6f);
  }
  // A popup over the pages: the key is left alone.
  engine::Node& popup = ctx.scene.Canvas().AddChild("Popup");
  popup.collider = engine::Collider{{1080, 1920}, {}};
  popup.sprite = engine::Sprite{};
  popup.sprite->sortingOrder = 900;
  ctx.input.PressKey({Key::PageDown});
  ctx.Step(kFrame);
  EXPECT_EQ(pager->CurrentPage(), 0);
  EXPECT_TRUE(ctx.input.KeyWaiting(Key::PageDown));
}

TEST_F(PaginationTest, HidingEndsATurnOnItsPageAndShowingAllowsSwipesAgain) {
  pager->NextPage();
  // The turn has not run a frame yet, and nothing steps the context after this. Hiding must
  // therefore put the content on page 1 by itself.
  pager->GetNode().SetActive(false);
  EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 1.0f / 3);
  EXPECT_FALSE(pager->m_canSwipe);
  pager->GetNode().SetActive(true);
  EXPECT_TRUE(pager->m_canSwipe);
  EXPECT_TRUE(scroll->horizontal);
}

TEST(PageIndicator, BuildsOneDotPerPageAndMarksTheCurrentOne) {
  engine::Context ctx;
  engine::Node& dots = ctx.scene.Canvas().AddChild("Dots");
  // A leftover child must be replaced, not kept: three pages have to give exactly three children,
  // all named Indicator.
  dots.AddChild("Old");
  iPageIndicator& indicator = dots.AddBehaviour<iPageIndicator>(ctx);
  indicator.transition = iPageIndicator::Transition::Scale;
  indicator.numberPage = 3;
  indicator.currentPage = 1;
  indicator.cellSize = {10, 10};
  indicator.spacing = 6;
  indicator.activeScale = 1.5f;
  indicator.UpdateContentProperties();
  ASSERT_EQ(dots.Children().size(), 3u);
  for (const auto& dot : dots.Children()) EXPECT_EQ(dot->name, "Indicator");
  EXPECT_EQ(dots.Children()[1]->scale.x, 1.5f);
  EXPECT_EQ(dots.Children()[0]->scale.x, 1.0f);
  EXPECT_EQ(indicator.activeDot, dots.Children()[1].get());
  // Centred row: 10 + 6 + 10 + 6 + 10.
  EXPECT_FLOAT_EQ(dots.Children()[0]->position.x, -16);
  EXPECT_FLOAT_EQ(dots.Children()[2]->position.x, 16);
}

TEST(PageIndicator, MoveTransitionShiftsTheOldDotBackAndTheNewOneOn) {
  engine::Context ctx;
  engine::Node& dots = ctx.scene.Canvas().AddChild("Dots");
  iPageIndicator& indicator = dots.AddBehaviour<iPageIndicator>(ctx);
  indicator.transition = iPageIndicator::Transition::Move;
  indicator.moveBy = {0, 8, 0};
  indicator.numberPage = 2;
  indicator.UpdateContentProperties();
  // The height before any SetActive call. The shift of 8 is measured from it, and the dot left
  // behind has to come back to it.
  float rest = dots.Children()[0]->position.y;
  indicator.SetActive(0);
  for (int i = 0; i < 30; ++i) ctx.Step(kFrame);
  EXPECT_FLOAT_EQ(dots.Children()[0]->position.y, rest + 8);
  indicator.SetActive(1);
  for (int i = 0; i < 30; ++i) ctx.Step(kFrame);
  EXPECT_NEAR(dots.Children()[0]->position.y, rest, 1e-4f);
  EXPECT_NEAR(dots.Children()[1]->position.y, rest + 8, 1e-4f);
}

TEST(LayoutGroupSizing, ContainerGrowsToItsRowOrColumn) {
  struct Case {
    LayoutAxis axis;
    engine::Vec2 expected;
  };
  // The row is three items of 100, padding 5 and 7 and two gaps of 4, 320 in all; the column is
  // 120 + 5 + 8 = 133. Across the axis the list, which has no size of its own, takes the parent's
  // 900 or 600.
  for (const Case c : {Case{LayoutAxis::Row, {3 * 100 + 5 + 7 + 2 * 4, 900}}, Case{LayoutAxis::Column, {600, 3 * 40 + 2 + 3 + 2 * 4}}}) {
    engine::Node parent("Parent");
    SetRectSize(parent, {600, 900});
    engine::Node& list = parent.AddChild("List");
    LayoutGroup& layout = list.AddBehaviour<LayoutGroup>();
    layout.axis = c.axis;
    layout.padding = {5, 7, 2, 3};
    layout.spacing = 4;
    for (int i = 0; i < 3; ++i) SetRectSize(list.AddChild("Item"), {100, 40});
    // Comes last, since the sum needs the items, padding and spacing in place.
    list.AddBehaviour<iLayoutGroup>().UpdateContentProperties();
    EXPECT_EQ(RectSize(list), c.expected);
  }
}

}  // namespace
}  // namespace Corvane
