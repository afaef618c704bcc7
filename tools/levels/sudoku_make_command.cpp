// tangle-levels sudoku-make: makes Sudoku puzzles of one grade, each with exactly one
// solution, as "puzzle|solution" lines (the form of the game's stored lists). The
// grade "tough" makes minimal puzzles that singles cannot solve (the benchmark's hard
// sets). The same seed makes the same puzzles.
#include <cstdio>

#include "arguments.h"
#include "commands.h"
#include "engine/random.h"
#include "sudoku/puzzle_maker.h"

namespace tangle_levels {

int RunSudokuMake(const std::vector<std::string>& words) {
  std::string error;
  auto args = ParseArguments(words, {"grade", "count", "seed", "puzzles-only"}, &error);
  if (!args) return BadInput(error);
  if (!args->Has("grade") || !args->Has("count") || !args->Has("seed")) {
    return BadInput("sudoku-make needs --grade easy|medium|hard|expert|tough, --count N and --seed S");
  }
  const std::string& gradeName = args->options.at("grade");
  bool tough = gradeName == "tough";
  auto grade = Sudoku::GradeFromName(gradeName);
  if (!grade && !tough) return BadInput("--grade takes easy, medium, hard, expert or tough");
  auto count = ParseWhole(args->options.at("count"), 1, 1000000);
  if (!count) return BadInput("--count takes a whole number from 1 to 1000000");
  auto seed = ParseSeed(args->options.at("seed"));
  if (!seed) return BadInput("--seed takes a whole number");
  bool puzzlesOnly = false;
  if (args->Has("puzzles-only")) {
    const std::string& value = args->options.at("puzzles-only");
    if (value != "yes" && value != "no") return BadInput("--puzzles-only takes yes or no");
    puzzlesOnly = value == "yes";
  }

  engine::Random random(*seed);
  for (int64_t i = 0; i < *count; ++i) {
    std::string entry = tough ? Sudoku::MakeToughEntry(random) : Sudoku::MakeEntry(*grade, random);
    if (puzzlesOnly) entry.resize(Sudoku::kCells);
    std::printf("%s\n", entry.c_str());
    std::fflush(stdout);
  }
  return kOk;
}

}  // namespace tangle_levels
