// Device and operating-system facilities the game asks for.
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
  virtual std::string DeviceUniqueIdentifier() = 0;
  virtual std::string PackageIdentifier() const = 0;
  virtual std::string AppVersion() const = 0;
};

// True for the address schemes the game may open: http, https, mailto.
bool IsOpenableUrl(const std::string& url);

// Desktop platform: opens addresses with xdg-open through posix_spawn (no shell);
// the device identifier is made once and kept in the data folder. Sharing goes through
// the clipboard callback and shows the notice callback.
struct DesktopPlatformOptions {
  std::filesystem::path dataDir;
  std::function<void(const std::string&)> setClipboard;
  std::function<void(const std::string&)> showNotice;
};
std::unique_ptr<Platform> MakeDesktopPlatform(DesktopPlatformOptions options, Log& log);

}  // namespace engine
