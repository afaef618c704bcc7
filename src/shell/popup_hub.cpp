#include "shell/popup_hub.h"

#include "engine/context.h"
#include "engine/navigator.h"
#include "engine/node.h"
#include "state/play_state.h"
#include "state/settings.h"

namespace Corvane {

iPopup::iPopup(engine::Context& ctx) : ctx_(ctx) {}

void iPopup::IsShow(bool show) {
  popupShowed = show;
  if (onShowChanged) onShowChanged(show);
}

void iPopup::CompletePopup() {
  if (ctx_.Get<Settings>().CAN_RATE()) RatePopup();
}

void iPopup::RatePopup() {
  if (_ratePopup) _ratePopup->Open();
  ctx_.Get<Settings>().SHOW_RATE(true);
}

void iPopup::Watch(engine::Popup& popup) {
  engine::Popup* watched = &popup;  // its callbacks run only while it exists
  showing_[watched] = popup.IsOpen();
  // Showing from the start of the opening animation, so a press during it is ignored.
  popup.onOpening.push_back([this, watched] {
    showing_[watched] = true;
    IsShow(true);
    RaiseAboveSiblings(*watched);
  });
  // Another popup may still be open when this one has closed.
  popup.onClosed.push_back([this, watched] {
    showing_[watched] = false;
    IsShow(OpenCount() > 0);
  });
}

int iPopup::OpenCount() const {
  int open = 0;
  for (const auto& [popup, showing] : showing_) open += showing ? 1 : 0;
  return open;
}

void iPopup::Show(const std::string& message) {
  if (messageTxt && messageTxt->text) messageTxt->text->text = message;
  OpenView(_popup, "message popup");
}

void iPopup::ShowPopupUpgrade() {
  Settings& settings = ctx_.Get<Settings>();
  if (!settings.CAN_UPGRADE()) return;
  OpenView(_upgradePopup, "upgrade offer");
  settings.CAN_UPGRADE(true);
}

void iPopup::InfyPopup() { OpenView(_unlockInfinitivePopup, "endless-mode notice"); }

void iPopup::TipPopup() { OpenView(_tipPopup, "tip on how to play"); }

bool iPopup::FirstTip(const PlayState& play) {
  if (play.IS_INFINITE || play.PACK != 1 || play.LEVEL != 1) return false;
  Settings& settings = ctx_.Get<Settings>();
  if (settings.TIP_SHOWN(play.GAME_MODE)) return false;
  settings.TIP_SHOWN(play.GAME_MODE, true);
  TipPopup();
  return true;
}

void iPopup::OpenView(engine::Popup* popup, const char* what) {
  if (!popup) {
    ctx_.log.Warning(std::string("No view for the ") + what);
    return;
  }
  popup->Open();
}

void iPopup::RaiseAboveSiblings(engine::Popup& popup) {
  // Last among its siblings: drawn and hit above a popup that is already open.
  engine::Node& root = popup.GetNode();
  if (root.Parent()) root.SetSiblingIndex(static_cast<int>(root.Parent()->Children().size()) - 1);
}

}  // namespace Corvane
