// The game's popups as canvas views: the message popup, the rate prompt with its five
// stars and feedback panel, the upgrade offer and the endless-mode notice. Building
// them hands them to iPopup (which opens them and blocks the boards while one is up)
// and wires their buttons to iRate and SystemManager.
#pragma once

#include <functional>
#include <vector>

#include "app/popup_views/popup_frame.h"

namespace engine {
class Context;
class Node;
}  // namespace engine

namespace Corvane {
class iRate;
}

namespace app {

inline constexpr const char* kPopupLayerName = "Popups";
inline constexpr const char* kMessagePopupName = "MessagePopup";
inline constexpr const char* kRatePopupName = "RatePopup";
inline constexpr const char* kUpgradePopupName = "UpgradePopup";
inline constexpr const char* kEndlessPopupName = "EndlessPopup";
inline constexpr const char* kTipPopupName = "TipPopup";

// What the tip on how to play says in one mode: the goal, then the mode's own rule.
struct TipText {
  const char* goal;
  const char* rule;
};
// The tip of a mode number (the line puzzle's modes, the light game's); a number that
// names no mode gets Classic's.
TipText TipOf(int mode);

struct PopupViewCallbacks {
  // The notice's play button was pressed (after it closed the notice).
  std::function<void()> onEndlessPlay;
};

// Single instance per context: ctx.Get<PopupViews>().
class PopupViews {
 public:
  explicit PopupViews(engine::Context& ctx) : ctx_(ctx) {}

  // Builds the popups once under a layer added last to the canvas. A second call does
  // nothing.
  void Build(PopupViewCallbacks callbacks = {});
  bool Built() const { return layer != nullptr; }

  // Closes the topmost open popup when Back was pressed this frame, and takes the
  // press so no view below acts on it. True when it closed one.
  bool HandleBack();

  // The popup drawn on top among those open, or null.
  engine::Popup* Topmost() const;

  engine::Node* layer = nullptr;
  popup_views::PopupFrame message;
  popup_views::PopupFrame rate;
  popup_views::PopupFrame upgrade;
  popup_views::PopupFrame endless;
  popup_views::PopupFrame tip;
  Corvane::iRate* rater = nullptr;

 private:
  void BuildMessage();
  void BuildRate();
  void BuildUpgrade();
  void BuildEndless(std::function<void()> onPlay);
  void BuildTip();  // tip_view.cpp
  // Keeps the popup's sorting orders above every popup already open when it opens.
  void Stack(popup_views::PopupFrame& frame);

  struct Stacked {
    engine::Popup* popup;
    engine::Node* root;
    int base;
  };
  engine::Context& ctx_;
  std::vector<Stacked> stacked_;
};

// Builds the popups (ctx.Get<PopupViews>().Build) and, when the app's loop control is
// in use, adds the frame hook that lets Back close the topmost popup.
PopupViews& BuildPopupViews(engine::Context& ctx, PopupViewCallbacks callbacks = {});

}  // namespace app
