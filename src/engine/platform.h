// Device and operating-system facilities the game asks for. The desktop's version is in
// platform/desktop/desktop_platform.h.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class Log;

class Platform {
 public:
  virtual ~Platform() = default;
  // Opens an http, https or mailto address in the system's handler; any other scheme
  // is refused and false returned.
  virtual bool OpenURL(const std::string& url) = 0;
  // Offers a text to share (on the desktop: copied to the clipboard with a notice).
  virtual void Share(const std::string& text) = 0;
  // Offers a board's code to share; the browser shares its page's address that opens
  // that board (?puzzle=CODE), every other platform the code itself.
  virtual void ShareBoardCode(const std::string& code) { Share(code); }
  virtual std::string DeviceUniqueIdentifier() = 0;
  virtual std::string PackageIdentifier() const = 0;
  virtual std::string AppVersion() const = 0;

  // Moments of play a device may mark: a phone's short vibration (while vibrationOn),
  // the browser asking to keep the progress after a first solve. By default nothing
  // happens.
  enum class Moment { LineJoined, BoardSolved };
  virtual void OnMoment(Moment) {}
  // Whether the device can vibrate: the settings then offer a switch for it.
  virtual bool CanVibrate() const { return false; }
  bool vibrationOn = true;
};

// True for the address schemes the game may open: http, https, mailto.
bool IsOpenableUrl(const std::string& url);

}  // namespace engine
