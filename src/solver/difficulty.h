// How hard a board is for a person. A person solves by local deductions (a line end
// with one way on, a cell only one line end can reach, a cell that could no longer be
// filled) and guesses when those run out. So the measure is the number of guesses an
// exhaustive search needs with only those local rules (the solver's Local rules),
// taken on a log scale because each guess roughly doubles the work, plus the mean
// line length: long lines that wind over the board are harder to see than short ones.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "solver/square_solver.h"

namespace Corvane::Pipeway {

struct LevelAnalysis {
  std::string error;            // a malformed puzzle
  int solutions = 0;            // 0, 1 or 2 (2 meaning "two or more")
  std::vector<std::vector<GridPos>> firstSolution;
  uint64_t fullNodes = 0;       // work of the exact count (its states)
  uint64_t localGuesses = 0;    // guesses with local rules only (unique boards)
  uint64_t localNodes = 0;
  bool localComplete = true;    // false when the local-rules search hit its node limit
                                // (then the difficulty is a lower bound)
  int difficulty = 0;           // DifficultyScore (unique boards; 0 otherwise)
  double fullMillis = 0;        // time of the exact count
  double localMillis = 0;       // time of the local-rules search
};

// 10 x log2(1 + guesses) + cells per line, rounded.
int DifficultyScore(uint64_t localGuesses, int openCells, int lines);

// Counts the solutions (up to 2) and, for a board with exactly one, measures it.
LevelAnalysis AnalyseLevel(const SquarePuzzle& puzzle);

}  // namespace Corvane::Pipeway
