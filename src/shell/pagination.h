// Paged and scrolled interface pieces: node rectangles, a row or column layout, a
// scroll view that follows the pointer, the paged view of the level grid (iPagination)
// with its page dots (iPageIndicator), and iLayoutGroup, which makes a container as
// large as its row or column of equal children.
#pragma once

#include <functional>
#include <vector>

#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/tween.h"

namespace engine {
class Context;
class Node;
}  // namespace engine

namespace Corvane {

// ---- Rectangles and layout ----

// The rectangle of an interface node in canvas units, centred on the node.
class UiRect : public engine::Behaviour {
 public:
  engine::Vec2 size{};
};

// A UiRect's size, else the sprite's, else the collider's, else zero.
engine::Vec2 RectSize(const engine::Node& node);
// Gives the node a UiRect (when it has none) of this size.
void SetRectSize(engine::Node& node, engine::Vec2 size);

struct RectPadding {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
};

enum class LayoutAxis { Row, Column };
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// Places the active children of its node one after another along a row or a column
// inside the node's rectangle. A child whose size the layout controls and expands
// takes an equal share of the container along the axis, or the whole inner size
// across it; other children keep their own size.
class LayoutGroup : public engine::Behaviour {
 public:
  LayoutAxis axis = LayoutAxis::Row;
  RectPadding padding;
  float spacing = 0;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;

  void Arrange();
};

// The layout of a node, added (a row) when it has none.
LayoutGroup& LayoutOf(engine::Node& node);

// Makes its container exactly as large as its row or column of equal children; the
// other side takes the parent's size (the container stretches with its parent).
class iLayoutGroup : public engine::Behaviour {
 public:
  void UpdateContentProperties();
};

// ---- Scroll view ----

// The node's rectangle is the viewport; `content` (a child) moves inside it. While the
// pointer is held after a press on the view, the content follows it along the enabled
// axes; past an end it gives way less (elastic) and springs back after the release.
// A drag longer than a tap takes the press from the button under it, so releasing
// does not press that button.
class ScrollRect : public engine::Behaviour {
 public:
  explicit ScrollRect(engine::Context& ctx) : ctx_(ctx) {}

  engine::Node* content = nullptr;
  bool horizontal = true;
  bool vertical = true;
  bool inertia = true;
  float decelerationRate = 0.135f;  // share of the speed left after one second
  float elasticity = 0.1f;          // seconds to spring back from past an end
  float dragThreshold = 24;         // canvas units a press must move to count as a drag

  // 0 shows the left end, 1 the right end.
  float horizontalNormalizedPosition() const;
  void horizontalNormalizedPosition(float value);
  // 1 shows the top, 0 the bottom.
  float verticalNormalizedPosition() const;
  void verticalNormalizedPosition(float value);
  // How far the content is scrolled from its start (left, top), in canvas units.
  engine::Vec2 Offset() const { return offset_; }
  void SetOffset(engine::Vec2 offset);
  bool Dragging() const { return dragging_; }
  // Forgets the press being followed (a new press starts a new drag).
  void StopDrag();

  void Update(float dt) override;
  void OnDisable() override;

 private:
  engine::Vec2 MaxOffset() const;
  engine::Vec2 PointerOnCanvas() const;
  bool PressIsOnThisView(engine::Vec2 point) const;
  void TakePressFromButtons();
  void PlaceContent();

  engine::Context& ctx_;
  engine::Vec2 offset_{};
  engine::Vec2 velocity_{};
  bool dragging_ = false;
  bool movedPastThreshold_ = false;
  engine::Vec2 pressPoint_{};
  engine::Vec2 pressOffset_{};
  engine::Vec2 lastPoint_{};
};

// ---- Page dots ----

class iPageIndicator : public engine::Behaviour {
 public:
  enum class Transition { Color = 0, Scale = 1, Move = 2 };

  explicit iPageIndicator(engine::Context& ctx) : ctx_(ctx) {}

  const char* image = "disc";  // picture of a dot
  engine::Vec2 cellSize{};
  float spacing = 0;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  Transition transition = Transition::Color;
  engine::Color activeColor{1, 1, 1, 1};
  engine::Color unactiveColor{0.5f, 0.5f, 0.5f, 1};
  engine::Color mainColor{1, 1, 1, 1};
  float activeScale = 1.1f;
  float unactiveScale = 1;
  engine::Vec3 moveBy{};
  int numberPage = -1;
  int currentPage = 0;
  engine::Node* activeDot = nullptr;
  static constexpr float kDotSeconds = 0.3f;

  void Start() override;
  void OnDestroy() override;
  // Highlights the dot of a page (currentPage is left as it is).
  void SetActive(int page);
  void UpdateIndicator(int numberPage);
  // Builds the dots (numberPage of them) or restyles them.
  void UpdateContentProperties();

 private:
  void EnsureSetUp();
  engine::Node* Dot(int page) const;
  void TweenColor(engine::Node& dot, engine::Color to);
  void TweenScale(engine::Node& dot, float to);
  void TweenMove(engine::Node& dot, engine::Vec3 by);

  engine::Context& ctx_;
  bool setUp_ = false;
};

// ---- Paged view ----

// On the scroll view node of a paged view; the scroll view's content holds one child
// per page, in page order.
class iPagination : public engine::Behaviour {
 public:
  explicit iPagination(engine::Context& ctx) : ctx_(ctx) {}

  iPageIndicator* indicator = nullptr;
  RectPadding padding;
  float spacing = 0;
  float TransitionTime = 0.5f;
  float SwipeDistance = 4;
  int swipePositionX = 50;
  std::vector<std::function<void()>> PageChanged;

  float spacingPercent = 0;
  int _numberPage = 0;
  int _currentPage = 0;
  int _lastPage = 0;
  bool m_canSwipe = true;
  bool m_bSwipePressed = false;
  engine::Vec3 m_vStarSwipePos{};
  engine::Vec3 m_vEndSwipePos{};
  engine::Vec3 m_vSwipeDirection{};
  engine::Vec2 _rect{};  // the view's size, taken once at set-up
  ScrollRect* _scrollRect = nullptr;
  LayoutGroup* _horizontalLayoutGroup = nullptr;
  engine::Node* _contentRectTransform = nullptr;

  void Start() override;
  void Update(float dt) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void GoPage(int page);
  void NextPage();
  void PrevPage();
  void PauseSwipe(bool isPause) { m_canSwipe = isPause; }
  int CurrentPage() const { return _currentPage; }
  void ChangePage(int direction, int page, bool swipe);
  void UpdateContentProperties();
  // The scroll position that shows page k.
  float PagePosition(int k) const;

 private:
  // The first-frame set-up, run early when a page is asked for before the first frame.
  void EnsureSetUp();
  // Page Down and Page Up turn one page while nothing covers the pages.
  void TakePageKeys();
  void CheckSwipe();
  void PageChangeFinished();

  engine::Context& ctx_;
  bool setUp_ = false;
  engine::TweenPtr scrollTween_;
};

}  // namespace Corvane
