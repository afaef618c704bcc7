// Starting a program from a test: posix_spawn with an argument vector (no shell, so
// nothing in an argument is ever interpreted), stdout dropped, stderr kept in a file,
// and a wait that gives up after a time limit.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/scratch_dir.h"

extern char** environ;

namespace test_support {

// Where the game's once-a-day version check goes in tests: the discard port on the
// loopback address, so a test run never looks up or reaches any other host.
inline constexpr const char* kOfflineSyncUrl = "http://127.0.0.1:9/api/v2/sync-data";


struct ProgramRun {
  int exitCode = -1;  // -1 when it did not start, was killed, or ended by a signal
  bool timedOut = false;
  std::string stderrText;
};

// This process's environment with `value` added to the variable `name` (after
// `separator` when it is already set).
inline std::vector<std::string> EnvironmentWith(const std::string& name, const std::string& value,
                                                char separator = ':') {
  std::vector<std::string> env;
  bool merged = false;
  for (char** e = environ; *e; ++e) {
    std::string entry = *e;
    if (entry.rfind(name + "=", 0) == 0) {
      entry += separator + value;
      merged = true;
    }
    env.push_back(entry);
  }
  if (!merged) env.push_back(name + "=" + value);
  return env;
}

// Runs args[0] with these arguments and waits for it. `env` replaces the environment
// when given. A program still running after `timeout` is killed and reported as
// timed out, so a hung child fails its test instead of stopping the whole run.
inline ProgramRun RunProgram(std::vector<std::string> args, const std::filesystem::path& stderrFile,
                             const std::optional<std::vector<std::string>>& env = std::nullopt,
                             std::chrono::seconds timeout = std::chrono::seconds(300)) {
  ProgramRun run;
  if (args.empty()) return run;
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> envCopy = env.value_or(std::vector<std::string>{});
  std::vector<char*> envp;
  for (auto& e : envCopy) envp.push_back(e.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), env ? envp.data() : environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    run.stderrText = "could not start " + args[0] + ": " + std::strerror(spawned);
    return run;
  }

  int status = 0;
  auto limit = std::chrono::steady_clock::now() + timeout;
  pid_t done = 0;
  for (;;) {
    done = waitpid(pid, &status, WNOHANG);
    if (done < 0 && errno == EINTR) continue;
    if (done != 0 || std::chrono::steady_clock::now() >= limit) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (done == 0) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    run.timedOut = true;
  } else if (done == pid && WIFEXITED(status)) {
    run.exitCode = WEXITSTATUS(status);
  }
  run.stderrText = ReadFile(stderrFile);
  if (run.timedOut) run.stderrText += "\n[killed after " + std::to_string(timeout.count()) + " s]";
  return run;
}

}  // namespace test_support
