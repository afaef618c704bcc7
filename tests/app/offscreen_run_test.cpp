// Starts the real game binary offscreen with scripted input.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct RunResult {
  int exitCode = -1;
  std::string stderrText;
};

class OffscreenRun : public ::testing::Test {
 protected:
  fs::path dir;

  void SetUp() override {
    std::string name = std::string("tangle-offscreen-") + ::testing::UnitTest::GetInstance()->current_test_info()->name() +
                       "-" + std::to_string(::getpid());
    dir = fs::temp_directory_path() / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  fs::path Write(const std::string& name, const std::string& text) {
    fs::path file = dir / name;
    std::ofstream(file) << text;
    return file;
  }

  // The test's environment, with the leak checker told to ignore what system libraries
  // keep for the life of the process (only read by sanitizer builds).
  static std::vector<std::string> ChildEnvironment() {
    std::string suppressions = std::string("suppressions=") + TANGLE_TEST_FIXTURES + "/app/lsan_third_party.supp";
    std::vector<std::string> env;
    bool merged = false;
    for (char** e = environ; *e; ++e) {
      std::string entry = *e;
      if (entry.rfind("LSAN_OPTIONS=", 0) == 0) {
        entry += ":" + suppressions;
        merged = true;
      }
      env.push_back(entry);
    }
    if (!merged) env.push_back("LSAN_OPTIONS=" + suppressions);
    return env;
  }

  // Runs the game with these arguments (no shell) and waits for it.
  RunResult Run(std::vector<std::string> args) {
    args.insert(args.begin(), TANGLE_GAME_BINARY);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    fs::path errFile = dir / "stderr.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    std::vector<std::string> env = ChildEnvironment();
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    RunResult result;
    if (spawned != 0) return result;
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    std::ifstream err(errFile);
    std::stringstream text;
    text << err.rdbuf();
    result.stderrText = text.str();
    return result;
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

}  // namespace
