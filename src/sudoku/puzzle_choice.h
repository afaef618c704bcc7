// The puzzle of a new game: a stored entry of the chosen difficulty, transformed to
// look new, and accepted only when the solver proves it has exactly one solution and
// that this is the transformed stored one.
#pragma once

#include <string>
#include <vector>

#include "sudoku/board.h"
#include "sudoku/solver.h"

namespace Corvane {
class Settings;
}
namespace engine {
class Log;
class Random;
}  // namespace engine

namespace Sudoku {

struct ChosenPuzzle {
  Grid puzzle{};
  Grid solution{};
  bool accepted = false;  // false: no transformed attempt passed, a verified stored entry is played
};

// The acceptance test: one solution, equal to `solution` cell by cell. Solves a copy,
// so `puzzle` is never touched.
bool AcceptPuzzle(const Grid& puzzle, const Grid& solution, Solver& solver, engine::Log& log);

// Reads DIFFICULT (any value outside 0-3 plays Easy and stores 0), then makes at most
// as many attempts as the list has entries. `currentCheck` counts the attempts for
// the log. Does not touch the saved game; the caller writes it.
ChosenPuzzle ChoosePuzzle(Corvane::Settings& settings, Board& board, Solver& solver, engine::Random& random,
                          engine::Log& log, int& currentCheck);
// The attempts on one list of "puzzle|solution" entries. When none passes, the first
// entry of the list that passes as stored is played (else the first Easy entry), so
// the game never shows a board the test did not prove.
ChosenPuzzle ChoosePuzzleFrom(const std::vector<std::string>& list, Board& board, Solver& solver,
                              engine::Random& random, engine::Log& log, int& currentCheck);

}  // namespace Sudoku
