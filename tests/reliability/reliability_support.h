// What the reliability tests share: a scratch folder, whole-file reading and writing,
// a Settings context on the real SQLite store, and starting the real game binary
// (posix_spawn, no shell).
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/context.h"
#include "engine/preferences.h"
#include "state/constant.h"

extern char** environ;

namespace reliability {

namespace fs = std::filesystem;

// A fresh folder under the system's temporary folder, removed with everything in it.
class ScratchDir {
 public:
  explicit ScratchDir(const std::string& what) {
    static std::atomic<int> counter{0};
    path_ = fs::temp_directory_path() /
            ("tangle-reliability-" + what + "-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~ScratchDir() {
    std::error_code ec;
    // Folders a test made read-only must become writable again to be removed.
    for (auto it = fs::recursive_directory_iterator(path_, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const fs::path& path() const { return path_; }
  fs::path operator/(const std::string& name) const { return path_ / name; }

 private:
  fs::path path_;
};

inline std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void WriteFile(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// A context whose preference store is the real SQLite file; the log is kept, not
// printed, so tests can look for a line.
struct StoreContext {
  explicit StoreContext(const fs::path& file) {
    ctx.log.toStderr = false;
    ctx.log.Subscribe([this](engine::LogKind, const std::string& line) { lines.push_back(line); });
    ctx.prefs = engine::OpenSqlitePreferences(file, ctx.log);
  }
  // The number of log lines holding this text.
  int LinesWith(const std::string& text) const {
    int count = 0;
    for (const auto& line : lines) count += line.find(text) != std::string::npos ? 1 : 0;
    return count;
  }
  engine::Context ctx;
  std::vector<std::string> lines;
};

// Puts the play state back to its start values around a test.
class PlayStateTest : public ::testing::Test {
 protected:
  PlayStateTest() { Corvane::Constant::ResetToDefaults(); }
  ~PlayStateTest() override { Corvane::Constant::ResetToDefaults(); }
};

struct GameRun {
  int exitCode = -1;  // -1 when it did not exit normally
  std::string stderrText;
};

// Runs a program with these arguments (argv[0] is the program) and waits for it;
// stderr is kept, stdout dropped.
inline GameRun RunProgram(std::vector<std::string> args, const fs::path& stderrFile) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  GameRun run;
  if (spawned != 0) return run;
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  run.stderrText = ReadFile(stderrFile);
  return run;
}

// Starts the game offscreen for a few frames with its store in dataDir. `prefix`
// goes before the binary (e.g. a program that drops privileges).
inline GameRun RunGame(const fs::path& dataDir, const fs::path& stderrFile, std::vector<std::string> extra = {},
                       std::vector<std::string> prefix = {}, int frames = 30) {
  std::vector<std::string> args = std::move(prefix);
  for (std::string a : {std::string(TANGLE_GAME_BINARY), std::string("--offscreen"), std::string("--frames"),
                        std::to_string(frames), std::string("--data-dir"), dataDir.string()})
    args.push_back(a);
  for (auto& a : extra) args.push_back(a);
  return RunProgram(std::move(args), stderrFile);
}

}  // namespace reliability
