/*
 * Picks random entries from a difficulty's list, has the board transform each one, and keeps the
 * first whose puzzle the solver finds to have a single solution equal to the expected one. When
 * the attempts run out, it goes through the stored entries untransformed with the same test. The
 * board and the solver are shared working state, so results are read from them before the next
 * attempt.
 */
#include "sudoku/puzzle_choice.h"

#include "engine/log.h"
#include "engine/random.h"
#include "state/settings.h"
#include "sudoku/data.h"

namespace Sudoku {

namespace {

// The stored entry played when no transformed attempt passed: the first of the list
// that passes the test as stored, else the game's own first Easy entry.
ChosenPuzzle VerifiedStoredEntry(const std::vector<std::string>& list, Board& board, Solver& solver,
                                 engine::Log& log) {
  for (const auto& lists : {&list, &Data::Easy}) {
    for (const std::string& entry : *lists) {
      auto bar = entry.find('|');
      if (bar == std::string::npos) continue;
      auto puzzle = ParseGrid(entry.substr(0, bar));
      auto solution = ParseGrid(entry.substr(bar + 1));
      if (!puzzle || !solution || !AcceptPuzzle(*puzzle, *solution, solver, log)) continue;
      // The board still holds the last failed attempt, so it is set to match the entry returned.
      board.puzzle = *puzzle;
      board.solution = *solution;
      return {*puzzle, *solution, false};
    }
  }
  log.Error("No stored Sudoku entry passes the test");
  return {board.puzzle, board.solution, false};
}

}  // namespace

bool AcceptPuzzle(const Grid& puzzle, const Grid& solution, Solver& solver, engine::Log& log) {
  // The count must be checked before the comparison, since a puzzle with several solutions could
  // still list the expected one first.
  if (!solver.Solve(Solver::CopyBoard(puzzle)) || solver.SolutionCount() != 1) return false;
  Grid found = solver.GetFirstSolution();
  for (int r = 0; r < kSize; ++r) {
    for (int c = 0; c < kSize; ++c) {
      if (found[r][c] != solution[r][c]) {
        log.Info("Not same " + std::to_string(r) + " " + std::to_string(c) + " " + std::to_string(solution[r][c]) +
                 " " + std::to_string(found[r][c]));
        return false;
      }
    }
  }
  log.Info("Unique solver with same solution");
  return true;
}

ChosenPuzzle ChoosePuzzle(Corvane::Settings& settings, Board& board, Solver& solver, engine::Random& random,
                          engine::Log& log, int& currentCheck) {
  int stored = settings.DIFFICULT();
  if (stored < 0 || stored > 3) {
    stored = 0;
    settings.DIFFICULT(0);
  }
  return ChoosePuzzleFrom(Data::ListOf(static_cast<Difficult>(stored)), board, solver, random, log, currentCheck);
}

ChosenPuzzle ChoosePuzzleFrom(const std::vector<std::string>& list, Board& board, Solver& solver,
                              engine::Random& random, engine::Log& log, int& currentCheck) {
  for (size_t attempt = 0; attempt < list.size(); ++attempt) {
    // Entries are drawn with repetition, so a list of 100 gives 100 attempts but not necessarily
    // 100 different entries.
    const std::string& entry = list[random.Range(0, static_cast<int>(list.size()))];
    auto bar = entry.find('|');
    std::string puzzleText = entry.substr(0, bar);
    // Without a bar, npos + 1 would wrap to 0 and the whole entry would be taken as the solution.
    std::string solutionText = bar == std::string::npos ? "" : entry.substr(bar + 1);
    Grid puzzle = board.GetMap(puzzleText, solutionText);
    ++currentCheck;
    log.Info("Solution  " + std::to_string(currentCheck) + " " + puzzleText + " " + solutionText);
    if (AcceptPuzzle(puzzle, board.GetSolution(), solver, log)) return {puzzle, board.GetSolution(), true};
  }
  return VerifiedStoredEntry(list, board, solver, log);
}

}  // namespace Sudoku
