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
constexpr float kRingGap = 14;       // between the button's edge and the ring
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

// The top hit at the scroller's centre lies inside it: no popup or header covers it.
bool Uncovered(Context& ctx, Node& scroller) {
  Node* hit = ctx.scene.HitTest(Centre(scroller), Layer::Canvas);
  for (Node* n = hit; n; n = n->Parent())
    if (n == &scroller) return true;
  return false;
}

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

// The button focus lands on when none has it: in the view that last had focus, the one
// nearest to where focus was (a turned page keeps its place); else the view's first.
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
  return best ? best : buttons.front();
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

constexpr int kCircleSegments = 40;
constexpr float kTurn = 6.2831853f;

Node& AddRingPart(Node& ring, const std::string& name, Color colour, int order) {
  Node& part = ring.AddChild(name);
  part.sprite = Sprite{shapes::kRounded, colour, {1, 1}, order};
  return part;
}

// The ring: a "Frame" of four bars for square buttons and a "Circle" of short bars for
// round ones, each bar a bright line over a wider dark halo.
Node& MakeRing(Node& canvas) {
  Node& ring = canvas.AddChild("KeyboardFocusRing");
  const Color halo{0.04f, 0.05f, 0.10f, 0.55f};
  const Color line{1.0f, 0.86f, 0.30f, 1.0f};
  Node& frame = ring.AddChild("Frame");
  Node& circle = ring.AddChild("Circle");
  for (int layer = 0; layer < 2; ++layer) {
    const Color colour = layer == 0 ? halo : line;
    const std::string suffix = layer == 0 ? "Halo" : "";
    for (const char* side : {"Top", "Bottom", "Left", "Right"})
      AddRingPart(frame, side + suffix, colour, kRingOrder + layer);
    for (int i = 0; i < kCircleSegments; ++i)
      AddRingPart(circle, std::to_string(i) + suffix, colour, kRingOrder + layer);
  }
  ring.SetActive(false);
  return ring;
}

float Thickness(const Node& part) { return part.name.find("Halo") != std::string::npos ? kRingHalo : kRingLine; }

void PlaceFrame(Node& frame, float w, float h) {
  for (const auto& part : frame.Children()) {
    const float thick = Thickness(*part);
    const char first = part->name[0];
    const bool across = first == 'T' || first == 'B';
    const float sign = first == 'T' || first == 'R' ? 1.0f : -1.0f;
    part->position = across ? Vec3{0, sign * h / 2, 0} : Vec3{sign * w / 2, 0, 0};
    part->sprite->size = across ? Vec2{w + thick, thick} : Vec2{thick, h + thick};
  }
}

void PlaceCircle(Node& circle, float radius) {
  const float length = kTurn * radius / kCircleSegments * 1.08f;  // a little overlap closes the seams
  for (const auto& part : circle.Children()) {
    const int i = std::stoi(part->name);
    const float angle = kTurn * static_cast<float>(i) / kCircleSegments;
    part->position = {radius * std::cos(angle), radius * std::sin(angle), 0};
    part->rotation = {0, 0, angle * 360 / kTurn + 90};
    part->sprite->size = {length, Thickness(*part)};
  }
}

// Round buttons get the circle, the others the frame.
void PlaceRing(Node& ring, Node& button) {
  Vec2 centre = Centre(button);
  Vec2 half = HalfSize(button);
  ring.position = {centre.x, centre.y, 0};
  const bool round = button.sprite && (button.sprite->shape == shapes::kDisc || button.sprite->shape == shapes::kRing);
  Node& frame = *ring.Find("Frame");
  Node& circle = *ring.Find("Circle");
  frame.SetActive(!round);
  circle.SetActive(round);
  if (round)
    PlaceCircle(circle, std::max(half.x, half.y) + kRingGap);
  else
    PlaceFrame(frame, 2 * (half.x + kRingGap), 2 * (half.y + kRingGap));
}

void ShowRing(Context& ctx, KeyboardFocus& focus) {
  Node& canvas = ctx.scene.Canvas();
  if (focus.ring && !IsChildOf(canvas, focus.ring)) focus.ring = nullptr;
  if (!focus.focused) {
    if (focus.ring) focus.ring->SetActive(false);
    return;
  }
  if (!focus.ring) focus.ring = &MakeRing(canvas);
  focus.ring->SetActive(true);
  PlaceRing(*focus.ring, *focus.focused);
}

// Drops the focus when its button is gone, hidden, covered or no longer pressable;
// otherwise notes where it is, for the next arrow after it goes.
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
  if (!alive) {
    focus.focused = nullptr;
    return;
  }
  focus.lastScope = ScopeOf(canvas, button);
  focus.lastCentre = Centre(button);
}

}  // namespace

std::vector<Node*> FocusableButtons(Context& ctx) {
  Walk walk{ctx, {}, {}};
  walk.Visit(ctx.scene.Canvas(), nullptr);
  SortInReadingOrder(walk.found);
  return walk.found;
}

Node* NextFocus(const std::vector<Node*>& buttons, const Node& from, Key arrow) {
  const Vec2 dir = DirectionOf(arrow);
  const Vec2 at = Centre(from);
  Node* best = nullptr;
  float bestScore = 0;
  for (Node* b : buttons) {
    if (b == &from) continue;
    Vec2 d = Centre(*b) - at;
    float ahead = d.x * dir.x + d.y * dir.y;
    float aside = std::fabs(d.x * dir.y - d.y * dir.x);
    if (ahead < kMinStep || aside > 2 * ahead) continue;  // behind, or far off to the side
    float score = ahead + kSideWeight * aside;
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
      in.TakeKey(key);
      MoveFocus(ctx, focus, key);
    } else if ((key == Key::Enter || key == Key::Space) && focus.focused) {
      in.TakeKey(key);
      Click(*focus.focused);
      CheckFocus(ctx, focus);  // the click may have hidden, covered or destroyed it
    } else {
      ++i;
    }
  }
  ShowRing(ctx, focus);
}

}  // namespace engine
