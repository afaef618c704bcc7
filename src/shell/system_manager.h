// The actions of the menu's buttons that leave the game: share it, open the maker's
// other apps, rate, upgrade, the privacy page, the feedback mail, and the
// safe-background switch. Every address goes to the platform's opener, never a shell.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Context;
}

namespace Corvane {

// Hands an address to ctx.platform->OpenURL when it is an http, https or mailto
// address; any other address is refused with a log line. True when handed on and taken.
bool OpenAddress(engine::Context& ctx, const std::string& url);

// What the share sheet is asked to show.
struct ShareRequest {
  std::string text;
};

// Single instance per context: ctx.Get<SystemManager>().
class SystemManager {
 public:
  using Listener = std::function<void()>;

  explicit SystemManager(engine::Context& ctx);

  // The share request, made on first use and reused.
  std::unique_ptr<ShareRequest> _share;
  // Run when the safe-background switch is turned on or off.
  std::vector<Listener> SafeOn;
  std::vector<Listener> SafeOff;

  void Share();
  void More();
  void Rate();
  void Upgrade();
  void Privacy();
  void Feedback();
  void SafeBG(bool toggle);

  // The text made safe for a query value of an address (see the .cpp for the rule).
  static std::string EscapeURL(const std::string& url);

 private:
  engine::Context& ctx_;
};

}  // namespace Corvane
