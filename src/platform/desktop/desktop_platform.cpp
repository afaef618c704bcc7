// Desktop platform: addresses open through xdg-open started without a shell, sharing
// copies to the clipboard, and a device identifier kept in the data folder.
#include "platform/desktop/desktop_platform.h"

#include <spawn.h>
#include <sys/wait.h>

#include <array>
#include <fstream>
#include <random>
#include <sstream>
#include <system_error>
#include <vector>

#include "engine/log.h"

extern char** environ;

namespace platform_desktop {

namespace {

using engine::IsOpenableUrl;
using engine::Log;
using engine::Platform;

// Accepts exactly the form MakeDeviceId produces, 32 lowercase hex digits. An uppercase digit or a
// trailing carriage return is enough to reject a stored line, and a new identifier then replaces
// it.
bool IsDeviceId(const std::string& text) {
  if (text.size() != 32) return false;
  for (char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

std::string MakeDeviceId() {
  std::random_device source;
  static const char kHex[] = "0123456789abcdef";
  std::string id;
  id.reserve(32);
  while (id.size() < 32) {
    unsigned int bits = source();
    // Each draw yields up to eight digits, lowest four bits first: 0x1234abcd appends "dcba4321",
    // so four draws fill the 32 characters.
    for (int i = 0; i < 8 && id.size() < 32; ++i, bits >>= 4) id += kHex[bits & 0xF];
  }
  return id;
}

class DesktopPlatform : public Platform {
 public:
  DesktopPlatform(DesktopPlatformOptions options, Log& log) : options_(std::move(options)), log_(log) {}

  ~DesktopPlatform() override { ReapChildren(); }

  bool OpenURL(const std::string& url) override {
    // Runs before the address is checked, so even a refused call collects helpers that have
    // finished.
    ReapChildren();
    if (!IsOpenableUrl(url)) {
      log_.Warning("refused to open address with an unsupported scheme or characters");
      return false;
    }
    // An argument vector, never a shell: the address cannot become a command.
    std::string program = "xdg-open";
    std::string argument = url;
    // posix_spawnp takes mutable char pointers and needs the closing null; the two local strings
    // own the characters for the length of the call.
    std::array<char*, 3> argv{program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    // posix_spawnp returns the error number itself, so the message is built from rc and not from
    // errno. Success means only that the process was started, not that the address opened.
    if (rc != 0) {
      log_.Error("could not start xdg-open: " + std::generic_category().message(rc));
      return false;
    }
    children_.push_back(pid);
    return true;
  }

  void Share(const std::string& text) override {
    if (options_.setClipboard) options_.setClipboard(text);
    if (options_.showNotice) options_.showNotice("Copied to clipboard");
  }

  std::string DeviceUniqueIdentifier() override {
    if (!deviceId_.empty()) return deviceId_;
    std::filesystem::path file = options_.dataDir / "device-id";
    // With no data folder nothing is read or stored, and the identifier lasts only as long as this
    // object. A missing or malformed file falls through to a new identifier.
    if (!options_.dataDir.empty()) {
      std::ifstream in(file);
      std::string stored;
      if (in && std::getline(in, stored) && IsDeviceId(stored)) return deviceId_ = stored;
    }
    deviceId_ = MakeDeviceId();
    if (!options_.dataDir.empty()) Store(file, deviceId_);
    return deviceId_;
  }

  std::string PackageIdentifier() const override { return "com.corvane.tanglespan"; }
  std::string AppVersion() const override { return TANGLE_APP_VERSION; }

 private:
  // Collects finished xdg-open processes so none is left as a zombie; running ones
  // are checked again on the next call.
  void ReapChildren() {
    std::erase_if(children_, [](pid_t pid) {
      int status = 0;
      pid_t done = waitpid(pid, &status, WNOHANG);
      // With WNOHANG, waitpid gives 0 for a running child, which stays listed. Its own pid means
      // it was collected just now, and a negative result means it can't be waited for, so both are
      // dropped.
      return done == pid || done < 0;
    });
  }

  void Store(const std::filesystem::path& file, const std::string& id) {
    std::error_code ec;
    std::filesystem::create_directories(options_.dataDir, ec);
    std::ofstream out(file, std::ios::trunc);
    out << id << '\n';
    // Closing flushes the buffer, so the check below also sees errors from the final write. A
    // folder that could not be created shows up here too, as a failed open.
    out.close();
    if (!out) log_.Warning("could not keep the device identifier in " + file.string());
  }

  DesktopPlatformOptions options_;
  Log& log_;
  std::vector<pid_t> children_;
  std::string deviceId_;
};

}  // namespace

std::unique_ptr<engine::Platform> MakeDesktopPlatform(DesktopPlatformOptions options, engine::Log& log) {
  return std::make_unique<DesktopPlatform>(std::move(options), log);
}

}  // namespace platform_desktop
