// Command-line options of the game: a table of option names, each with its parser.
#include "app/options.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <functional>
#include <string_view>

namespace app {

namespace {

// Accepts plain digits only, and all of the text must be used. Zero passes; empty text, a sign, or
// a number too large for the type gives nullopt.
template <class Number>
std::optional<Number> ParseWhole(std::string_view text) {
  Number value{};
  if (text.empty() || text.front() == '+' || text.front() == '-') return std::nullopt;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first non-digit without an error, so the end is compared as well:
  // "12px" yields 12 but stops at 'p' and is refused.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Returns an empty string on success, else what is wrong with the value.
using ValueParser = std::function<std::string(const std::string& value, Options& options)>;

// valueName decides which function ParseOptions calls: parse when it is set, set when it is null.
// A row must fill the matching one; --help fills neither because it is handled by name.
struct OptionDef {
  const char* name;
  const char* valueName;  // nullptr for a flag
  const char* help;
  ValueParser parse;      // for options with a value
  std::function<void(Options&)> set;  // for flags
};

// Splits at the first x of either case: "540x960" gives 540 and 960, while "540x960x2" leaves
// "960x2" as the height, which ParseWhole refuses.
std::string ParseSize(const std::string& value, Options& options) {
  auto x = value.find_first_of("xX");
  if (x == std::string::npos) return "expected WxH, for example 540x960";
  auto w = ParseWhole<int>(std::string_view(value).substr(0, x));
  auto h = ParseWhole<int>(std::string_view(value).substr(x + 1));
  if (!w || !h) return "expected WxH, for example 540x960";
  auto inRange = [](int side) { return side >= kMinWindowSide && side <= kMaxWindowSide; };
  if (!inRange(*w) || !inRange(*h))
    return "width and height must be between " + std::to_string(kMinWindowSide) + " and " +
           std::to_string(kMaxWindowSide);
  // Written only once both sides have passed, so a bad value never leaves half a size behind.
  options.width = *w;
  options.height = *h;
  return {};
}

// Both numbers count from 1 and both are required: "3:12" is pack 3, level 12, while "3:" fails on
// the empty level.
std::string ParseLevel(const std::string& value, Options& options) {
  auto colon = value.find(':');
  if (colon == std::string::npos) return "expected PACK:LEVEL, for example 3:12";
  auto pack = ParseWhole<int>(std::string_view(value).substr(0, colon));
  auto level = ParseWhole<int>(std::string_view(value).substr(colon + 1));
  if (!pack || !level) return "expected PACK:LEVEL, for example 3:12";
  if (*pack < 1 || *pack > Corvane::kPackCount) return "PACK must be between 1 and " + std::to_string(Corvane::kPackCount);
  if (*level < 1 || *level > Corvane::kLevelsPerPack) return "LEVEL must be between 1 and " + std::to_string(Corvane::kLevelsPerPack);
  options.level = LevelChoice{*pack, *level};
  return {};
}

// The modes are not one continuous range, so the value is looked up in a list: 2 and 10 pass, 3
// does not.
std::string ParseGameMode(const std::string& value, Options& options) {
  // The square board variants and the hex board's.
  static constexpr std::array<int, 5> kModes{0, 1, 2, 10, 11};
  auto mode = ParseWhole<int>(value);
  if (!mode || std::find(kModes.begin(), kModes.end(), *mode) == kModes.end())
    return "expected one of 0 (Classic), 1 (Bridge), 2 (Freeze), 10 (Hexagon), 11 (Hexa Freeze)";
  options.gameMode = *mode;
  return {};
}

// Names must match exactly, including case. The names passed over are gathered on the way, so
// after a full miss the message lists them all: "lines, line, light, sudoku".
std::string ParseGame(const std::string& value, Options& options) {
  std::string names;
  for (const GameName& game : kGameNames) {
    if (value == game.name) {
      options.game = game.kind;
      return {};
    }
    names += names.empty() ? game.name : std::string(", ") + game.name;
  }
  return "expected one of " + names;
}

// Searching backwards from position 0 can only match at the very start, which makes each rfind a
// prefix test.
std::string ParseSyncUrl(const std::string& value, Options& options) {
  // Only web addresses: the version check sends a request to it.
  if (value.rfind("https://", 0) != 0 && value.rfind("http://", 0) != 0)
    return "expected an http:// or https:// address";
  if (value.find_first_of(" \t\r\n") != std::string::npos) return "the address must not contain spaces";
  options.syncUrl = value;
  return {};
}

// The caller passes the field to fill, so --daily and --today share the same check. On failure the
// field keeps its earlier value.
std::string ParseDay(const std::string& value, std::optional<Corvane::Daily::Date>& target) {
  std::optional<Corvane::Daily::Date> date = Corvane::Daily::ParseDate(value);
  if (!date) return "expected a date YYYY-MM-DD of the years 2000 to 9999, for example 2027-01-03";
  target = *date;
  return {};
}

// The reason filled in by ReadCode leads the message, followed by a sample code.
std::string ParsePuzzle(const std::string& value, Options& options) {
  std::string reason;
  std::optional<Corvane::Daily::PuzzleCode> code = Corvane::Daily::ReadCode(value, &reason);
  if (!code) return reason + " (a code looks like B-10x13-7QK3F)";
  options.puzzle = *code;
  return {};
}

// Only an empty value, as from "--script=", is refused; whether the path exists is not looked at
// here.
std::string ParsePath(const std::string& value, std::optional<std::filesystem::path>& target) {
  if (value.empty()) return "expected a path";
  target = std::filesystem::path(value);
  return {};
}

// Built on the first call and kept for the whole run, so the pointers FindOption returns stay
// valid. Row order is also the order of the help text. Limits quoted in the help strings are plain
// text and must be changed together with the constants the parsers use.
const std::vector<OptionDef>& OptionTable() {
  static const std::vector<OptionDef> table = {
      {"--data-dir", "DIR", "folder of the stored settings and the app's files",
       [](const std::string& v, Options& o) { return ParsePath(v, o.dataDir); }, nullptr},
      {"--resources", "DIR",
       "folder holding the shipped Data/ level files (else $TANGLE_SPAN_RESOURCES, data/ beside the binary, the "
       "source tree's)",
       [](const std::string& v, Options& o) { return ParsePath(v, o.resourcesDir); }, nullptr},
      {"--seed", "N", "seed of the game's random numbers (default: from the system)",
       [](const std::string& v, Options& o) -> std::string {
         // Read as 64 bits without sign; a larger number is refused and does not wrap around.
         auto seed = ParseWhole<uint64_t>(v);
         if (!seed) return "expected a whole number of 0 or more";
         o.seed = *seed;
         return {};
       },
       nullptr},
      {"--size", "WxH", "window size in pixels (default 540x960)", ParseSize, nullptr},
      {"--offscreen", nullptr, "draw without a window, at a fixed 1/60 s step", nullptr,
       [](Options& o) { o.offscreen = true; }},
      {"--script", "FILE", "replay the timed input events of FILE",
       [](const std::string& v, Options& o) { return ParsePath(v, o.scriptFile); }, nullptr},
      {"--frames", "N", "quit after N frames",
       [](const std::string& v, Options& o) -> std::string {
         // Zero is refused too, so a stored frame count is at least 1.
         auto frames = ParseWhole<int>(v);
         if (!frames || *frames < 1) return "expected a whole number of 1 or more";
         o.frames = *frames;
         return {};
       },
       nullptr},
      {"--verbose", nullptr, "print every log entry", nullptr, [](Options& o) { o.verbose = true; }},
      {"--level", "PACK:LEVEL", "start in this level (PACK 1-15, LEVEL 1-160)", ParseLevel, nullptr},
      {"--game-mode", "N", "board variant: 0 Classic, 1 Bridge, 2 Freeze, 10 Hexagon, 11 Hexa Freeze", ParseGameMode, nullptr},
      {"--game", "NAME", "the game to play: lines (the default, also: line), light or sudoku", ParseGame, nullptr},
      {"--sync-url", "URL", "address of the version service", ParseSyncUrl, nullptr},
      {"--log-console", nullptr, "show the in-game log console on any device", nullptr,
       [](Options& o) { o.logConsole = true; }},
      {"--daily", "YYYY-MM-DD", "open the daily board of this date",
       [](const std::string& v, Options& o) { return ParseDay(v, o.daily); }, nullptr},
      {"--puzzle", "CODE", "open the board of this code (for example B-10x13-7QK3F)", ParsePuzzle, nullptr},
      {"--today", "YYYY-MM-DD", "the date the daily calendar takes for today (default: the system clock's)",
       [](const std::string& v, Options& o) { return ParseDay(v, o.today); }, nullptr},
      {"--help", nullptr, "print this help and exit", nullptr, nullptr},
  };
  return table;
}

// Compares whole names, so a shortened form such as "--off" is unknown. Returns null when no row
// matches.
const OptionDef* FindOption(std::string_view name) {
  for (const auto& option : OptionTable())
    if (name == option.name) return &option;
  return nullptr;
}

}  // namespace

// Works from left to right and stops at the first problem or at --help, so what follows is not
// checked. A repeated option overwrites the earlier value: "--frames 5 --frames 9" keeps 9.
ParsedCommandLine ParseOptions(const std::vector<std::string>& args) {
  ParsedCommandLine result;
  auto fail = [&result](std::string message) {
    result.outcome = ParsedCommandLine::Outcome::Error;
    result.error = std::move(message);
    return result;
  };

  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    std::string name = arg;
    std::optional<std::string> inlineValue;
    // Cuts at the first '=' only, so a value may hold more of them: "--data-dir=a=b" gives the
    // value "a=b".
    if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      name = arg.substr(0, eq);
      inlineValue = arg.substr(eq + 1);
    }
    const OptionDef* option = FindOption(name);
    if (!option) return fail("unknown option '" + arg + "' (see --help)");

    // Must come before the flag branch: --help has no valueName and no set function, and calling
    // an empty std::function throws.
    if (name == "--help") {
      if (inlineValue) return fail("option --help takes no value");
      result.outcome = ParsedCommandLine::Outcome::Help;
      return result;
    }
    if (!option->valueName) {
      if (inlineValue) return fail(std::string("option ") + option->name + " takes no value");
      option->set(result.options);
      continue;
    }
    // The inline value wins; otherwise the next argument is taken and skipped by the loop. One
    // that starts with "--" counts as the next option, so "--seed --offscreen" reports a missing
    // value, and a value with such a start needs the '=' form.
    std::string value;
    if (inlineValue) {
      value = *inlineValue;
    } else if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) {
      value = args[++i];
    } else {
      return fail(std::string("option ") + option->name + " needs a value " + option->valueName);
    }
    // Parsers report through the returned text, where empty means the option was stored.
    std::string problem = option->parse(value, result.options);
    if (!problem.empty())
      return fail(std::string("option ") + option->name + ": bad value '" + value + "': " + problem);
  }
  return result;
}

// Lists the rows of OptionTable, so a new option shows up here by itself; the exit codes below are
// written by hand.
std::string UsageText(const std::string& programName) {
  std::string text = "Usage: " + programName + " [options]\n\nTangle Span, a line puzzle with bridges (and, with --game light, a rotate-to-light game; with --game sudoku, Sudoku).\n\nOptions:\n";
  for (const auto& option : OptionTable()) {
    std::string left = std::string("  ") + option.name;
    if (option.valueName) left += std::string(" ") + option.valueName;
    // Pads the left part to 24 characters so the help texts line up: "  --size WxH" has 12 and
    // gets 12 blanks. A part that already fills the column gets two blanks, so it never touches
    // its help.
    if (left.size() < 24) left.resize(24, ' ');
    else left += "  ";
    text += left + option.help + "\n";
  }
  text += "\nExit codes: 0 normal end, 1 the window or renderer could not start, 2 bad options or script.\n";
  return text;
}

}  // namespace app
