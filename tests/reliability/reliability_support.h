// What the reliability tests share: a scratch folder, whole-file reading and writing,
// a Settings context on the real SQLite store, and starting the real game binary
// (posix_spawn, no shell).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/context.h"
#include "engine/preferences.h"
#include "platform/desktop/sqlite_preferences.h"
#include "state/constant.h"
#include "support/scratch_dir.h"
#include "support/spawn.h"

namespace reliability {

namespace fs = std::filesystem;

using test_support::ReadFile;
using test_support::ScratchDir;
using test_support::WriteFile;

// A context whose preference store is the real SQLite file; the log is kept, not
// printed, so tests can look for a line.
struct StoreContext {
  explicit StoreContext(const fs::path& file) {
    ctx.log.toStderr = false;
    ctx.log.Subscribe([this](engine::LogKind, const std::string& line) { lines.push_back(line); });
    ctx.prefs = platform_desktop::OpenSqlitePreferences(file, ctx.log);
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

// A test of stored play: every context it makes starts from the start play state.
class PlayStateTest : public ::testing::Test {};

using GameRun = test_support::ProgramRun;
using test_support::RunProgram;

// Starts the game offscreen for a few frames with its store in dataDir. `prefix`
// goes before the binary (e.g. a program that drops privileges).
inline GameRun RunGame(const fs::path& dataDir, const fs::path& stderrFile, std::vector<std::string> extra = {},
                       std::vector<std::string> prefix = {}, int frames = 30) {
  std::vector<std::string> args = std::move(prefix);
  for (std::string a : {std::string(TANGLE_GAME_BINARY), std::string("--offscreen"), std::string("--frames"),
                        std::to_string(frames), std::string("--data-dir"), dataDir.string(),
                        std::string("--sync-url"), std::string(test_support::kOfflineSyncUrl)})
    args.push_back(a);
  for (auto& a : extra) args.push_back(a);
  return RunProgram(std::move(args), stderrFile);
}

}  // namespace reliability
