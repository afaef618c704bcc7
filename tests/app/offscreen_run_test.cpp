// Starts the real game binary offscreen with scripted input.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/scratch_dir.h"
#include "support/spawn.h"

namespace {

namespace fs = std::filesystem;

using RunResult = test_support::ProgramRun;

class OffscreenRun : public ::testing::Test {
 protected:
  test_support::ScratchDir scratch{"offscreen"};
  const fs::path dir = scratch.Path();

  fs::path Write(const std::string& name, const std::string& text) {
    fs::path file = dir / name;
    test_support::WriteFile(file, text);
    return file;
  }

  // Runs the game with these arguments (no shell) and waits for it. The leak checker
  // is told to ignore what system libraries keep for the life of the process (only
  // read by sanitizer builds).
  RunResult Run(std::vector<std::string> args) {
    args.insert(args.begin(), {TANGLE_GAME_BINARY, "--sync-url", test_support::kOfflineSyncUrl});
    return test_support::RunProgram(
        std::move(args), dir / "stderr.txt",
        test_support::EnvironmentWith("LSAN_OPTIONS",
                                      std::string("suppressions=") + TANGLE_TEST_FIXTURES + "/app/lsan_third_party.supp"));
  }
};

uint32_t BigEndian32(const unsigned char* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

TEST_F(OffscreenRun, ScriptedScreenshotIsAPngOfTheWindowSize) {
  fs::path shot = dir / "title.png";
  fs::path script = Write("run.txt",
                          "# look at the title, then leave\n"
                          "at 0.2 move 270 480\n"
                          "at 1.0 screenshot " + shot.string() + "\n"
                          "at 1.5 quit\n");
  RunResult run = Run({"--offscreen", "--data-dir", (dir / "data").string(), "--seed", "7", "--script", script.string()});
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  ASSERT_TRUE(fs::exists(shot)) << run.stderrText;

  std::ifstream png(shot, std::ios::binary);
  std::array<unsigned char, 24> head{};
  png.read(reinterpret_cast<char*>(head.data()), head.size());
  ASSERT_EQ(png.gcount(), 24);
  const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  EXPECT_TRUE(std::equal(signature, signature + 8, head.begin()));
  EXPECT_EQ(std::string(head.begin() + 12, head.begin() + 16), "IHDR");
  EXPECT_EQ(BigEndian32(&head[16]), 540u);
  EXPECT_EQ(BigEndian32(&head[20]), 960u);
  EXPECT_TRUE(fs::exists(dir / "data" / "prefs.db"));
}

TEST_F(OffscreenRun, MalformedScriptExitsTwoNamingTheLine) {
  fs::path script = Write("bad.txt", "at 0 move 1 1\n\nat 0.5 wiggle 3 4\n");
  RunResult run = Run({"--offscreen", "--data-dir", (dir / "data").string(), "--script", script.string()});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.stderrText.find("script " + script.string() + ":3:"), std::string::npos) << run.stderrText;
}

TEST_F(OffscreenRun, FrameLimitEndsTheRun) {
  RunResult run = Run({"--offscreen", "--data-dir", (dir / "data").string(), "--frames", "5"});
  EXPECT_EQ(run.exitCode, 0) << run.stderrText;
}

TEST_F(OffscreenRun, EscapeOnTheTitleQuits) {
  // Had Escape not ended the run, the screenshot at 3 s would exist.
  fs::path late = dir / "late.png";
  fs::path script = Write("back.txt", "at 0.3 key escape\nat 3 screenshot " + late.string() + "\n");
  RunResult run = Run({"--offscreen", "--data-dir", (dir / "data").string(), "--script", script.string(), "--frames", "600"});
  EXPECT_EQ(run.exitCode, 0) << run.stderrText;
  EXPECT_FALSE(fs::exists(late));
}

TEST_F(OffscreenRun, ScriptedTapPressesPlay) {
  // The play button's centre: canvas (0, -560) at half scale below the window centre.
  fs::path script = Write("tap.txt", "at 0.5 down 270 760\nat 0.6 up 270 760\nat 0.8 quit\n");
  RunResult run = Run({"--offscreen", "--verbose", "--data-dir", (dir / "data").string(), "--script", script.string()});
  EXPECT_EQ(run.exitCode, 0) << run.stderrText;
  EXPECT_NE(run.stderrText.find("Navigation event CHOOSE_PACK shows PackView"), std::string::npos) << run.stderrText;
}

TEST_F(OffscreenRun, BadOptionExitsTwo) {
  RunResult run = Run({"--size", "50x50"});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.stderrText.find("--size"), std::string::npos);
}

// Runs that must fail, and say why, at once: the frame limit ends a run that wrongly
// goes on, so a fault shows as a wrong exit code rather than a hang.
struct FailingRunCase {
  const char* name;
  // Written to run.txt; "<folder>" passes a folder instead, "<fifo>" a FIFO nobody
  // writes to, "<too large>" a file one byte past 1 MiB, "/dev/..." that device.
  std::string script;
  std::vector<std::string> extraArgs;
  int exitCode;
  std::string said;            // a text stderr must hold
};

class FailingRun : public OffscreenRun, public ::testing::WithParamInterface<FailingRunCase> {};

TEST_P(FailingRun, ExitsWithItsCodeAndSaysWhy) {
  const FailingRunCase& c = GetParam();
  fs::path script = dir / "scripts";
  fs::create_directories(script);
  if (c.script == "<fifo>") {
    script = dir / "fifo";
    ASSERT_EQ(::mkfifo(script.c_str(), 0600), 0);
  } else if (c.script == "<too large>") {
    script = Write("run.txt", std::string((1 << 20) + 1, '#'));
  } else if (c.script.rfind("/dev/", 0) == 0) {
    script = c.script;
  } else if (c.script != "<folder>") {
    script = Write("run.txt", c.script);
  }
  std::vector<std::string> args = {"--offscreen", "--data-dir", (dir / "data").string(), "--frames", "90",
                                   "--script", script.string()};
  args.insert(args.end(), c.extraArgs.begin(), c.extraArgs.end());
  RunResult run = Run(args);
  EXPECT_EQ(run.exitCode, c.exitCode) << run.stderrText;
  EXPECT_NE(run.stderrText.find(c.said), std::string::npos) << run.stderrText;
  EXPECT_EQ(run.stderrText.find('\x1b'), std::string::npos) << "a raw control byte reached the terminal";
}

INSTANTIATE_TEST_SUITE_P(
    Runs, FailingRun,
    ::testing::Values(
        FailingRunCase{"FolderAsScript", "<folder>", {}, 2, "is a folder, not a script file"},
        FailingRunCase{"EndlessDeviceAsScript", "/dev/zero", {}, 2, "is not a regular file"},
        FailingRunCase{"FifoAsScript", "<fifo>", {}, 2, "is not a regular file"},
        FailingRunCase{"ScriptPastOneMiB", "<too large>", {}, 2, "has more than 1048576 bytes"},
        FailingRunCase{"ScreenshotOnAFullDisk", "at 0.3 screenshot /dev/full\nat 0.5 quit\n", {}, 1,
                       "screenshot could not be saved to /dev/full"},
        FailingRunCase{"ControlBytesInAScript", "at 0.1 \x1b[2J\x1b]0;owned\x07 1 2\n", {}, 2,
                       "unknown action '\\x1b[2J\\x1b]0;owned\\x07'"},
        FailingRunCase{"LevelBeyondThePack", "at 0.5 quit\n", {"--level", "1:2147483647"}, 2, "--level"}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
