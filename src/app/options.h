// Command line of the game executable. Parsing is pure (no SDL) so it can be tested.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct LevelChoice {
  int pack = 1;   // 1..15
  int level = 1;  // >= 1
};

struct Options {
  std::optional<std::filesystem::path> dataDir;       // --data-dir
  std::optional<std::filesystem::path> resourcesDir;  // --resources
  std::optional<uint64_t> seed;                       // --seed
  int width = 540;                                    // --size WxH
  int height = 960;
  bool offscreen = false;                             // --offscreen
  std::optional<std::filesystem::path> scriptFile;    // --script
  std::optional<int> frames;                          // --frames: quit after this many
  bool verbose = false;                               // --verbose
  std::optional<LevelChoice> level;                   // --level PACK:LEVEL
  std::optional<int> gameMode;                        // --game-mode
  std::optional<std::string> syncUrl;                 // --sync-url
  std::string game = "lines";                         // --game: one of GameNames()
};

// The games this binary holds, by their --game names; the first is the default.
const std::vector<std::string>& GameNames();

struct ParsedCommandLine {
  enum class Outcome { Run, Help, Error };
  Outcome outcome = Outcome::Run;
  Options options;
  std::string error;  // for Error: one line naming the option

  // 0 to run or after help, 2 for a bad command line.
  int ExitCode() const { return outcome == Outcome::Error ? 2 : 0; }
};

inline constexpr int kMinWindowSide = 100;
inline constexpr int kMaxWindowSide = 8192;
inline constexpr int kPackCount = 15;

// Arguments without the program name. Accepts "--name value" and "--name=value".
ParsedCommandLine ParseOptions(const std::vector<std::string>& args);

std::string UsageText(const std::string& programName);

}  // namespace app
