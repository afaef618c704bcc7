// Outside addresses: only http, https and mailto are ever opened, and an address
// reaches the opener as one unchanged argument, never through a shell.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/log.h"
#include "engine/platform.h"
#include "platform/desktop/desktop_platform.h"
#include "reliability_support.h"

namespace reliability {
namespace {

struct UrlCase {
  const char* url;
  bool openable;
};

class UrlFilter : public ::testing::TestWithParam<UrlCase> {};

TEST_P(UrlFilter, OpensOnlyWebAndMailAddresses) {
  EXPECT_EQ(engine::IsOpenableUrl(GetParam().url), GetParam().openable) << GetParam().url;
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, UrlFilter,
    ::testing::Values(UrlCase{"https://example.com/privacy", true}, UrlCase{"http://example.com", true},
                      UrlCase{"HTTPS://EXAMPLE.COM", true}, UrlCase{"mailto:feedback@example.com?subject=Hi", true},
                      UrlCase{"https://example.com/?q=$(id);ls|cat&x=`id`", true},
                      UrlCase{"file:///etc/passwd", false}, UrlCase{"javascript:alert(1)", false},
                      UrlCase{"data:text/html,<b>x</b>", false}, UrlCase{"ftp://example.com", false},
                      UrlCase{"market://details?id=x", false}, UrlCase{"-https://example.com", false},
                      UrlCase{"--help", false}, UrlCase{"https:example.com", false}, UrlCase{"https://", false},
                      UrlCase{"mailto:", false}, UrlCase{"", false}, UrlCase{":", false},
                      UrlCase{"https://exa mple.com", false}, UrlCase{"https://example.com\n--help", false},
                      UrlCase{"https://example.com\t", false}, UrlCase{" https://example.com", false},
                      UrlCase{"https://example.com\x7f", false}));

// A fake xdg-open first on PATH: each start writes the arguments it got,
// NUL-terminated, to a file of its own in calls/.
class FakeOpener : public ::testing::Test {
 protected:
  ScratchDir dir{"opener"};
  fs::path calls = dir / "calls";
  std::string oldPath = getenv("PATH") ? getenv("PATH") : "";

  void SetUp() override {
    fs::create_directories(calls);
    fs::path fake = dir / "bin" / "xdg-open";
    std::string target = calls.string() + "/$$";
    WriteFile(fake, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done > \"" + target + ".part\"\nmv \"" +
                        target + ".part\" \"" + target + "\"\n");
    fs::permissions(fake, fs::perms(0755));
    setenv("PATH", ((dir / "bin").string() + ":" + oldPath).c_str(), 1);
  }
  void TearDown() override { setenv("PATH", oldPath.c_str(), 1); }

  // The argument lists of every start of the fake, once `expected` starts have
  // finished (or a few seconds have passed).
  std::vector<std::vector<std::string>> RecordedCalls(size_t expected) {
    auto finished = [this] {
      std::vector<fs::path> done;
      for (const auto& entry : fs::directory_iterator(calls))
        if (entry.path().extension() != ".part") done.push_back(entry.path());
      return done;
    };
    for (int i = 0; i < 500 && finished().size() < expected; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::vector<std::vector<std::string>> result;
    for (const fs::path& file : finished()) {
      std::vector<std::string> args;
      std::string bytes = ReadFile(file);
      size_t start = 0;
      for (size_t end; (end = bytes.find('\0', start)) != std::string::npos; start = end + 1)
        args.push_back(bytes.substr(start, end - start));
      result.push_back(args);
    }
    return result;
  }
};

using Calls = std::vector<std::vector<std::string>>;

TEST_F(FakeOpener, AnAddressArrivesAsOneUnchangedArgument) {
  const std::string marker = (dir / "ran").string();
  const std::string url = "https://example.com/a?q=$(touch${IFS}" + marker + ");touch${IFS}" + marker +
                          "|`touch${IFS}" + marker + "`&x='\"\\";
  engine::Log log;
  log.toStderr = false;
  auto platform = platform_desktop::MakeDesktopPlatform({}, log);
  ASSERT_TRUE(platform->OpenURL(url));
  EXPECT_EQ(RecordedCalls(1), Calls{{url}});
  EXPECT_FALSE(fs::exists(marker)) << "part of the address ran as a command";
}

TEST_F(FakeOpener, ARefusedAddressStartsNothing) {
  engine::Log log;
  log.toStderr = false;
  auto platform = platform_desktop::MakeDesktopPlatform({}, log);
  EXPECT_FALSE(platform->OpenURL("file:///etc/passwd"));
  EXPECT_FALSE(platform->OpenURL("https://example.com/;\nreboot"));
  // A good address afterwards shows the opener works, and that it saw only this one.
  ASSERT_TRUE(platform->OpenURL("mailto:feedback@example.com"));
  EXPECT_EQ(RecordedCalls(1), Calls{{"mailto:feedback@example.com"}});
  // A refused address started before the good one would have finished by now.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(RecordedCalls(1).size(), 1u);
}

}  // namespace
}  // namespace reliability
