// Keyboard focus over the canvas's buttons: the arrow keys move a ring from button to
// button, Enter or Space presses the one in the ring as a click would.
#pragma once

#include <vector>

#include "engine/behaviour.h"
#include "engine/input.h"
#include "engine/math.h"

namespace engine {

class Context;
class Node;

// On a scrolled viewport whose buttons may lie outside the screen: those buttons still
// take focus (while the viewport itself is not covered), and the viewport is asked to
// scroll the focused one into view.
class FocusScroller : public Behaviour {
 public:
  // Scrolls so that `button`, a node inside this one, is wholly in view.
  virtual void Reveal(Node& button) = 0;
};

// The focus of one running game, made through ctx.Get<KeyboardFocus>().
struct KeyboardFocus {
  explicit KeyboardFocus(Context&) {}

  // True while the ring shows around a button.
  bool Showing() const { return focused != nullptr; }

  // Nodes are compared by address only and checked against the scene before use.
  Node* focused = nullptr;
  Node* ring = nullptr;       // made on the first arrow press, a child of the canvas
  Node* lastScope = nullptr;  // the canvas child that held the button that lost focus
  Vec2 lastCentre{};          // where that button was, canvas units
  Vec2 ringOutline{};         // the half extents and corner radius the ring's parts are laid out for
  float ringRadius = -1;      // (-1: not laid out)
};

// True when the topmost canvas hit at `point` (canvas units) is `node` or lies inside
// it: nothing covers the node there.
bool HitLandsIn(Context& ctx, const Node& node, Vec2 point);

// The canvas buttons that can take focus now, in reading order (rows top to bottom,
// each row left to right). A button can when it is interactable, active, visible and
// either the topmost hit at its centre (so what a popup covers is skipped) or inside an
// uncovered FocusScroller.
std::vector<Node*> FocusableButtons(Context& ctx);

// Where an arrow key moves focus from `from` (one of `buttons`): the nearest button
// in that direction; with none there, Right and Down go to the next button in reading
// order and Left and Up to the previous one. nullptr when there is nowhere to go.
Node* NextFocus(const std::vector<Node*>& buttons, const Node& from, Key arrow);

// Runs once per frame after the scene's update, on the keys no one took: the arrows
// move focus (the first press only shows the ring, on the view's main button, else its
// first), Enter and Space press the focused button, or with no ring the main button. A pointer press hides the ring; so does
// the focused button going away or being covered.
void DispatchKeys(Context& ctx);

}  // namespace engine
