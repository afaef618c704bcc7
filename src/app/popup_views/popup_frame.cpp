/*
 * Builds the node trees that the popups are made of and keeps their layout when a panel changes
 * height. BuildPopupFrame comes first: it fills a PopupFrame, whose panel and popup pointers the
 * badge and close button functions then use. Parts are found again by node name, so names such as
 * "Badge", "Close", "Label" and "Glyph" must stay the same where they are created and where they
 * are looked up. Positions are measured from the panel's centre. Sorting orders start out local to
 * one popup, and ShiftSortingOrders later moves the whole tree to its place in the stack.
 */
#include "app/popup_views/popup_frame.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/behaviour.h"
#include "engine/context.h"
#include "engine/navigator.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/shapes.h"
#include "engine/ui.h"
#include "shell/entrances.h"

namespace app::popup_views {

namespace {

using engine::Color;
using engine::Node;
using engine::Sprite;
using engine::Text;
using engine::Vec2;

// Big enough to cover any window shape the canvas is fitted to.
constexpr float kBackdropSide = 6000;
// Diameter of the coloured disc, without its rim.
constexpr float kBadgeSize = 210;
constexpr float kCloseSize = 96;
// Distance of the cross's centre from the top and right edges. On a panel of 880 by 640 it sits at
// (370, 250).
constexpr float kCloseInset = 70;

// Keeps a pill button's caption and glyph readable on the button's disabled colour.
class InkFollowsState : public engine::Behaviour {
 public:
  InkFollowsState(Color ink, Color locked) : ink_(ink), locked_(locked) {}
  void Update(float) override {
    Node& button = GetNode();
    // Asked again at each update, so a button that is locked or unlocked needs no call to change
    // its ink. A button without an icon has no "Glyph" child, which the loop skips.
    Color wanted = engine::IsInteractable(button) ? ink_ : locked_;
    for (const char* part : {"Label", "Glyph"})
      if (Node* n = button.Find(part); n && n->text) n->text->color = wanted;
  }

 private:
  Color ink_;
  Color locked_;
};

// Scales the three colour channels and sets alpha to 1, so the result is opaque.
Color Darker(unsigned rgb, float factor) {
  Color c = Color::FromHex(rgb);
  return {c.r * factor, c.g * factor, c.b * factor, 1};
}

void SetSprite(Node& node, const char* shape, Color tint, Vec2 size, int order) {
  node.sprite = Sprite{shape, tint, size, order};
}

// The rounded picture's corner radius is this share of its shorter side.
constexpr float kRoundedShare = 0.22f;
constexpr float kPanelRadius = 56;

// Lays out a box of `size` with corners of `radius`: a rounded band at the top and at
// the bottom (each as high as a rounded picture with that radius) and a square between
// them that covers the bands' inner corners. The rounded picture alone would round a
// large panel by a share of its side, far too much.
void LayoutRoundedBox(Node& box, Vec2 size, float radius) {
  // With radius 56 the band is 56 / 0.22, about 254.5 high, and 22% of that gives the 56 back.
  // This counts on the box being at least as wide as the band is high. The cap at half the height
  // keeps the bands from overlapping on a low box, at the price of smaller corners: at height 400
  // the band is 200 and the radius 44.
  float band = std::min(radius / kRoundedShare, size.y / 2);
  if (Node* top = box.Find("Top")) {
    top->position = {0, size.y / 2 - band / 2, 0};
    top->sprite->size = {size.x, band};
  }
  if (Node* bottom = box.Find("Bottom")) {
    bottom->position = {0, -size.y / 2 + band / 2, 0};
    bottom->sprite->size = {size.x, band};
  }
  // The square spans the full width and leaves out one radius at the top and bottom, so the outer
  // corners stay round. At height 640 and radius 56 it is 528 high, which also fills the gap of
  // about 131 between the bands.
  if (Node* middle = box.Find("Middle")) middle->sprite->size = {size.x, std::max(0.0f, size.y - 2 * radius)};
}

// An opaque rounded box (parts drawn over each other must not show through).
Node& AddRoundedBox(Node& parent, const std::string& name, Vec2 size, float radius, Color colour, int order) {
  Node& box = parent.AddChild(name);
  // The sprites get an empty size for now, but they must exist before LayoutRoundedBox, which
  // writes their sizes without checking for a sprite.
  for (const char* part : {"Top", "Bottom"}) SetSprite(box.AddChild(part), engine::shapes::kRounded, colour, {}, order);
  SetSprite(box.AddChild("Middle"), engine::shapes::kSquare, colour, {}, order);
  LayoutRoundedBox(box, size, radius);
  return box;
}

Color Mix(unsigned a, unsigned b, float t) { return engine::Lerp(Color::FromHex(a), Color::FromHex(b), t); }

}  // namespace

// The root holds the backdrop and the content side by side, so that scaling the content leaves the
// backdrop alone. Everything that belongs to the panel goes below the content.
PopupFrame BuildPopupFrame(engine::Context& ctx, Node& layer, const std::string& name, Vec2 size, unsigned accent) {
  PopupFrame frame;
  frame.size = size;
  Node& root = layer.AddChild(name);
  frame.root = &root;

  // The backdrop dims the game and, with its collider, takes every press meant for
  // what lies below while the popup is up.
  Node& backdrop = root.AddChild("Backdrop");
  SetSprite(backdrop, engine::shapes::kSquare, Color::FromHex(0x02040F, 0.74f), {kBackdropSide, kBackdropSide}, kBackdrop);
  backdrop.collider = engine::Collider{{kBackdropSide, kBackdropSide}, {}};

  Node& content = root.AddChild("Content");
  frame.content = &content;
  Node& panel = content.AddChild("Panel");
  frame.panel = &panel;

  Node& shadow = panel.AddChild("Shadow");
  shadow.position = {0, -26, 0};
  // The sprite is 45 larger than the panel on each side and moved down by 26, so it reaches 19
  // past the top edge and 71 past the bottom.
  SetSprite(shadow, engine::shapes::kShadow, Color::FromHex(0x000000, 0.65f), {size.x + 90, size.y + 90}, kPanelShadow);
  // The edge shows as a border 4 wide around the face. Its radius is larger by the same 4, which
  // keeps the two curves parallel at the corners.
  AddRoundedBox(panel, "Edge", {size.x + 8, size.y + 8}, kPanelRadius + 4, Mix(colour::kPanel, accent, 0.55f),
                kPanelEdge);
  AddRoundedBox(panel, "Face", size, kPanelRadius, Color::FromHex(colour::kPanel), kPanelFace);
  Node& glow = panel.AddChild("Glow");
  glow.position = {0, size.y / 2 - 60, 0};
  SetSprite(glow, engine::shapes::kGlow, Color::FromHex(accent, 0.22f), {size.x * 1.1f, 520}, kPanelGlow);

  // Added once the backdrop and the content are in the tree. The root is hidden last, so the
  // finished popup starts out closed.
  frame.popup = &Corvane::AddAnimatedPopup(ctx, root, 0.28f);
  root.SetActive(false);
  return frame;
}

// Repeats the offsets used by BuildPopupFrame, AddBadge and AddCloseButton, so a change there must
// be made here too. Parts that were not added are skipped. Labels and pill buttons are not moved;
// the caller places them. The panel stays centred, so extra height goes half up and half down.
void ResizePanel(PopupFrame& frame, float height) {
  Vec2 size{frame.size.x, height};
  // Stored so that a badge or close button added later lands on the new edge.
  frame.size = size;
  Node& panel = *frame.panel;
  if (Node* n = panel.Find("Shadow")) n->sprite->size = {size.x + 90, size.y + 90};
  if (Node* n = panel.Find("Edge")) LayoutRoundedBox(*n, {size.x + 8, size.y + 8}, kPanelRadius + 4);
  if (Node* n = panel.Find("Face")) LayoutRoundedBox(*n, size, kPanelRadius);
  if (Node* n = panel.Find("Glow")) n->position = {0, size.y / 2 - 60, 0};
  if (Node* n = panel.Find("Badge")) n->position = {0, size.y / 2, 0};
  if (Node* n = panel.Find("Close")) n->position = {size.x / 2 - kCloseInset, size.y / 2 - kCloseInset, 0};
}

Node& AddBadge(PopupFrame& frame, const char* icon, unsigned accent) {
  Node& badge = frame.panel->AddChild("Badge");
  // Centred on the top edge, so half of the badge stands above the panel.
  badge.position = {0, frame.size.y / 2, 0};
  Node& halo = badge.AddChild("Halo");
  SetSprite(halo, engine::shapes::kGlow, Color::FromHex(accent, 0.5f), {kBadgeSize * 2.4f, kBadgeSize * 2.4f}, kBadgeGlow);
  Node& rim = badge.AddChild("Rim");
  // The rim is 14 wider than the disc all round and has the panel's colour, which sets the badge
  // off from what is behind it. Rim, disc and shine share one sorting order and are nested in that
  // sequence.
  SetSprite(rim, engine::shapes::kDisc, Color::FromHex(colour::kPanel), {kBadgeSize + 28, kBadgeSize + 28}, kBadgeDisc);
  Node& disc = rim.AddChild("Disc");
  SetSprite(disc, engine::shapes::kDisc, Color::FromHex(accent), {kBadgeSize, kBadgeSize}, kBadgeDisc);
  Node& shine = disc.AddChild("Shine");
  shine.position = {-30, 38, 0};
  SetSprite(shine, engine::shapes::kGlow, Color::FromHex(0xFFFFFF, 0.28f), {130, 100}, kBadgeDisc);
  Node& mark = badge.AddChild("Glyph");
  mark.text = Text{icon, 100, Color::FromHex(0xFFFFFF), engine::TextAlign::Center, false, true, kBadgeGlyph};
  return badge;
}

Node& AddLabel(Node& parent, const std::string& name, const std::string& text, float fontSize, unsigned rgb, float y,
               bool bold) {
  Node& label = parent.AddChild(name);
  label.position = {0, y, 0};
  label.text = Text{text, fontSize, Color::FromHex(rgb), engine::TextAlign::Center, bold, false, kTextOrder};
  return label;
}

// The accent colours a primary button only; a secondary one has fixed colours and ignores it. The
// font size follows the button's height, so a button 140 high gets 50.4.
Node& AddPillButton(engine::Context& ctx, Node& parent, const std::string& name, const std::string& label,
                    ButtonKind kind, unsigned accent, Vec2 size, float y, std::function<void()> onClick,
                    const char* icon) {
  bool primary = kind == ButtonKind::Primary;
  unsigned fill = primary ? accent : colour::kSecondaryFill;
  unsigned ink = primary ? colour::kOnAccent : colour::kSecondaryText;

  Node& button = parent.AddChild(name);
  button.position = {0, y, 0};
  SetSprite(button, engine::shapes::kRounded, Color::FromHex(fill), size, kButtonFace);
  button.collider = engine::Collider{size, {}};
  engine::Button part;
  part.normal = Color::FromHex(fill);
  part.pressed = Darker(fill, 0.8f);
  part.disabled = Color::FromHex(colour::kSecondaryFill, 0.85f);
  engine::Context* context = &ctx;
  Node* self = &button;
  // The listener holds plain pointers, so the context and the button must still exist when it
  // runs. The pulse starts before onClick, and an empty onClick leaves a button that just pulses.
  part.AddListener([context, self, onClick = std::move(onClick)](Node&) {
    PlayPressPulse(*context, *self);
    if (onClick) onClick();
  });
  button.button = std::move(part);

  float fontSize = size.y * 0.36f;
  Node& caption = button.AddChild("Label");
  caption.text = Text{label, fontSize, Color::FromHex(ink), engine::TextAlign::Center, true, false, kButtonLabel};
  if (icon) {
    // The glyph sits left of the caption and the pair is centred on the button; the
    // caption's width is estimated from the average width of bold capitals.
    float captionWidth = 0.72f * fontSize * static_cast<float>(label.size());
    float glyphWidth = fontSize;
    float gap = 0.45f * fontSize;
    // For "UPDATE NOW" at font size 50.4 the caption is taken as 362.9 wide and the gap as 22.7.
    // With the glyph that makes 436, so the pair starts at -218, the glyph's centre is at -192.8
    // and the caption's at 36.5.
    float start = -(glyphWidth + gap + captionWidth) / 2;
    caption.position = {start + glyphWidth + gap + captionWidth / 2, 0, 0};
    Node& mark = button.AddChild("Glyph");
    mark.position = {start + glyphWidth / 2, 0, 0};
    mark.text = Text{icon, fontSize, Color::FromHex(ink), engine::TextAlign::Center, false, true, kButtonLabel};
  }
  button.AddBehaviour<InkFollowsState>(Color::FromHex(ink), Color::FromHex(colour::kStarOff));
  return button;
}

Node& AddCloseButton(engine::Context& ctx, PopupFrame& frame) {
  Node& close = frame.panel->AddChild("Close");
  close.position = {frame.size.x / 2 - kCloseInset, frame.size.y / 2 - kCloseInset, 0};
  SetSprite(close, engine::shapes::kDisc, Color::FromHex(colour::kSecondaryFill), {kCloseSize, kCloseSize}, kButtonFace);
  // The press area is 124.8 across against the disc's 96, so a press slightly beside the cross
  // still counts.
  close.collider = engine::Collider{{kCloseSize * 1.3f, kCloseSize * 1.3f}, {}};
  engine::Button part;
  part.normal = Color::FromHex(colour::kSecondaryFill);
  part.pressed = Darker(colour::kSecondaryFill, 0.75f);
  // The popup pointer is copied out because the listener outlives this call, while the frame is a
  // value its owner may copy or move. frame.popup must be set by then.
  engine::Popup* popup = frame.popup;
  engine::Context* context = &ctx;
  Node* self = &close;
  part.AddListener([popup, context, self](Node&) {
    PlayPressPulse(*context, *self);
    popup->Close();
  });
  close.button = std::move(part);
  Node& mark = close.AddChild("Glyph");
  mark.text = Text{glyph::kClose, 46, Color::FromHex(colour::kSecondaryText), engine::TextAlign::Center, false, true,
                   kButtonLabel};
  return close;
}

std::string WrapText(const std::string& text, size_t maxChars) {
  std::string out;
  std::istringstream lines(text);
  std::string line;
  // An empty output can't stand in for this flag: after an empty first line the output is still
  // empty, yet the break has to be written.
  bool firstLine = true;
  while (std::getline(lines, line)) {
    if (!firstLine) out += '\n';
    firstLine = false;
    std::istringstream words(line);
    std::string word;
    size_t width = 0;
    while (words >> word) {
      // The 1 is the blank before the word. With a limit of 10, "one two" has 7 characters and
      // "three" would make 13, so it goes to the next line; exactly 10 would still fit. At width 0
      // the word is placed whatever its length.
      if (width > 0 && width + 1 + word.size() > maxChars) {
        out += '\n';
        width = 0;
      } else if (width > 0) {
        out += ' ';
        ++width;
      }
      out += word;
      width += word.size();
    }
  }
  return out;
}

// Adds to the present orders, so the parts keep their order among themselves, but repeated calls
// add up. The caller has to remember the current base and pass the difference.
void ShiftSortingOrders(Node& root, int delta) {
  engine::ForEachNode(root, [delta](Node& n) {
    if (n.sprite) n.sprite->sortingOrder += delta;
    if (n.text) n.text->sortingOrder += delta;
  });
}

void PlayPressPulse(engine::Context& ctx, Node& node) {
  Node* target = &node;
  // Ends a pulse still running on this node, so that two tweens don't write its scale at once.
  // SetTarget below is what lets this call find it.
  ctx.tweens.Kill(target, true);
  ctx.tweens
      .FromTo<float>(0.0f, 1.0f, 0.22f,
                     [target](float p) {
                       // Half a sine wave: the scale goes from 1 to 0.92 at p = 0.5 and back to 1.
                       // It is set outright, so a control with another resting scale would lose
                       // it.
                       float s = 1.0f - 0.08f * std::sin(p * 3.14159265f);
                       target->scale = {s, s, 1};
                     })
      .SetEase(engine::Ease::OutSine)
      .SetTarget(target);
}

}  // namespace app::popup_views
