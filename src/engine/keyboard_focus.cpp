#include "engine/keyboard_focus.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "engine/context.h"
#include "engine/shapes.h"
#include "engine/ui.h"

namespace engine {

namespace {

constexpr float kRowTolerance = 40;  // canvas units: centres this close in height share a row
constexpr float kMinStep = 8;        // a button must lie this far ahead to count as "in that direction"
constexpr float kSideWeight = 2;     // how much being off to the side costs against being ahead
constexpr float kRingGap = 16;       // between the button's edge and the ring
constexpr float kRingLine = 10;
constexpr float kRingHalo = 22;      // the dark band under the bright line, for contrast on any colour
constexpr int kRingOrder = 30000;    // above every view and popup

// The button node of a hit: the nearest node on its path to the root with a Button.
Node* ButtonAt(Node* hit) {
  for (Node* n = hit; n; n = n->Parent())
    if (n->button) return n;
  return nullptr;
}

Vec2 Centre(const Node& node) {
  Vec2 offset = node.collider && !node.sprite ? node.collider->offset : Vec2{};
  Vec3 p = node.WorldMatrix().TransformPoint({offset.x, offset.y, 0});
  return {p.x, p.y};
}

// Half the width and height of the button's picture (else its collider) on the canvas.
Vec2 HalfSize(const Node& node) {
  Vec2 size = node.sprite ? node.sprite->size : node.collider ? node.collider->size : Vec2{};
  Mat4 world = node.WorldMatrix();
  Vec3 x = world.TransformVector({size.x / 2, 0, 0});
  Vec3 y = world.TransformVector({0, size.y / 2, 0});
  return {std::sqrt(x.x * x.x + x.y * x.y), std::sqrt(y.x * y.x + y.y * y.y)};
}

bool OnScreen(Context& ctx, Vec2 p) {
  Vec2 half = ctx.canvas.Extent(ctx.screen) * 0.5f;
  return std::fabs(p.x) <= half.x && std::fabs(p.y) <= half.y;
}

// No popup or header covers the scroller's centre.
bool Uncovered(Context& ctx, Node& scroller) { return HitLandsIn(ctx, scroller, Centre(scroller)); }

struct Walk {
  Context& ctx;
  std::vector<Node*> found;
  std::map<Node*, bool> scrollerOpen;

  void Visit(Node& n, FocusScroller* scroller) {
    if (!n.ActiveSelf() || n.IsDestroyed() || n.scale.x == 0 || n.scale.y == 0) return;
    for (const auto& b : n.Behaviours())
      if (auto* s = dynamic_cast<FocusScroller*>(b.get()); s && s->IsActiveAndEnabled()) scroller = s;
    if (n.button && IsInteractable(n) && n.HasArea() && n.GroupAlpha() > 0.01f && Takes(n, scroller))
      found.push_back(&n);
    for (const auto& c : n.Children()) Visit(*c, scroller);
  }

  bool Takes(Node& n, FocusScroller* scroller) {
    if (scroller) {
      Node& view = scroller->GetNode();
      auto it = scrollerOpen.find(&view);
      if (it == scrollerOpen.end()) it = scrollerOpen.emplace(&view, Uncovered(ctx, view)).first;
      return it->second;
    }
    Vec2 centre = Centre(n);
    return OnScreen(ctx, centre) && ButtonAt(ctx.scene.HitTest(centre, Layer::Canvas)) == &n;
  }
};

void SortInReadingOrder(std::vector<Node*>& buttons) {
  std::vector<std::pair<Vec2, Node*>> placed;
  for (Node* b : buttons) placed.emplace_back(Centre(*b), b);
  std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first.y > b.first.y; });
  // Rows: a run of centres within kRowTolerance below the run's first; each row left to right.
  for (size_t start = 0; start < placed.size();) {
    size_t end = start + 1;
    while (end < placed.size() && placed[start].first.y - placed[end].first.y <= kRowTolerance) ++end;
    std::stable_sort(placed.begin() + static_cast<long>(start), placed.begin() + static_cast<long>(end),
                     [](const auto& a, const auto& b) { return a.first.x < b.first.x; });
    start = end;
  }
  for (size_t i = 0; i < placed.size(); ++i) buttons[i] = placed[i].second;
}

bool Contains(Node& root, const Node* wanted) {
  bool found = false;
  ForEachNode(root, [&](Node& n) { found = found || &n == wanted; });
  return found;
}

bool IsChildOf(const Node& parent, const Node* child) {
  for (const auto& c : parent.Children())
    if (c.get() == child) return true;
  return false;
}

// The canvas child a button belongs to: its view or popup.
Node* ScopeOf(Node& canvas, Node& node) {
  Node* n = &node;
  while (n->Parent() && n->Parent() != &canvas) n = n->Parent();
  return n->Parent() == &canvas ? n : nullptr;
}

bool IsArrow(Key key) { return key == Key::Left || key == Key::Right || key == Key::Up || key == Key::Down; }

Vec2 DirectionOf(Key arrow) {
  switch (arrow) {
    case Key::Left: return {-1, 0};
    case Key::Right: return {1, 0};
    case Key::Up: return {0, 1};
    default: return {0, -1};
  }
}

FocusScroller* ScrollerAbove(Node& node) {
  FocusScroller* found = nullptr;
  for (Node* n = node.Parent(); n && !found; n = n->Parent())
    for (const auto& b : n->Behaviours())
      if (auto* s = dynamic_cast<FocusScroller*>(b.get()); s && s->IsActiveAndEnabled()) found = s;
  return found;
}

// The main button of what is on top: the first primary one among those that can take
// focus (a covered view's main button cannot), or nullptr.
Node* PrimaryAmong(const std::vector<Node*>& buttons) {
  for (Node* b : buttons)
    if (b->button && b->button->primary) return b;
  return nullptr;
}

// The button focus lands on when none has it: in the view that last had focus, the one
// nearest to where focus was (a turned page keeps its place); else the main button of
// the view or popup on top; else the first button.
Node* FirstFocus(Context& ctx, KeyboardFocus& focus, const std::vector<Node*>& buttons) {
  Node& canvas = ctx.scene.Canvas();
  Node* best = nullptr;
  float bestDistance = 0;
  if (focus.lastScope && IsChildOf(canvas, focus.lastScope)) {
    for (Node* b : buttons) {
      if (ScopeOf(canvas, *b) != focus.lastScope) continue;
      Vec2 d = Centre(*b) - focus.lastCentre;
      float distance = d.x * d.x + d.y * d.y;
      if (!best || distance < bestDistance) best = b, bestDistance = distance;
    }
  }
  if (best) return best;
  Node* primary = PrimaryAmong(buttons);
  return primary ? primary : buttons.front();
}

void MoveFocus(Context& ctx, KeyboardFocus& focus, Key arrow) {
  std::vector<Node*> buttons = FocusableButtons(ctx);
  if (buttons.empty()) return;
  bool held = std::find(buttons.begin(), buttons.end(), focus.focused) != buttons.end();
  if (!held) {
    focus.focused = FirstFocus(ctx, focus, buttons);
  } else if (Node* next = NextFocus(buttons, *focus.focused, arrow)) {
    focus.focused = next;
  }
  if (FocusScroller* scroller = ScrollerAbove(*focus.focused)) scroller->Reveal(*focus.focused);
}

constexpr int kLineDots = 256;  // discs per layer for the four rounded corners together
constexpr int kHaloDots = 128;
constexpr float kQuarterTurn = 1.5707963f;
constexpr float kRoundedCorner = 0.22f;  // the rounded picture's corner radius, a share of its shorter side

// The ring is a rounded rectangle outline, drawn twice: a bright "Line" over a wider
// dark "Halo" for contrast on any colour. Its sides are four bars; its corners are rows
// of overlapping discs (upright pictures stay crisp where turned bars would not). A
// round button's ring is all corners: a circle.
Node& MakeRing(Node& canvas) {
  Node& ring = canvas.AddChild("KeyboardFocusRing");
  const Color halo{0.04f, 0.05f, 0.10f, 0.5f};
  const Color line{1, 1, 1, 1};
  for (int layer = 0; layer < 2; ++layer) {
    Node& group = ring.AddChild(layer == 0 ? "Halo" : "Line");
    const Color colour = layer == 0 ? halo : line;
    for (int side = 0; side < 4; ++side)
      group.AddChild("Side" + std::to_string(side)).sprite = Sprite{shapes::kSquare, colour, {1, 1}, kRingOrder + layer};
    for (int i = 0; i < (layer == 0 ? kHaloDots : kLineDots); ++i)
      group.AddChild("Dot" + std::to_string(i)).sprite = Sprite{shapes::kDisc, colour, {1, 1}, kRingOrder + layer};
  }
  ring.SetActive(false);
  return ring;
}

// Lays out one layer along the outline with half extents (hw, hh) and corner radius r,
// `thick` wide.
void PlaceOutline(Node& group, float hw, float hh, float r, float thick) {
  const auto& parts = group.Children();
  const float corner = r < 1 ? 0 : r;
  for (int side = 0; side < 4; ++side) {
    Node& bar = *parts[static_cast<size_t>(side)];
    const bool across = side % 2 == 0;  // top and bottom run across, left and right up
    const float sign = side < 2 ? 1.0f : -1.0f;
    const float length = 2 * ((across ? hw : hh) - corner) + (corner > 0 ? 0 : thick);
    bar.SetActive(length > 0.5f);
    bar.position = across ? Vec3{0, sign * hh, 0} : Vec3{sign * hw, 0, 0};
    bar.sprite->size = across ? Vec2{length, thick} : Vec2{thick, length};
  }
  // Discs half their width apart or closer, as many as the pool holds.
  const int pool = static_cast<int>(parts.size()) - 4;
  const float arc = kQuarterTurn * corner;
  const int perCorner = corner > 0 ? std::clamp(static_cast<int>(std::ceil(arc / (thick / 2))) + 1, 2, pool / 4) : 0;
  for (int i = 0; i < pool; ++i) {
    Node& dot = *parts[static_cast<size_t>(4 + i)];
    const int c = i / std::max(perCorner, 1), k = i % std::max(perCorner, 1);
    dot.SetActive(c < 4 && perCorner > 0);
    if (!dot.ActiveSelf()) continue;
    // Corners counter-clockwise from the top right, each a quarter turn.
    const float cx = (c == 0 || c == 3 ? 1.0f : -1.0f) * (hw - corner);
    const float cy = (c < 2 ? 1.0f : -1.0f) * (hh - corner);
    const float angle = kQuarterTurn * (static_cast<float>(c) + static_cast<float>(k) / static_cast<float>(perCorner - 1));
    dot.position = {cx + corner * std::cos(angle), cy + corner * std::sin(angle), 0};
    dot.sprite->size = {thick, thick};
  }
}

void PlaceRing(KeyboardFocus& focus, Node& button) {
  Node& ring = *focus.ring;
  Vec2 centre = Centre(button);
  Vec2 half = HalfSize(button);
  ring.position = {centre.x, centre.y, 0};
  const bool round = button.sprite && (button.sprite->shape == shapes::kDisc || button.sprite->shape == shapes::kRing);
  const bool rounded = button.sprite && button.sprite->shape == shapes::kRounded;
  const float hw = half.x + kRingGap, hh = half.y + kRingGap;
  float radius = 0;
  if (round) radius = std::min(hw, hh);
  else if (rounded) radius = std::min(kRoundedCorner * 2 * std::min(half.x, half.y) + kRingGap, std::min(hw, hh));
  // The outline's few hundred parts are laid out again only when its shape changes; a
  // button that merely moves (a view sliding in) moves the ring as a whole.
  if (focus.ringOutline.x == hw && focus.ringOutline.y == hh && focus.ringRadius == radius) return;
  focus.ringOutline = {hw, hh};
  focus.ringRadius = radius;
  PlaceOutline(*ring.Find("Halo"), hw, hh, radius, kRingHalo);
  PlaceOutline(*ring.Find("Line"), hw, hh, radius, kRingLine);
}

// Puts the ring around the focused button (or hides it) and notes where that button
// is, for the next arrow after it goes.
void ShowRing(Context& ctx, KeyboardFocus& focus) {
  Node& canvas = ctx.scene.Canvas();
  if (focus.ring && !IsChildOf(canvas, focus.ring)) focus.ring = nullptr;
  if (!focus.focused) {
    if (focus.ring) focus.ring->SetActive(false);
    return;
  }
  focus.lastScope = ScopeOf(canvas, *focus.focused);
  focus.lastCentre = Centre(*focus.focused);
  if (!focus.ring) {
    focus.ring = &MakeRing(canvas);
    focus.ringRadius = -1;  // not laid out yet
  }
  focus.ring->SetActive(true);
  PlaceRing(focus, *focus.focused);
}

// Drops the focus when its button is gone, hidden, covered or no longer pressable.
void CheckFocus(Context& ctx, KeyboardFocus& focus) {
  if (!focus.focused) return;
  Node& canvas = ctx.scene.Canvas();
  if (!Contains(canvas, focus.focused)) {
    focus.focused = nullptr;
    return;
  }
  Walk walk{ctx, {}, {}};
  Node& button = *focus.focused;
  bool alive = button.ActiveInHierarchy() && !button.IsDestroyed() && button.button && IsInteractable(button) &&
               button.HasArea() && button.GroupAlpha() > 0.01f && walk.Takes(button, ScrollerAbove(button));
  if (!alive) focus.focused = nullptr;
}

}  // namespace

bool HitLandsIn(Context& ctx, const Node& node, Vec2 point) {
  for (const Node* n = ctx.scene.HitTest(point, Layer::Canvas); n; n = n->Parent())
    if (n == &node) return true;
  return false;
}

std::vector<Node*> FocusableButtons(Context& ctx) {
  Walk walk{ctx, {}, {}};
  walk.Visit(ctx.scene.Canvas(), nullptr);
  SortInReadingOrder(walk.found);
  return walk.found;
}

Node* NextFocus(const std::vector<Node*>& buttons, const Node& from, Key arrow) {
  const Vec2 dir = DirectionOf(arrow);
  const Vec2 at = Centre(from);
  // A button counts as lying that way when its centre is past this one's edge: from a
  // row as wide as the screen, nothing lies to the right.
  const Vec2 half = HalfSize(from);
  const float reach = std::fabs(dir.x) * half.x + std::fabs(dir.y) * half.y;
  Node* best = nullptr;
  float bestScore = 0;
  for (Node* b : buttons) {
    if (b == &from) continue;
    Vec2 d = Centre(*b) - at;
    float ahead = d.x * dir.x + d.y * dir.y;
    float aside = std::fabs(d.x * dir.y - d.y * dir.x);
    if (ahead < std::max(reach, kMinStep) || aside > 2 * ahead) continue;  // not past the edge, or far aside
    // Sideways, what counts is the gap between the two buttons' sides: a wide button
    // straight below (its span overlapping this one's) is not aside at all.
    const Vec2 otherHalf = HalfSize(*b);
    const float spans = std::fabs(dir.y) * (half.x + otherHalf.x) + std::fabs(dir.x) * (half.y + otherHalf.y);
    const float gap = std::max(0.0f, aside - spans);
    // Distance with the sideways gap counted double: the nearer of two buttons ahead
    // wins unless it lies much further aside.
    float score = ahead * ahead + kSideWeight * kSideWeight * gap * gap;
    if (!best || score < bestScore) best = b, bestScore = score;
  }
  if (best) return best;
  auto it = std::find(buttons.begin(), buttons.end(), &from);
  if (it == buttons.end()) return nullptr;
  const bool forward = arrow == Key::Right || arrow == Key::Down;
  if (forward) return it + 1 != buttons.end() ? *(it + 1) : nullptr;
  return it != buttons.begin() ? *(it - 1) : nullptr;
}

void DispatchKeys(Context& ctx) {
  KeyboardFocus& focus = ctx.Get<KeyboardFocus>();
  Input& in = ctx.input;
  if (in.wentDown) {
    // The pointer is back in charge: no ring, and the next arrow starts afresh.
    focus.focused = nullptr;
    focus.lastScope = nullptr;
  }
  CheckFocus(ctx, focus);
  for (int i = 0; i < in.keyCount;) {
    const Key key = in.keys[i].key;
    if (IsArrow(key)) {
      in.TakeKeyAt(i);
      MoveFocus(ctx, focus, key);
    } else if ((key == Key::Enter || key == Key::Space) && focus.focused) {
      in.TakeKeyAt(i);
      Click(*focus.focused);
      CheckFocus(ctx, focus);  // the click may have hidden, covered or destroyed it
    } else if (key == Key::Enter || key == Key::Space) {
      // No ring: the key presses the main button of what is on top, if it names one.
      Node* primary = PrimaryAmong(FocusableButtons(ctx));
      if (!primary) {
        ++i;
        continue;
      }
      in.TakeKeyAt(i);
      Click(*primary);
    } else {
      ++i;
    }
  }
  ShowRing(ctx, focus);
}

}  // namespace engine
