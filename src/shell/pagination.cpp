/*
 * Lays out nodes in canvas units, scrolls a content node under the pointer, and turns pages by
 * swipe, key or call while a row of dots follows. Arrange turns a container's rectangle into child
 * positions, and ScrollRect keeps an offset from the left and top from which it derives the
 * content's position. iPagination moves that offset through the normalized horizontal position, at
 * once or with a tween. During a turn m_canSwipe and the scroll view's horizontal flag are off,
 * and PageChangeFinished turns both on again. Sizes come before positions: the content is resized,
 * its pages are arranged, then the offset is applied again.
 */
#include "shell/pagination.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/context.h"
#include "engine/keyboard_focus.h"
#include "engine/node.h"
#include "engine/ui.h"
#include "state/format.h"

namespace Corvane {

// ---- Rectangles and layout ----

engine::Vec2 RectSize(const engine::Node& node) {
  if (auto* rect = node.GetBehaviour<UiRect>()) return rect->size;
  if (node.sprite) return node.sprite->size;
  if (node.collider) return node.collider->size;
  return {};
}

void SetRectSize(engine::Node& node, engine::Vec2 size) {
  // Only the UiRect changes. A sprite keeps its own size, so a caller that resizes a drawn picture
  // must set sprite->size too, as the page dots do.
  UiRect* rect = node.GetBehaviour<UiRect>();
  if (!rect) rect = &node.AddBehaviour<UiRect>();
  rect->size = size;
}

LayoutGroup& LayoutOf(engine::Node& node) {
  if (auto* layout = node.GetBehaviour<LayoutGroup>()) return *layout;
  return node.AddBehaviour<LayoutGroup>();
}

namespace {

// -1 for the left or top, 0 for the middle, 1 for the right or bottom.
int HorizontalPlace(TextAnchor a) { return static_cast<int>(a) % 3 - 1; }
// Both functions need the enumerators listed row by row in threes: MiddleRight is 5, so 5 % 3 - 1
// = 1 is the right and 5 / 3 - 1 = 0 is the middle.
int VerticalPlace(TextAnchor a) { return static_cast<int>(a) / 3 - 1; }

// Where a run of `length` starts inside [low, high] for a place of -1, 0 or 1.
float RunStart(float low, float high, float length, int place) {
  if (place < 0) return low;
  if (place > 0) return high - length;
  // A run longer than the range spills over equally on both sides: 140 inside [0, 100] starts at
  // -20.
  return low + (high - low - length) / 2;
}

}  // namespace

// Works in two passes, because the alignment needs the total length of the run before the first
// child can be placed. Coordinates are the container's own, with the origin at its centre and y
// growing upwards.
void LayoutGroup::Arrange() {
  engine::Node& container = GetNode();
  std::vector<engine::Node*> children;
  // Inactive children get neither a slot nor a gap here, whereas iLayoutGroup and iPagination
  // count them when they size the container.
  for (const auto& child : container.Children())
    if (child->ActiveSelf()) children.push_back(child.get());
  // Also keeps n above zero for the division below.
  if (children.empty()) return;

  const bool row = axis == LayoutAxis::Row;
  const engine::Vec2 size = RectSize(container);
  const float left = -size.x / 2 + padding.left, right = size.x / 2 - padding.right;
  const float top = size.y / 2 - padding.top, bottom = -size.y / 2 + padding.bottom;
  const float innerAlong = row ? right - left : top - bottom;
  const float innerAcross = row ? top - bottom : right - left;
  // A child is resized along an axis only when both its control and its expand flag are set;
  // either one alone leaves it at its own size.
  const bool controlAlong = row ? childControlWidth && childForceExpandWidth : childControlHeight && childForceExpandHeight;
  const bool controlAcross = row ? childControlHeight && childForceExpandHeight : childControlWidth && childForceExpandWidth;
  const float n = static_cast<float>(children.size());
  // Three children in an inner length of 320 with spacing 10 get (320 - 20) / 3 = 100 each. The
  // run then fills the container exactly, so the alignment along the axis has no effect.
  const float share = (innerAlong - spacing * (n - 1)) / n;

  std::vector<engine::Vec2> sizes;
  float total = spacing * (n - 1);
  for (engine::Node* child : children) {
    engine::Vec2 own = RectSize(*child);
    float along = controlAlong ? share : (row ? own.x : own.y);
    float across = controlAcross ? innerAcross : (row ? own.y : own.x);
    sizes.push_back(row ? engine::Vec2{along, across} : engine::Vec2{across, along});
    total += along;
  }

  const int placeAlong = row ? HorizontalPlace(childAlignment) : VerticalPlace(childAlignment);
  const int placeAcross = row ? VerticalPlace(childAlignment) : HorizontalPlace(childAlignment);
  // The cursor is a distance from the leading edge, the left of a row or the top of a column,
  // which is why a column subtracts it from top below.
  float cursor = RunStart(0, innerAlong, total, placeAlong);
  for (size_t i = 0; i < children.size(); ++i) {
    engine::Node& child = *children[i];
    engine::Vec2 s = sizes[i];
    // When just one side is controlled, the other side of s is the child's own size, so writing
    // both leaves that side unchanged.
    if (controlAlong || controlAcross) SetRectSize(child, s);
    float along = row ? s.x : s.y;
    float across = row ? s.y : s.x;
    // Across the axis, -1 is the top of a row and the left of a column.
    float acrossStart = RunStart(0, innerAcross, across, placeAcross);
    // Half the child's size is added because a position is the centre of a node. With left at -160
    // and children 100 wide, spacing 10, the centres are at -110, 0 and 110.
    if (row)
      child.position = {left + cursor + along / 2, top - acrossStart - across / 2, child.position.z};
    else
      child.position = {left + acrossStart + across / 2, top - cursor - along / 2, child.position.z};
    cursor += along + spacing;
  }
}

// Takes the first child as the measure for all: four children 100 wide, spacing 10 and padding 5
// on both sides give 400 + 10 + 30 = 440. It only sizes the container; Arrange is not called here.
void iLayoutGroup::UpdateContentProperties() {
  engine::Node& container = GetNode();
  auto* layout = container.GetBehaviour<LayoutGroup>();
  if (!layout || container.Children().empty()) return;
  const float count = static_cast<float>(container.Children().size());
  const engine::Vec2 first = RectSize(*container.Children().front());
  const engine::Vec2 parent = container.Parent() ? RectSize(*container.Parent()) : RectSize(container);
  const RectPadding& p = layout->padding;
  if (layout->axis == LayoutAxis::Row)
    SetRectSize(container, {first.x * count + p.left + p.right + layout->spacing * (count - 1), parent.y});
  else
    SetRectSize(container, {parent.x, first.y * count + p.top + p.bottom + layout->spacing * (count - 1)});
}

// ---- Scroll view ----

engine::Vec2 ScrollRect::MaxOffset() const {
  engine::Vec2 view = RectSize(GetNode());
  engine::Vec2 inside = content ? RectSize(*content) : view;
  // Content smaller than the view gives 0 rather than a negative range, so it stays at the left
  // and top.
  return {std::max(0.0f, inside.x - view.x), std::max(0.0f, inside.y - view.y)};
}

float ScrollRect::horizontalNormalizedPosition() const {
  float range = MaxOffset().x;
  return range > 0 ? offset_.x / range : 0;
}

// The value is not clamped, so one outside 0 to 1 puts the content past an end. Clearing the speed
// keeps an earlier glide from carrying it away from the requested place.
void ScrollRect::horizontalNormalizedPosition(float value) {
  offset_.x = value * MaxOffset().x;
  velocity_.x = 0;
  PlaceContent();
}

float ScrollRect::verticalNormalizedPosition() const {
  float range = MaxOffset().y;
  // The offset grows downwards from the top while this position grows upwards: with a range of
  // 400, an offset of 100 reads as 0.75. Without a range the view counts as being at the top.
  return range > 0 ? 1 - offset_.y / range : 1;
}

void ScrollRect::verticalNormalizedPosition(float value) {
  offset_.y = (1 - value) * MaxOffset().y;
  velocity_.y = 0;
  PlaceContent();
}

// The offset is taken as given. If it lies past an end, Update springs it back while that axis is
// enabled.
void ScrollRect::SetOffset(engine::Vec2 offset) {
  offset_ = offset;
  velocity_ = {};
  PlaceContent();
}

void ScrollRect::StopDrag() {
  dragging_ = false;
  movedPastThreshold_ = false;
}

void ScrollRect::OnDisable() {
  StopDrag();
  velocity_ = {};
}

engine::Vec2 ScrollRect::PointerOnCanvas() const { return ctx_.canvas.ScreenToCanvas(ctx_.input.screenPosition, ctx_.screen); }

// Compares the point in the view's own space, so the view's scale and rotation are taken into
// account. A view whose matrix has no inverse gets no press.
bool ScrollRect::PressIsOnThisView(engine::Vec2 point) const {
  const engine::Node& view = GetNode();
  engine::Mat4 inverse;
  if (!view.WorldMatrix().InverseAffine(inverse)) return false;
  engine::Vec3 local = inverse.TransformPoint({point.x, point.y, 0});
  engine::Vec2 half = RectSize(view) * 0.5f;
  if (std::fabs(local.x) > half.x || std::fabs(local.y) > half.y) return false;
  // Whatever lies above the view (a header, a popup) keeps the press.
  engine::Node* hit = ctx_.scene.HitTest(point, engine::Layer::Canvas);
  for (engine::Node* n = hit; n; n = n->Parent())
    if (n == &view) return true;
  // A hit on the view or a node inside it has already returned true. Empty space counts as the
  // view too, so a drag can start between the items.
  return hit == nullptr;
}

void ScrollRect::TakePressFromButtons() {
  engine::UiState& ui = ctx_.Get<engine::UiState>();
  for (engine::Node* n = ui.pressed; n; n = n->Parent()) {
    // Walks up from the pressed node, so a button outside this view keeps its press.
    if (n != &GetNode()) continue;
    if (ui.pressed->button) ui.pressed->button->held = false;
    ui.pressed = nullptr;
    return;
  }
}

void ScrollRect::PlaceContent() {
  if (!content) return;
  engine::Vec2 view = RectSize(GetNode());
  engine::Vec2 inside = RectSize(*content);
  // Offset 0 lines up the left edges. With a view of 300 and content of 900 the centre starts at
  // -150 + 450 = 300, and the full offset of 600 puts it at -300, where the right edges meet.
  content->position.x = -view.x / 2 + inside.x / 2 - offset_.x;
  content->position.y = view.y / 2 - inside.y / 2 + offset_.y;
}

namespace {
// Past an end the content moves less the further it is pulled.
float RubberBand(float overshoot, float viewSize) {
  if (viewSize <= 0) return 0;
  // The result approaches viewSize but does not reach it: a pull of 100 in a view of 300 gives
  // about 46. The sign of the overshoot is kept.
  return (1 - 1 / (std::fabs(overshoot) * 0.55f / viewSize + 1)) * viewSize * (overshoot < 0 ? -1.0f : 1.0f);
}

float ClampedWithBand(float value, float high, float viewSize) {
  if (value < 0) return RubberBand(value, viewSize);
  if (value > high) return high + RubberBand(value - high, viewSize);
  return value;
}
}  // namespace

// A frame either follows the pointer or settles the offset; the frame of the release does both,
// since the drag ends before the second part is tested. The content is placed at the end in either
// case.
void ScrollRect::Update(float dt) {
  const engine::Input& in = ctx_.input;
  const engine::Vec2 view = RectSize(GetNode());
  const engine::Vec2 high = MaxOffset();
  const engine::Vec2 point = PointerOnCanvas();
  if (in.wentDown && PressIsOnThisView(point)) {
    dragging_ = true;
    movedPastThreshold_ = false;
    // The offset is computed from the press point and the offset at the press, not added up frame
    // by frame. Otherwise the rubber band would be applied again to its own result.
    pressPoint_ = lastPoint_ = point;
    pressOffset_ = offset_;
    velocity_ = {};
  }
  if (dragging_ && (in.held || in.wentUp)) {
    engine::Vec2 moved = point - pressPoint_;
    // Movement along a disabled axis does not count, so moving up and down over a horizontal view
    // leaves the button its press.
    float along = (horizontal ? moved.x * moved.x : 0) + (vertical ? moved.y * moved.y : 0);
    // The threshold decides only when the button loses its press; the content follows the pointer
    // from the first movement.
    if (!movedPastThreshold_ && along > dragThreshold * dragThreshold) {
      movedPastThreshold_ = true;
      TakePressFromButtons();
    }
    // Pulling the content to the right lowers the offset from the left. On the next line the sign
    // is reversed, because canvas y grows upwards while the offset grows downwards.
    if (horizontal) offset_.x = ClampedWithBand(pressOffset_.x - moved.x, high.x, view.x);
    if (vertical) offset_.y = ClampedWithBand(pressOffset_.y + moved.y, high.y, view.y);
    if (dt > 0) {
      engine::Vec2 step = point - lastPoint_;
      engine::Vec2 speed{-step.x / dt, step.y / dt};
      // Smooths the speed so that one uneven frame does not set the glide: a step of 0.02 s counts
      // for a fifth, and from 0.1 s on the new speed replaces the old.
      velocity_ = Lerp(velocity_, speed, std::min(1.0f, dt * 10));
    }
    lastPoint_ = point;
    if (in.wentUp || !in.held) dragging_ = false;
  } else if (dragging_) {
    dragging_ = false;
  }

  if (!dragging_ && dt > 0) {
    // After the release: spring back inside the ends, or glide and slow down.
    auto settle = [&](float& value, float& speed, float top, bool enabled) {
      // A disabled axis is not even pulled back from past an end. iPagination depends on this
      // during a turn, when its tween alone should move the offset.
      if (!enabled) {
        speed = 0;
        return;
      }
      if (value < 0 || value > top) {
        float target = value < 0 ? 0 : top;
        // After `elasticity` seconds about a tenth of the overshoot is left, since exp(-2.3) is
        // about 0.1. The exponential makes the result independent of the frame rate, and the floor
        // of 0.01 prevents a division by zero.
        float keep = std::exp(-dt / std::max(0.01f, elasticity) * 2.3f);
        value = target + (value - target) * keep;
        // The exponential only approaches the end, so the last half unit is closed in one step.
        if (std::fabs(value - target) < 0.5f) value = target;
        speed = 0;
        return;
      }
      if (!inertia) {
        speed = 0;
        return;
      }
      value = std::clamp(value + speed * dt, 0.0f, top);
      // Raising the rate to dt makes the factors of one second multiply to decelerationRate,
      // however many frames it has.
      speed *= std::pow(decelerationRate, dt);
      if (std::fabs(speed) < 1) speed = 0;
    };
    settle(offset_.x, velocity_.x, high.x, horizontal);
    settle(offset_.y, velocity_.y, high.y, vertical);
  }
  PlaceContent();
}

// ---- Page dots ----

void iPageIndicator::Start() { EnsureSetUp(); }

void iPageIndicator::OnDestroy() {
  // The tweens hold plain pointers to the dots, so they must end before the dots go.
  for (const auto& dot : GetNode().Children()) ctx_.tweens.Kill(dot.get());
}

// Start, SetActive and UpdateContentProperties all come here, as either of the latter may be
// called before the first frame; the flag lets only the first call do the work.
void iPageIndicator::EnsureSetUp() {
  if (setUp_) return;
  setUp_ = true;
  LayoutGroup& row = LayoutOf(GetNode());
  row.axis = LayoutAxis::Row;
  row.childControlWidth = row.childControlHeight = false;
  row.childForceExpandWidth = false;
  if (!activeDot && !GetNode().Children().empty()) activeDot = GetNode().Children().front().get();
}

engine::Node* iPageIndicator::Dot(int page) const {
  const auto& dots = GetNode().Children();
  if (page < 0 || page >= static_cast<int>(dots.size())) return nullptr;
  return dots[static_cast<size_t>(page)].get();
}

void iPageIndicator::TweenColor(engine::Node& dot, engine::Color to) {
  if (!dot.sprite) return;
  engine::Node* node = &dot;
  ctx_.tweens
      .To<engine::Color>([node] { return node->sprite->tint; }, [node](engine::Color c) { node->sprite->tint = c; }, to,
                         kDotSeconds)
      .SetTarget(node);
}

void iPageIndicator::TweenScale(engine::Node& dot, float to) {
  engine::Node* node = &dot;
  ctx_.tweens
      .To<engine::Vec3>([node] { return node->scale; }, [node](engine::Vec3 s) { node->scale = s; }, {to, to, to},
                        kDotSeconds)
      .SetTarget(node);
}

void iPageIndicator::TweenMove(engine::Node& dot, engine::Vec3 by) {
  // Relative: each move adds its own share, so moves of one dot combine.
  engine::Node* node = &dot;
  // Holds the part already applied and must outlive this call, hence the shared pointer. For a
  // move of 10, steps reported as 4, 7 and 10 add 4, 3 and 3.
  auto done = std::make_shared<engine::Vec3>();
  ctx_.tweens
      .FromTo<engine::Vec3>({}, by, kDotSeconds,
                            [node, done](engine::Vec3 part) {
                              node->position = node->position + (part - *done);
                              *done = part;
                            })
      .SetTarget(node);
}

// The old dot is reset before activeDot changes, as it cannot be found afterwards. A page without
// a dot leaves activeDot null, and nothing is highlighted.
void iPageIndicator::SetActive(int page) {
  EnsureSetUp();
  ctx_.log.Info("Set active " + std::to_string(page));
  engine::Node* next = Dot(page);
  switch (transition) {
    case Transition::Color:
      if (activeDot) TweenColor(*activeDot, unactiveColor);
      activeDot = next;
      if (activeDot) TweenColor(*activeDot, activeColor);
      break;
    case Transition::Scale:
      if (activeDot) TweenScale(*activeDot, unactiveScale);
      activeDot = next;
      if (activeDot) TweenScale(*activeDot, activeScale);
      break;
    case Transition::Move:
      // When the page stays the same, both moves go to one dot and add up to zero, so it ends
      // where it was.
      if (activeDot) TweenMove(*activeDot, moveBy * -1.0f);
      activeDot = next;
      if (activeDot) TweenMove(*activeDot, moveBy);
      break;
  }
}

void iPageIndicator::UpdateIndicator(int /*numberPage*/) {
  if (transition == Transition::Move) SetActive(currentPage);
}

void iPageIndicator::UpdateContentProperties() {
  ctx_.log.Info("Update content properties");
  EnsureSetUp();
  engine::Node& root = GetNode();
  LayoutGroup& row = LayoutOf(root);
  row.spacing = spacing;
  row.childAlignment = alignment;
  // A negative numberPage, the default, keeps whatever children are there and only restyles them.
  if (numberPage >= 0 && static_cast<int>(root.Children().size()) != numberPage) {
    // All at once, and at once: the new dots must be children 0 to numberPage - 1.
    while (!root.Children().empty()) {
      // The tweens must be killed first: the detached dot is destroyed at the end of this loop
      // step, and they still point to it.
      ctx_.tweens.Kill(root.Children().front().get());
      std::unique_ptr<engine::Node> old = root.Children().front()->Detach();
    }
    activeDot = nullptr;
    for (int i = 0; i < numberPage; ++i) {
      engine::Node& dot = root.AddChild("Indicator");
      dot.sprite = engine::Sprite{image, mainColor, {1, 1}, 0};
      dot.scale = {1, 1, 1};
    }
  }
  int order = root.sprite ? root.sprite->sortingOrder + 1 : 0;
  for (int i = 0; i < static_cast<int>(root.Children().size()); ++i) {
    engine::Node& dot = *root.Children()[static_cast<size_t>(i)];
    if (!dot.sprite) dot.sprite = engine::Sprite{image, mainColor, {1, 1}, order};
    dot.scale = {1, 1, 1};
    dot.sprite->size = cellSize;
    dot.sprite->tint = mainColor;
    SetRectSize(dot, cellSize);
    bool current = i == currentPage;
    if (transition == Transition::Scale) {
      float s = current ? activeScale : unactiveScale;
      dot.scale = {s, s, s};
    } else if (transition == Transition::Color) {
      dot.sprite->tint = current ? activeColor : unactiveColor;
    }
  }
  // In the Move transition the highlight is an offset that SetActive adds, so choosing the dot is
  // left to it.
  if (transition != Transition::Move) activeDot = Dot(currentPage);
  // Comes last because it reads the rectangles set in the loop above.
  row.Arrange();
}

// ---- Paged view ----

void iPagination::Start() { EnsureSetUp(); }

// Matches SetTarget(this) in ChangePage; the scroll tween's completion callback uses this object.
void iPagination::OnDestroy() { ctx_.tweens.Kill(this); }

// The content must be assigned before the first call: the flag is set at once, so set-up is not
// repeated, and the pages are counted here just once.
void iPagination::EnsureSetUp() {
  if (setUp_) return;
  setUp_ = true;
  engine::Node& view = GetNode();
  _scrollRect = view.GetBehaviour<ScrollRect>();
  if (!_scrollRect) _scrollRect = &view.AddBehaviour<ScrollRect>(ctx_);
  _rect = RectSize(view);
  _contentRectTransform = _scrollRect->content;
  if (!_contentRectTransform) {
    ctx_.log.Warning("Paged view without content");
    return;
  }
  _horizontalLayoutGroup = &LayoutOf(*_contentRectTransform);
  _horizontalLayoutGroup->axis = LayoutAxis::Row;
  _scrollRect->vertical = false;
  _scrollRect->horizontal = true;
  // The page tween brings the view to rest; a glide after the release would work against it.
  _scrollRect->inertia = false;
  _horizontalLayoutGroup->childControlWidth = _horizontalLayoutGroup->childControlHeight = true;
  _horizontalLayoutGroup->childForceExpandWidth = _horizontalLayoutGroup->childForceExpandHeight = true;
  _numberPage = static_cast<int>(_contentRectTransform->Children().size());
  if (indicator && indicator->transition == iPageIndicator::Transition::Move) indicator->SetActive(indicator->currentPage);
  UpdateContentProperties();
  m_canSwipe = true;
}

void iPagination::UpdateContentProperties() {
  if (!_horizontalLayoutGroup || !_contentRectTransform) return;
  const float n = static_cast<float>(_numberPage);
  const float w = _rect.x;
  _horizontalLayoutGroup->padding = padding;
  _horizontalLayoutGroup->spacing = spacing;
  // Leaves each page exactly as wide as the view: three pages of 300 with spacing 20 and no
  // padding give 940, and Arrange divides (940 - 40) / 3 = 300.
  const float width = w * n + padding.left + padding.right + spacing * (n - 1);
  SetRectSize(*_contentRectTransform, {width, _rect.y});
  // The correction divides by n - 2; it is left out where that is not positive.
  spacingPercent = (_numberPage > 2 && width > 0) ? spacing * (n - 1) / n / width / (n - 2) : 0;
  _horizontalLayoutGroup->Arrange();
  if (_scrollRect) _scrollRect->SetOffset(_scrollRect->Offset());  // places the resized content
  ctx_.log.Info("Size " + FormatArgText(width) + " " + std::to_string(_numberPage) + " " + FormatArgText(spacingPercent));
}

float iPagination::PagePosition(int k) const {
  if (_numberPage < 2) return 0;  // a single page has nowhere to scroll
  // Without spacing the correction is 0, and page 2 of 5, counted from 0, lies at 2 / 4 = 0.5.
  return static_cast<float>(k) / static_cast<float>(_numberPage - 1) - spacingPercent * static_cast<float>(k);
}

void iPagination::OnEnable() {
  if (_scrollRect) m_canSwipe = true;
}

void iPagination::OnDisable() {
  // A page change cannot run on while hidden: it ends on its page at once.
  if (scrollTween_ && scrollTween_->IsActive()) scrollTween_->Kill(true);
  // Must follow the kill, because finishing the turn runs PageChangeFinished, which sets
  // m_canSwipe to true.
  m_canSwipe = false;
  m_bSwipePressed = false;
}

void iPagination::TakePageKeys() {
  engine::Input& in = ctx_.input;
  // Looks without taking, so a key stays available to others when the pages turn out to be
  // covered.
  if (!in.KeyWaiting(engine::Key::PageUp) && !in.KeyWaiting(engine::Key::PageDown)) return;
  const engine::Vec3 centre = GetNode().WorldPosition();
  if (!engine::HitLandsIn(ctx_, GetNode(), {centre.x, centre.y})) return;  // a popup over the pages keeps the keys
  if (in.TakeKey(engine::Key::PageDown))
    NextPage();
  else if (in.TakeKey(engine::Key::PageUp))
    PrevPage();
}

void iPagination::Update(float /*dt*/) {
  if (!m_canSwipe) return;
  TakePageKeys();
  if (!m_canSwipe) return;  // a page key started a turn
  const engine::Input& in = ctx_.input;
  if (m_bSwipePressed) {
    CheckSwipe();
  } else if (in.wentDown) {
    m_vStarSwipePos = {in.screenPosition.x, in.screenPosition.y, 0};
    m_bSwipePressed = true;
    CheckSwipe();
  }
  // A release without a swipe scrolls back to the current page. If CheckSwipe turned the page in
  // this same frame, _currentPage is already the new one and the tween just starts again towards
  // it.
  if (in.wentUp) {
    m_bSwipePressed = false;
    ChangePage(0, 0, true);
  }
}

void iPagination::CheckSwipe() {
  const engine::Input& in = ctx_.input;
  m_vEndSwipePos = {in.screenPosition.x, in.screenPosition.y, 0};
  m_vSwipeDirection = m_vEndSwipePos - m_vStarSwipePos;
  const engine::Vec3 d = m_vSwipeDirection;
  const float squared = d.x * d.x + d.y * d.y + d.z * d.z;
  // With the defaults the first test asks for a move longer than 20, the root of 4 * 100, and the
  // second for more than 4 * 50 = 200 sideways. A mostly vertical drag therefore turns no page.
  if (squared > SwipeDistance * 100 && std::fabs(d.x) > SwipeDistance * static_cast<float>(swipePositionX)) {
    m_bSwipePressed = false;
    if (d.x > 0)
      PrevPage();
    else
      NextPage();
  }
}

void iPagination::GoPage(int page) { ChangePage(0, page, false); }
void iPagination::NextPage() { ChangePage(1, 0, true); }
void iPagination::PrevPage() { ChangePage(-1, 0, true); }

// With swipe set, the target is relative to the current page and the turn is animated; otherwise
// page is absolute and the view jumps there.
void iPagination::ChangePage(int direction, int page, bool swipe) {
  EnsureSetUp();
  m_canSwipe = false;
  // Stops the scroll view from following the pointer or springing back while the tween writes the
  // offset.
  if (_scrollRect) _scrollRect->horizontal = false;
  _lastPage = _currentPage;
  int target = swipe ? _currentPage + direction : page;
  target = std::max(target, 0);
  // On the last of three pages NextPage asks for 3 and gets 2, so the view returns to that page
  // and the listeners are still told. With no pages the target is 0.
  target = std::min(target, std::max(_numberPage - 1, 0));
  _currentPage = target;
  if (indicator) indicator->SetActive(_currentPage);
  const float position = PagePosition(_currentPage);
  ctx_.log.Info("Scrooll too " + FormatArgText(position) + " " + FormatArgText(spacingPercent));

  // Two tweens must not write the scroll position together, or the interrupted turn would keep
  // pulling towards its old page.
  if (scrollTween_ && scrollTween_->IsActive()) scrollTween_->Kill();
  const float seconds = swipe ? TransitionTime : 0;
  if (!_scrollRect || seconds <= 0) {
    if (_scrollRect) _scrollRect->horizontalNormalizedPosition(position);
    PageChangeFinished();
    return;
  }
  ScrollRect* scroll = _scrollRect;
  scrollTween_ = ctx_.tweens
                     .To<float>([scroll] { return scroll->horizontalNormalizedPosition(); },
                                [scroll](float p) { scroll->horizontalNormalizedPosition(p); }, position, seconds)
                     .OnComplete([this] { PageChangeFinished(); })
                     .SetTarget(this)
                     .Shared();
}

void iPagination::PageChangeFinished() {
  m_canSwipe = true;
  if (_scrollRect) {
    _scrollRect->horizontal = true;
    // The pointer may still be down after a swipe. Without this the view would go on following the
    // old press and jump away from the new page.
    _scrollRect->StopDrag();
  }
  m_bSwipePressed = false;
  ctx_.log.Info("Scroll rect complete....");
  // Iterates over a copy, since a listener may add or remove listeners. The input state is
  // restored before this point, so a listener can start another page change.
  auto listeners = PageChanged;
  for (auto& fn : listeners)
    if (fn) fn();
}

}  // namespace Corvane
