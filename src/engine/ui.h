// Pointer dispatch to the canvas's buttons and toggles, once per frame.
#pragma once

#include <functional>
#include <vector>

#include "engine/behaviour.h"
#include "engine/node.h"

namespace engine {

class Context;

// What the canvas did with the pointer this frame; found through ctx.Get<UiState>().
struct UiState {
  explicit UiState(Context&) {}

  // True from the frame the pointer went down on a canvas node with a collider (so the
  // world below must ignore the press) until the frame after it was released.
  bool UiCapturedPointer() const { return captured; }

  bool captured = false;
  Node* pressed = nullptr;  // the button node held down, compared by address only
};

// Runs once per frame after input is pumped and before scene.Update:
// - pointer down: the topmost canvas node with a collider is hit; the nearest node on
//   its path to the root with a Button that can be pressed is marked held;
// - pointer up over the same button: its Toggle (if any) flips, then its onClick
//   listeners run with the pressed node;
// - every button's sprite tint follows its normal, pressed or disabled colour when
//   tintSprite is set (such a button owns its sprite's tint).
void DispatchUi(Context& ctx);

// What a click on a button does: its Toggle (if any) flips, then its onClick listeners
// run with the node. Keys press buttons through it too.
void Click(Node& node);

// A button can be pressed when it is interactable and no canvas group on its path to the
// root has interactable off.
bool IsInteractable(const Node& node);

// An on/off switch on a node with a Button (added when missing); a click flips it.
class Toggle : public Behaviour {
 public:
  using Listener = std::function<void(bool isOn)>;

  bool IsOn() const { return isOn_; }
  // Sets the state; with notify, listeners hear of a change (not of a repeat).
  void SetIsOn(bool on, bool notify = true);
  void AddListener(Listener fn) { onValueChanged.push_back(std::move(fn)); }

  Node* graphic = nullptr;  // shown while on (the check mark or knob)
  std::vector<Listener> onValueChanged;

  void OnEnable() override;

 private:
  void ShowGraphic();
  bool isOn_ = false;
};

}  // namespace engine
