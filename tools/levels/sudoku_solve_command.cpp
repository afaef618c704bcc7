// tangle-levels sudoku-solve: reads Sudoku puzzles on standard input, one per line,
// and prints for each the solution count (0, 1 or 2+) and, when there is one, the
// smallest solution in reading order as 81 digits.
#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>

#include "arguments.h"
#include "commands.h"
#include "sudoku/solver.h"

namespace tangle_levels {

int RunSudokuSolve(const std::vector<std::string>& words) {
  std::string error;
  auto args = ParseArguments(words, {"timer"}, &error);
  if (!args) return BadInput(error);
  if (!args->positional.empty()) return BadInput("sudoku-solve reads standard input and takes no file");
  bool timer = false;
  if (args->Has("timer")) {
    const std::string& value = args->options.at("timer");
    if (value != "on" && value != "off") return BadInput("--timer takes on or off");
    timer = value == "on";
  }

  // Thousands of lines go through here; the C++ streams need not stay in step with stdio.
  std::ios::sync_with_stdio(false);
  Sudoku::Solver solver;
  std::string line;
  std::string out;
  for (int number = 1; std::getline(std::cin, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string why;
    auto grid = Sudoku::ParseGrid(line, &why);
    if (!grid) {
      std::fputs(out.c_str(), stdout);
      return BadInput("line " + std::to_string(number) + ": " + why);
    }
    auto start = std::chrono::steady_clock::now();
    solver.Solve(*grid);
    auto took = std::chrono::steady_clock::now() - start;
    int count = solver.SolutionCount();
    out += count == 0 ? "0" : count == 1 ? "1 " : "2+ ";
    if (count > 0) out += Sudoku::GridText(solver.GetFirstSolution());
    out += '\n';
    if (timer) {
      std::fprintf(stderr, "time %.3f us\n", std::chrono::duration<double, std::micro>(took).count());
    }
    if (out.size() > 1 << 16) {
      std::fputs(out.c_str(), stdout);
      out.clear();
    }
  }
  std::fputs(out.c_str(), stdout);
  return kOk;
}

}  // namespace tangle_levels
