// The desktop's device and operating-system facilities.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/platform.h"

namespace engine {
class Log;
}

namespace platform_desktop {

// Desktop platform: opens addresses with xdg-open through posix_spawn (no shell);
// the device identifier is made once and kept in the data folder. Sharing goes through
// the clipboard callback and shows the notice callback.
struct DesktopPlatformOptions {
  std::filesystem::path dataDir;
  std::function<void(const std::string&)> setClipboard;
  std::function<void(const std::string&)> showNotice;
};
std::unique_ptr<engine::Platform> MakeDesktopPlatform(DesktopPlatformOptions options, engine::Log& log);

}  // namespace platform_desktop
