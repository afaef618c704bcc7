#include "shell/popup_hub.h"

#include "engine/context.h"
#include "engine/navigator.h"
#include "state/settings.h"

namespace Corvane {

iPopup::iPopup(engine::Context& ctx) : ctx_(ctx) {}

void iPopup::IsShow(bool show) { popupShowed = show; }

void iPopup::CompletePopup() {
  if (ctx_.Get<Settings>().CAN_RATE()) RatePopup();
}

void iPopup::RatePopup() {
  if (_ratePopup) {
    // Blocks the board from the moment it opens, not only once its animation ends.
    IsShow(true);
    _ratePopup->Open();
  }
  ctx_.Get<Settings>().SHOW_RATE(true);
}

void iPopup::Watch(engine::Popup& popup) {
  popup.onOpened.push_back([this] { IsShow(true); });
  popup.onClosed.push_back([this] { IsShow(false); });
}

}  // namespace Corvane
