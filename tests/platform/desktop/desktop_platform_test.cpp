/*
 * Checks the desktop platform's services: the kept device identifier, sharing through the
 * clipboard, and opening addresses with xdg-open. The fixture gives each platform a scratch data
 * folder, hooks that record the clipboard and notice texts, and a log whose message kinds are
 * collected. A platform made later in the same test finds the files of the earlier one, as after a
 * restart. Tests that open addresses first replace PATH, so what the platform finds there is up to
 * the test.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>

#include "engine/log.h"
#include "engine/platform.h"
#include "platform/desktop/desktop_platform.h"
#include "support/scratch_dir.h"

namespace {

using engine::IsOpenableUrl;
using engine::Log;
using engine::LogKind;
using test_support::ReadFile;
using test_support::ScratchDir;
using test_support::WriteFile;

// The form of a device identifier: exactly 32 digits, with capital letters not accepted.
bool IsLowerHex32(const std::string& text) {
  return text.size() == 32 &&
         text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

TEST(IsOpenableUrlTest, AcceptsOnlyWebAndMailAddresses) {
  struct Case {
    std::string url;
    bool openable;
  };
  // The scheme is matched without regard to case, must be http, https or mailto, and needs
  // something after it. Spaces and control characters are refused anywhere. The case with a zero
  // byte gives its length, 19 + 2 = 21, because a string built from the bare literal would end at
  // that byte and look like a good address.
  const Case cases[] = {
      {"https://corvane.example/privacy", true},
      {"http://corvane.example", true},
      {"HTTPS://corvane.example", true},
      {"MailTo:player@example.com?subject=Hi&body=Text%20here", true},
      {"https://example.com/?q=$(id);`id`&x='1'", true},  // odd but harmless without a shell
      {"", false},
      {"https:", false},
      {"https://", false},
      {"http:/corvane.example", false},
      {"mailto:", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.com", false},
      {"market://details?id=com.corvane.tanglespan", false},
      {"corvane.example", false},
      {":https://x", false},
      {"https://exa mple.com", false},
      {"https://example.com\n--help", false},
      {"https://example.com\t", false},
      {std::string("https://example.com\0x", 21), false},
      {"https://example.com\x7f", false},
      {"-https://example.com", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsOpenableUrl(c.url), c.openable) << c.url;
}

class DesktopPlatformTest : public ::testing::Test {
 protected:
  DesktopPlatformTest() {
    log_.toStderr = false;
    // Only the kinds are kept, so the tests do not depend on the wording of messages.
    log_.Subscribe([this](LogKind kind, const std::string&) { kinds_.push_back(kind); });
  }
  // Each call makes a new platform over the same data folder, so whatever two of them agree on
  // must have come from disk.
  std::unique_ptr<engine::Platform> Make() {
    platform_desktop::DesktopPlatformOptions options;
    options.dataDir = dir_ / "data";
    options.setClipboard = [this](const std::string& text) { clipboard_ = text; };
    options.showNotice = [this](const std::string& text) { notice_ = text; };
    return platform_desktop::MakeDesktopPlatform(options, log_);
  }
  ScratchDir dir_;
  Log log_;
  std::vector<LogKind> kinds_;
  std::string clipboard_, notice_;
};

TEST_F(DesktopPlatformTest, DeviceIdIsMadeOnceAndKept) {
  std::string first = Make()->DeviceUniqueIdentifier();
  EXPECT_TRUE(IsLowerHex32(first)) << first;
  EXPECT_EQ(Make()->DeviceUniqueIdentifier(), first);
  EXPECT_EQ(ReadFile(dir_ / "data/device-id"), first + "\n");

  // A damaged file gets a new identifier, which is kept from then on.
  for (const char* damaged : {"", "not hex at all", "0123456789ABCDEF0123456789ABCDEF", "0123"}) {
    // The third text has the right length and fails only for its capital letters, so it is
    // replaced and not converted.
    WriteFile(dir_ / "data/device-id", damaged);
    std::string remade = Make()->DeviceUniqueIdentifier();
    EXPECT_TRUE(IsLowerHex32(remade)) << damaged;
    // A second platform reads the same identifier, which shows that the new one was written over
    // the damaged file.
    EXPECT_EQ(Make()->DeviceUniqueIdentifier(), remade) << damaged;
  }
}

TEST_F(DesktopPlatformTest, ShareCopiesAndShowsTheNotice) {
  auto platform = Make();
  platform->Share("I solved level 12!");
  EXPECT_EQ(clipboard_, "I solved level 12!");
  EXPECT_EQ(notice_, "Copied to clipboard");
  EXPECT_EQ(platform->PackageIdentifier(), "com.corvane.tanglespan");
  EXPECT_EQ(platform->AppVersion(), TANGLE_APP_VERSION);
}

// Points PATH at a folder of our own for one test, so no real xdg-open runs.
class ScopedPath {
 public:
  explicit ScopedPath(const std::filesystem::path& folder) {
    // Copied into a string because setenv may invalidate the pointer that getenv returned.
    if (const char* old = std::getenv("PATH")) old_ = old;
    setenv("PATH", folder.c_str(), 1);
  }
  // Must run before the next test, since PATH belongs to the whole process.
  ~ScopedPath() {
    if (old_) setenv("PATH", old_->c_str(), 1);
    else unsetenv("PATH");
  }

 private:
  // Empty when PATH was not set at all, which is not the same as set to an empty text.
  std::optional<std::string> old_;
};

TEST_F(DesktopPlatformTest, OpenUrlRefusesOtherSchemesWithAWarning) {
  ScopedPath path(dir_ / "empty");
  EXPECT_FALSE(Make()->OpenURL("file:///etc/passwd"));
  // One warning and no error: the scheme is turned down before a missing opener could be noticed.
  // Comparing the whole list also rules out further messages.
  EXPECT_EQ(kinds_, std::vector<LogKind>{LogKind::Warning});
}

TEST_F(DesktopPlatformTest, OpenUrlReportsAMissingOpener) {
  // The folder exists but holds no xdg-open, so an address that passes the check fails at the
  // start of the opener and is logged as an error.
  std::filesystem::create_directories(dir_ / "empty");
  ScopedPath path(dir_ / "empty");
  EXPECT_FALSE(Make()->OpenURL("https://corvane.example"));
  EXPECT_EQ(kinds_, std::vector<LogKind>{LogKind::Error});
}

// The address reaches xdg-open as one argument, untouched: no shell ever reads it.
TEST_F(DesktopPlatformTest, OpenUrlPassesTheAddressAsOneArgument) {
  std::filesystem::path bin = dir_ / "bin";
  std::filesystem::path record = dir_ / "opened";
  // The script writes the number of its arguments and the first of them to a temporary file, then
  // renames it, so the record appears only when complete. It calls /bin/mv by its full path
  // because PATH holds nothing but the test's folder.
  WriteFile(bin / "xdg-open", "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"" + record.string() + ".tmp\"\n/bin/mv \"" +
                                  record.string() + ".tmp\" \"" + record.string() + "\"\n");
  std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
  // A shell that expanded this would create the file `pwned`. ${IFS} stands in for the space
  // before the file name, as a real space would have the address refused.
  const std::string url = "https://example.com/?q=$(touch${IFS}" + (dir_ / "pwned").string() + ");x";
  {
    // PATH needs to be replaced only while OpenURL starts the opener; the block puts it back
    // before the wait.
    ScopedPath path(bin);
    EXPECT_TRUE(Make()->OpenURL(url));
  }
  // Wait for the fake opener to finish (it is not waited for by OpenURL).
  for (int i = 0; i < 500 && !std::filesystem::exists(record); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // The leading 1 is the argument count, so the address was not split.
  EXPECT_EQ(ReadFile(record), "1|" + url);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "pwned"));
  EXPECT_TRUE(kinds_.empty());
}

}  // namespace
