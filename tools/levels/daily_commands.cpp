// The boards made at run time: `daily` writes a date's board, `make` a custom board from
// a mode, size and seed (its code on standard error), `code` the board of a code. Each
// writes the level text (the solution in its lines, the bridge on Bridge boards) and a
// line feed to standard output.
#include <cstdio>

#include "arguments.h"
#include "commands.h"
#include "daily/daily_board.h"

namespace tangle_levels {

namespace {

using namespace Corvane::Daily;
using Corvane::GameMode;

// The last step of all three commands. A code without a board gives kFailed and not kBadInput,
// since the command line itself was usable. Standard output then stays empty, so a redirected file
// never holds an error message.
int WriteBoard(const PuzzleCode& code) {
  const std::optional<UniqueBoard> board = BoardOfCode(code);
  if (!board) {
    std::fprintf(stderr, "tangle-levels: no unique board could be made for %s\n", WriteCode(code).c_str());
    return kFailed;
  }
  std::printf("%s\n", board->text.c_str());
  return kOk;
}

// Without --mode the caller's value stays as it was, so each command sets its own default
// beforehand. A bad mode also leaves it untouched.
bool ReadMode(const Arguments& args, GameMode& mode, std::string* error) {
  if (!args.Has("mode")) return true;
  std::optional<int> parsed = ParseMode(args.options.at("mode"), error);
  if (!parsed) return false;
  mode = static_cast<GameMode>(*parsed);
  return true;
}

}  // namespace

// Turns the date and mode into a PuzzleCode, so a daily board is made along the same path as one
// from `make` or `code`.
int RunDaily(const std::vector<std::string>& words) {
  std::string error;
  auto args = ParseArguments(words, {"date", "mode"}, &error);
  if (!args) return BadInput(error);
  if (!args->positional.empty()) return BadInput("daily takes no word \"" + args->positional.front() + "\"");
  if (!args->Has("date")) return BadInput("daily needs --date YYYY-MM-DD");
  const std::optional<Date> date = ParseDate(args->options.at("date"));
  if (!date) return BadInput("date \"" + args->options.at("date") + "\" is not a date YYYY-MM-DD from 2000 on");
  // The default when --mode is absent.
  GameMode mode = GameMode::Bridge;
  if (!ReadMode(*args, mode, &error)) return BadInput(error);
  return WriteBoard(DailyCode(*date, mode));
}

// Fills a PuzzleCode field by field. The mode must be read before the size is judged, because the
// sizes allowed depend on it.
int RunMake(const std::vector<std::string>& words) {
  std::string error;
  auto args = ParseArguments(words, {"mode", "size", "seed"}, &error);
  if (!args) return BadInput(error);
  if (!args->positional.empty()) return BadInput("make takes no word \"" + args->positional.front() + "\"");
  if (!args->Has("size") || !args->Has("seed")) return BadInput("make needs --size CxR and --seed S");
  PuzzleCode code;
  if (!ReadMode(*args, code.mode, &error)) return BadInput(error);
  const std::string& sizeText = args->options.at("size");
  // The bounds 1 to 99 only sort out text that is no plausible size; SizeFits below applies the
  // limits of the mode. So "0x5" gets the message about the form, and a well-formed size the mode
  // does not make gets the one naming its smallest and largest size.
  const std::optional<Corvane::BoardSize> size = ParseBoardSize(sizeText, 1, 99);
  if (!size) return BadInput("size \"" + sizeText + "\" is not CxR");
  code.size = *size;
  if (!SizeFits(code.mode, code.size)) {
    const Corvane::BoardSize low = SmallestSize(code.mode), high = LargestSize(code.mode);
    return BadInput("size " + sizeText + " is not one this mode makes (" + std::to_string(low.columns) + "x" +
                    std::to_string(low.rows) + " to " + std::to_string(high.columns) + "x" + std::to_string(high.rows) +
                    (Corvane::RulesOf(code.mode).hexBoard ? ", odd rows, columns at least rows)" : ")"));
  }
  // The highest seed is one below kSeedCount, as counting starts at 0. The value is known to be in
  // this range before it is narrowed to 32 bits.
  const auto seed = ParseWhole(args->options.at("seed"), 0, kSeedCount - 1);
  if (!seed) return BadInput("seed \"" + args->options.at("seed") + "\" is not a number 0 to " + std::to_string(kSeedCount - 1));
  code.seed = static_cast<uint32_t>(*seed);
  // Goes to standard error so that standard output carries the level text alone. It is written
  // before the board is made, so the code is shown even when no board comes of it.
  std::fprintf(stderr, "%s\n", WriteCode(code).c_str());
  return WriteBoard(code);
}

// The code carries mode, size and seed together, so no option is allowed: with the empty set,
// ParseArguments refuses every word that starts with "--".
int RunCode(const std::vector<std::string>& words) {
  std::string error;
  auto args = ParseArguments(words, {}, &error);
  if (!args) return BadInput(error);
  // Checked before front() is called below, which needs at least one word.
  if (args->positional.size() != 1) return BadInput("code takes one code, such as B-10x13-7QK3F");
  std::string reason;
  // ReadCode's reason is passed on in the message, so the user learns what is wrong with the code.
  const std::optional<PuzzleCode> code = ReadCode(args->positional.front(), &reason);
  if (!code) return BadInput("\"" + args->positional.front() + "\" is no board code: " + reason);
  return WriteBoard(*code);
}

}  // namespace tangle_levels
