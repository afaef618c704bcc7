#include "solver/difficulty.h"

#include <chrono>
#include <cmath>

namespace Corvane::Pipeway {

namespace {
// The local-rules search stops past this many nodes, and the board counts as that hard
// (its difficulty a lower bound). The Bridge boards stay well below it (the hardest
// 8 x 10 ones need about 10^6 nodes); on the 11 x 9 hexagon most boards of the last
// packs pass it, and past it they still sort as the hardest. A higher limit mostly
// adds search time on those: at 20 million the hexagon build took more than twice
// as long.
constexpr uint64_t kLocalNodeLimit = 5'000'000;

using Clock = std::chrono::steady_clock;
double MillisSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}
}  // namespace

int DifficultyScore(uint64_t localGuesses, int openCells, int lines) {
  double perLine = lines > 0 ? static_cast<double>(openCells) / lines : 0.0;
  return static_cast<int>(std::lround(10.0 * std::log2(1.0 + static_cast<double>(localGuesses)) + perLine));
}

LevelAnalysis AnalyseLevel(const SquarePuzzle& puzzle) {
  LevelAnalysis analysis;
  Clock::time_point start = Clock::now();
  SolverResult exact = SolveSquare(puzzle, {2, 0, SolverRules::Full});
  analysis.fullMillis = MillisSince(start);
  analysis.error = exact.error;
  analysis.solutions = exact.solutions;
  analysis.fullNodes = exact.nodes;
  analysis.firstSolution = std::move(exact.firstSolution);
  if (!analysis.error.empty() || analysis.solutions != 1) return analysis;

  start = Clock::now();
  SolverResult local = SolveSquare(puzzle, {2, kLocalNodeLimit, SolverRules::Local});
  analysis.localMillis = MillisSince(start);
  analysis.localGuesses = local.guesses;
  analysis.localNodes = local.nodes;
  analysis.localComplete = local.complete;
  int open = puzzle.columns * puzzle.rows - static_cast<int>(puzzle.frozen.size());
  analysis.difficulty = DifficultyScore(local.guesses, open, static_cast<int>(puzzle.ends.size()));
  return analysis;
}

}  // namespace Corvane::Pipeway
