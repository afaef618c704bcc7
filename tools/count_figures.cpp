// Times the exact count of level files, printed, never asserted: the median, p99 and
// maximum over the files, each counted once in this process. The same source runs on
// the desktop and, built by the browser preset, under Node (build/web/count_figures.js,
// which reads the files from the disk), so both sides time the same boards.
// Usage: count_figures MODE COLUMNSxROWS FILE...
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "lines/level/level_file.h"
#include "solver/board_puzzle.h"
#include "solver/square_solver.h"

namespace {

using Clock = std::chrono::steady_clock;

double At(const std::vector<double>& sorted, double q) {
  return sorted[std::min(sorted.size() - 1, static_cast<std::size_t>(q * static_cast<double>(sorted.size() - 1) + 0.5))];
}

}  // namespace

int main(int argc, char** argv) {
  int columns = 0, rows = 0;
  if (argc < 4 || std::sscanf(argv[2], "%dx%d", &columns, &rows) != 2) {
    std::fprintf(stderr, "usage: count_figures MODE COLUMNSxROWS FILE...\n");
    return 2;
  }
  const int mode = std::atoi(argv[1]);
  std::vector<double> millis;
  int counted[3] = {0, 0, 0};
  for (int i = 3; i < argc; ++i) {
    std::ifstream in(argv[i]);
    std::stringstream text;
    text << in.rdbuf();
    std::string why;
    const auto level = Corvane::Pipeway::ReadLevelText(text.str(), mode, columns, rows, &why);
    if (!level) {
      std::fprintf(stderr, "%s: %s\n", argv[i], why.c_str());
      return 2;
    }
    const auto puzzle = Corvane::Pipeway::PuzzleOfLevel(*level, {columns, rows}, Corvane::RulesOf(mode).hexBoard);
    const Clock::time_point start = Clock::now();
    const auto result = Corvane::Pipeway::SolveSquare(puzzle);
    millis.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    ++counted[std::min(2, result.solutions)];
  }
  std::sort(millis.begin(), millis.end());
  std::printf("%zu boards (%d none, %d one, %d two or more): median %.3f ms, p99 %.3f ms, max %.3f ms\n",
              millis.size(), counted[0], counted[1], counted[2], At(millis, 0.5), At(millis, 0.99), millis.back());
  return 0;
}
