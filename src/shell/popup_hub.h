// The popup hub: records whether any popup is open (the boards ignore touch while one
// is) and opens the rate prompt once per solved board when a rating is due.
#pragma once

#include <functional>
#include <map>
#include <string>

namespace engine {
class Context;
class Node;
class Popup;
}  // namespace engine

namespace Corvane {

struct PlayState;

// Single instance per context: ctx.Get<iPopup>().
class iPopup {
 public:
  explicit iPopup(engine::Context& ctx);

  // A popup is open.
  bool popupShowed = false;
  // Told each time popupShowed is set (the board's input is blocked through it).
  std::function<void(bool showed)> onShowChanged;
  // The rate prompt; when unset, RatePopup only records the time.
  engine::Popup* _ratePopup = nullptr;
  // The message popup and the text element that shows its message.
  engine::Popup* _popup = nullptr;
  engine::Node* messageTxt = nullptr;
  // The offer to install a newer version.
  engine::Popup* _upgradePopup = nullptr;
  // The notice that endless mode is open.
  engine::Popup* _unlockInfinitivePopup = nullptr;
  // The tip on how to play, shown on the first level and from the settings.
  engine::Popup* _tipPopup = nullptr;

  // Bound to the opening (true) and closing (false) of every popup.
  void IsShow(bool show);
  // Called once per solved board: offers the rate prompt when a rating is due.
  void CompletePopup();
  // Opens the rate prompt and records when it was shown.
  void RatePopup();
  // Makes the popup report its opening and closing through IsShow (the scene binding).
  void Watch(engine::Popup& popup);

  // Puts the message into the message popup and opens it.
  void Show(const std::string& message);
  // Opens the upgrade offer when a newer version is known and it was not shown in the
  // last 12 hours, and records the time it was shown.
  void ShowPopupUpgrade();
  // Opens the notice that endless mode is open.
  void InfyPopup();
  // Opens the tip on how to play (of the current mode).
  void TipPopup();
  // On level 1 of pack 1 (not endless), opens the tip of the play's mode the first time
  // that mode gets there, and records it; true when it opened.
  bool FirstTip(const PlayState& play);

  // Number of watched popups between their opening and their closing.
  int OpenCount() const;

 private:
  // Opens a popup; logs when its view is missing.
  void OpenView(engine::Popup* popup, const char* what);
  static void RaiseAboveSiblings(engine::Popup& popup);

  engine::Context& ctx_;
  // Watched popups by address (compared only, never followed): true from their
  // opening until they are fully closed.
  std::map<const engine::Popup*, bool> showing_;
};

}  // namespace Corvane
