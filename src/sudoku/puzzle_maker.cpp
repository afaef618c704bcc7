#include "sudoku/puzzle_maker.h"

#include <bit>
#include <vector>

#include "engine/random.h"
#include "sudoku/solver.h"

namespace Sudoku {

namespace {

constexpr uint16_t kAllDigits = 0x1FF;

uint16_t Bit(int digit) { return static_cast<uint16_t>(1u << (digit - 1)); }

// Candidates of an empty cell: the digits its row, column and box do not hold yet.
uint16_t CandidatesOf(const Grid& grid, int cell) {
  uint16_t used = 0;
  for (int peer : PeersOf(cell)) {
    int value = grid[RowOf(peer)][ColumnOf(peer)];
    if (value != 0) used |= Bit(value);
  }
  return static_cast<uint16_t>(kAllDigits & ~used);
}

int& At(Grid& grid, int cell) { return grid[RowOf(cell)][ColumnOf(cell)]; }

// Places a single if there is one: a naked single first, else (when allowed) a
// hidden single. False when no single is left or a cell has no candidate.
bool PlaceOneSingle(Grid& grid, bool hidden) {
  std::array<uint16_t, kCells> candidates{};
  for (int cell = 0; cell < kCells; ++cell) {
    if (At(grid, cell) != 0) continue;
    candidates[cell] = CandidatesOf(grid, cell);
    if (candidates[cell] == 0) return false;
    if (std::popcount(candidates[cell]) == 1) {
      At(grid, cell) = std::countr_zero(candidates[cell]) + 1;
      return true;
    }
  }
  if (!hidden) return false;
  for (int unit = 0; unit < 27; ++unit) {
    for (int digit = 1; digit <= 9; ++digit) {
      int place = -1, places = 0;
      for (int i = 0; i < kSize; ++i) {
        int cell = unit < 9 ? CellOfRow(unit, i) : unit < 18 ? CellOfColumn(unit - 9, i) : CellOfBox(unit - 18, i);
        if (At(grid, cell) == 0 && (candidates[cell] & Bit(digit))) {
          place = cell;
          ++places;
        }
      }
      if (places == 1) {
        At(grid, place) = digit;
        return true;
      }
    }
  }
  return false;
}

bool SolvedBySingles(Grid grid, bool hidden) {
  while (PlaceOneSingle(grid, hidden)) {
  }
  for (const auto& row : grid) {
    for (int value : row) {
      if (value == 0) return false;
    }
  }
  return true;
}

int Clues(const Grid& grid) {
  int clues = 0;
  for (const auto& row : grid) {
    for (int value : row) clues += value != 0;
  }
  return clues;
}

bool FillFrom(Grid& grid, int cell, engine::Random& random) {
  if (cell == kCells) return true;
  std::vector<int> digits{1, 2, 3, 4, 5, 6, 7, 8, 9};
  engine::ShuffleByValue(digits, random);
  uint16_t allowed = CandidatesOf(grid, cell);
  for (int digit : digits) {
    if (!(allowed & Bit(digit))) continue;
    At(grid, cell) = digit;
    if (FillFrom(grid, cell + 1, random)) return true;
  }
  At(grid, cell) = 0;
  return false;
}

// Whether a puzzle under way may lose one more given while staying on course for the
// grade: the easy grades keep being solvable by their singles.
bool StaysInReach(Grade grade, const Grid& puzzle) {
  if (grade == Grade::Easy) return SolvedBySingles(puzzle, false);
  if (grade == Grade::Medium) return SolvedBySingles(puzzle, true);
  return true;
}

}  // namespace

PuzzleFacts Examine(const Grid& puzzle) {
  PuzzleFacts facts;
  facts.clues = Clues(puzzle);
  Solver solver;
  solver.Solve(puzzle);
  facts.solutions = solver.SolutionCount();
  facts.guesses = solver.Guesses();
  facts.nakedSingles = SolvedBySingles(puzzle, false);
  facts.singles = facts.nakedSingles || SolvedBySingles(puzzle, true);
  return facts;
}

std::optional<Grade> GradeOf(const PuzzleFacts& facts) {
  if (facts.solutions != 1) return std::nullopt;
  if (facts.nakedSingles) {
    if (facts.clues >= kEasyMinClues) return Grade::Easy;
    return std::nullopt;
  }
  if (facts.singles) return Grade::Medium;
  if (facts.guesses <= kHardMaxGuesses) return Grade::Hard;
  if (facts.guesses >= kExpertMinGuesses) return Grade::Expert;
  return std::nullopt;
}

Grid RandomSolution(engine::Random& random) {
  Grid grid{};
  FillFrom(grid, 0, random);
  return grid;
}

namespace {

// Takes givens away in a random order while the puzzle keeps one solution (and, for
// the easy grades, stays solvable by their singles) until `done` accepts the result.
template <class Accept>
std::string MakeWhere(std::optional<Grade> grade, engine::Random& random, Accept done) {
  Solver solver;
  for (;;) {
    Grid solution = RandomSolution(random);
    Grid puzzle = solution;
    std::vector<int> cells;
    for (int cell = 0; cell < kCells; ++cell) cells.push_back(cell);
    engine::ShuffleByValue(cells, random);
    int clues = kCells;
    for (int cell : cells) {
      if (grade == Grade::Easy && clues <= kEasyMinClues) break;
      int given = At(puzzle, cell);
      At(puzzle, cell) = 0;
      bool keeps = solver.Solve(puzzle) && solver.SolutionCount() == 1 && (!grade || StaysInReach(*grade, puzzle));
      if (keeps) {
        --clues;
      } else {
        At(puzzle, cell) = given;
      }
    }
    if (done(Examine(puzzle))) return GridText(puzzle) + "|" + GridText(solution);
  }
}

}  // namespace

std::string MakeEntry(Grade grade, engine::Random& random) {
  return MakeWhere(grade, random, [grade](const PuzzleFacts& facts) { return GradeOf(facts) == grade; });
}

std::string MakeToughEntry(engine::Random& random) {
  return MakeWhere(std::nullopt, random,
                   [](const PuzzleFacts& facts) { return facts.solutions == 1 && !facts.singles; });
}

const char* GradeName(Grade grade) {
  switch (grade) {
    case Grade::Easy:
      return "easy";
    case Grade::Medium:
      return "medium";
    case Grade::Hard:
      return "hard";
    default:
      return "expert";
  }
}

std::optional<Grade> GradeFromName(const std::string& name) {
  for (Grade grade : {Grade::Easy, Grade::Medium, Grade::Hard, Grade::Expert}) {
    if (name == GradeName(grade)) return grade;
  }
  return std::nullopt;
}

}  // namespace Sudoku
