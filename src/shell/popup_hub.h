// The popup hub: records whether any popup is open (the boards ignore touch while one
// is) and opens the rate prompt once per solved board when a rating is due.
#pragma once

#include <functional>

namespace engine {
class Context;
class Popup;
}  // namespace engine

namespace Corvane {

// Single instance per context: ctx.Get<iPopup>().
class iPopup {
 public:
  explicit iPopup(engine::Context& ctx);

  // A popup is open.
  bool popupShowed = false;
  // The rate prompt; when unset, RatePopup only records the time.
  engine::Popup* _ratePopup = nullptr;

  // Bound to the opening (true) and closing (false) of every popup.
  void IsShow(bool show);
  // Called once per solved board: offers the rate prompt when a rating is due.
  void CompletePopup();
  // Opens the rate prompt and records when it was shown.
  void RatePopup();
  // Makes the popup report its opening and closing through IsShow.
  void Watch(engine::Popup& popup);

 private:
  engine::Context& ctx_;
};

}  // namespace Corvane
