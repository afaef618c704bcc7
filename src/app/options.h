// Command line of the game executable. Parsing is pure (no SDL) so it can be tested.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "daily/calendar_date.h"
#include "daily/puzzle_code.h"
#include "state/play_state.h"

namespace app {

struct LevelChoice {
  int pack = 1;   // 1..15
  int level = 1;  // >= 1
};

// The games the executable plays; --game names one.
enum class GameKind { Lines, Light, Sudoku };

struct GameName {
  const char* name;
  GameKind kind;
};
// Every name --game takes, the default first.
inline constexpr GameName kGameNames[] = {
    {"lines", GameKind::Lines}, {"line", GameKind::Lines}, {"light", GameKind::Light}, {"sudoku", GameKind::Sudoku}};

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
  bool logConsole = false;                            // --log-console
  GameKind game = GameKind::Lines;                    // --game
  std::optional<Corvane::Daily::Date> daily;          // --daily YYYY-MM-DD
  std::optional<Corvane::Daily::PuzzleCode> puzzle;   // --puzzle CODE
  std::optional<Corvane::Daily::Date> today;          // --today YYYY-MM-DD
};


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

// Arguments without the program name. Accepts "--name value" and "--name=value".
ParsedCommandLine ParseOptions(const std::vector<std::string>& args);

std::string UsageText(const std::string& programName);

}  // namespace app
