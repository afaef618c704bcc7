#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "arguments.h"
#include "engine/user_file.h"
#include "lines/level/level_file.h"
#include "lines/shape/board_shape.h"
#include "commands.h"
#include "solver/board_picture.h"
#include "solver/board_puzzle.h"
#include "solver/difficulty.h"

namespace tangle_levels {

namespace {

using namespace Corvane;
using namespace Corvane::Pipeway;

constexpr std::size_t kMaxFileBytes = 1024 * 1024;

using Size = BoardSize;

// Mode and pack from a path ending in Data/<mode>/<pack>/lv_<level>, where present.
void ReadPath(const std::filesystem::path& file, std::optional<int>& mode, std::optional<int>& pack) {
  std::vector<std::string> parts;
  for (const auto& part : file.lexically_normal()) parts.push_back(part.string());
  // The path is used as given, not made absolute, so all four trailing parts must be present.
  // Data/2/7/lv_30 gives mode 2 and pack 7, while 7/lv_30 alone gives neither.
  if (parts.size() < 4 || parts[parts.size() - 4] != "Data") return;
  std::string ignored;
  // Values already set by an option win over the path. A folder name that does not parse leaves
  // the value empty without an error, and the caller then falls back.
  if (!mode) mode = ParseMode(parts[parts.size() - 3], &ignored);
  if (!pack) {
    auto number = ParseWhole(parts[parts.size() - 2], 1, 15);
    if (number) pack = static_cast<int>(*number);
  }
}

// The largest board side solve takes: the count answers exactly on every board up to
// this size, square or hexagon.
constexpr int kMaxSolveSide = 30;


std::optional<std::string> ReadFile(const std::filesystem::path& file, std::string* error) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) {
    *error = "no file " + file.string();
    return std::nullopt;
  }
  if (std::filesystem::is_directory(file, ec)) {
    *error = file.string() + " is not a file";
    return std::nullopt;
  }
  // A regular file only, up to the cap: a FIFO or a device would be read for ever.
  std::string why;
  std::optional<std::string> text = engine::ReadUserFile(file, kMaxFileBytes, &why);
  if (!text) *error = file.string() + " " + why;
  return text;
}

// Keeps just the two ends of each line, so the solver must find the paths again. Every line needs
// at least one cell, and all cells must lie within the size, because neither front() nor the index
// is checked.
SquarePuzzle PuzzleOf(const LevelData& level, Size size) {
  SquarePuzzle puzzle;
  puzzle.columns = size.columns;
  puzzle.rows = size.rows;
  puzzle.bridge = level.bridge;
  std::vector<bool> listed(static_cast<std::size_t>(size.columns * size.rows), false);
  for (const auto& [key, cells] : level.lines) {
    puzzle.ends.push_back({cells.front(), cells.back()});
    // Cells are numbered row by row: with 5 columns, x 2 and y 3 give 3 * 5 + 2 = 17. The later
    // loop over the board must use the same formula.
    for (GridPos p : cells) listed[static_cast<std::size_t>(p.y * static_cast<float>(size.columns) + p.x)] = true;
  }
  // A cell that no line of the level covers is marked frozen.
  for (int y = 0; y < size.rows; ++y)
    for (int x = 0; x < size.columns; ++x)
      if (!listed[static_cast<std::size_t>(y * size.columns + x)])
        puzzle.frozen.push_back({static_cast<float>(x), static_cast<float>(y)});
  return puzzle;
}

// Side by side: the puzzle, then the solution.
std::string Pictures(const SquarePuzzle& puzzle, const std::vector<std::vector<GridPos>>& lines, bool colour) {
  std::stringstream left(BoardPicture(puzzle, {}, colour)), right(BoardPicture(puzzle, lines, colour));
  std::string out, a, b;
  while (std::getline(left, a) && std::getline(right, b)) out += a + "     " + b + "\n";
  return out;
}

// Solves one file and prints its count, time and pictures.
int SolveFile(const std::filesystem::path& file, std::optional<int> mode, std::optional<int> pack,
              std::optional<Size> asked, bool rate) {
  std::string error;
  ReadPath(file, mode, pack);
  if (!mode) mode = 1;

  std::optional<std::string> text = ReadFile(file, &error);
  if (!text) return BadInput(error);

  // The board's own reader; without a pack every board size is tried, smallest first.
  std::vector<Size> sizes;
  if (asked)
    sizes.push_back(*asked);
  else if (pack)
    sizes.push_back(BoardSizeOf(RulesOf(*mode), *pack));
  else
    for (int p : {1, 2, 4, 7, 11}) sizes.push_back(BoardSizeOf(RulesOf(*mode), p));
  std::optional<LevelData> level;
  Size size{};
  std::string reason;
  for (Size candidate : sizes) {
    std::string why;
    level = ReadLevelText(*text, *mode, candidate.columns, candidate.rows, &why);
    if (level) {
      size = candidate;
      break;
    }
    if (reason.empty()) reason = why;
  }
  if (!level) return BadInput(file.string() + " is not a level of mode " + std::to_string(*mode) + ": " + reason);

  const bool hexBoard = RulesOf(*mode).hexBoard;
  SquarePuzzle puzzle = hexBoard ? PuzzleOfLevel(*level, size, true) : PuzzleOf(*level, size);
  auto start = std::chrono::steady_clock::now();
  LevelAnalysis analysis;
  if (rate) {
    analysis = AnalyseLevel(puzzle);
  } else {
    SolverResult exact = SolveSquare(puzzle, {2, 0, SolverRules::Full});
    analysis.error = exact.error;
    analysis.solutions = exact.solutions;
    analysis.firstSolution = std::move(exact.firstSolution);
  }
  double millis = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  if (!analysis.error.empty()) return BadInput(file.string() + ": " + analysis.error);
  const std::string count = analysis.solutions >= 2 ? "2+" : std::to_string(analysis.solutions);
  std::printf("%s: %d x %d, %zu lines, mode %d\nsolutions: %s\n", file.string().c_str(), size.columns, size.rows,
              puzzle.ends.size(), *mode, count.c_str());
  if (analysis.solutions == 1 && rate)
    std::printf("difficulty: %s%d\n", analysis.localComplete ? "" : "at least ", analysis.difficulty);
  if (rate)
    std::printf("time: %.3f ms (count %.3f ms, difficulty %.3f ms)\n", millis, analysis.fullMillis, analysis.localMillis);
  else
    std::printf("time: %.3f ms (count %.3f ms)\n", millis, millis);
  bool colour = isatty(STDOUT_FILENO) != 0;
  // The text pictures draw the square grid only.
  if (hexBoard) return kOk;
  if (analysis.solutions > 0) {
    std::printf("%s", Pictures(puzzle, analysis.firstSolution, colour).c_str());
  } else {
    std::printf("%s", BoardPicture(puzzle, {}, colour).c_str());
  }
  return kOk;
}

}  // namespace

// Several files are solved one after another in one process, each printed as alone.
int RunSolve(const std::vector<std::string>& words) {
  std::string error;
  auto args = ParseArguments(words, {"mode", "pack", "size", "difficulty"}, &error);
  if (!args) return BadInput(error);
  if (args->positional.empty())
    return BadInput("solve needs a level file: solve FILE... [--mode M] [--pack P | --size CxR] [--difficulty no]");
  // A pack names its own board size: both at once would leave one of them unheeded.
  if (args->Has("pack") && args->Has("size")) return BadInput("solve takes --pack P or --size CxR, not both");
  std::optional<int> mode, pack;
  if (args->Has("mode")) {
    mode = ParseMode(args->options.at("mode"), &error);
    if (!mode) return BadInput(error);
  }
  if (args->Has("pack")) {
    auto number = ParseWhole(args->options.at("pack"), 1, 15);
    if (!number) return BadInput("pack \"" + args->options.at("pack") + "\" is not a pack number 1 to 15");
    pack = static_cast<int>(*number);
  }
  std::optional<Size> asked;
  if (args->Has("size")) {
    asked = ParseBoardSize(args->options.at("size"), 1, kMaxSolveSide);
    if (!asked) return BadInput("size \"" + args->options.at("size") + "\" is not COLUMNSxROWS, each 1 to " +
                         std::to_string(kMaxSolveSide));
  }
  // The difficulty search can take far longer than the count; a count alone skips it.
  bool rate = true;
  if (args->Has("difficulty")) {
    const std::string& value = args->options.at("difficulty");
    if (value != "yes" && value != "no") return BadInput("difficulty \"" + value + "\" is not yes or no");
    rate = value == "yes";
  }
  int worst = kOk;
  for (const std::string& file : args->positional) worst = std::max(worst, SolveFile(file, mode, pack, asked, rate));
  return worst;
}

}  // namespace tangle_levels
