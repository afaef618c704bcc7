// Makes and grades puzzles: the tool behind the game's stored puzzle lists and the
// benchmark's hard sets, so all can be made again from a seed.
//
// Grading, from easy to hard:
//   Easy    every step is a naked single (a cell with one candidate left); at least
//           kEasyMinClues givens;
//   Medium  naked and hidden singles (a digit with one place in a row, column or box)
//           solve it, and hidden singles are needed;
//   Hard    singles stall, so the solver has to guess; proving the one solution takes
//           at most kHardMaxGuesses guesses under singles propagation;
//   Expert  singles stall and the proof takes at least kExpertMinGuesses guesses.
// The guesses are those of Solver (most constrained cell first, singles between
// guesses), so a change to its propagation or its choice of cell regrades puzzles;
// the data test then says which stored entry moved.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "sudoku/grid.h"

namespace engine {
class Random;
}

namespace Sudoku {

enum class Grade { Easy = 0, Medium = 1, Hard = 2, Expert = 3 };

constexpr int kEasyMinClues = 36;
constexpr int64_t kHardMaxGuesses = 12;
constexpr int64_t kExpertMinGuesses = 40;

struct PuzzleFacts {
  int clues = 0;
  int solutions = 0;       // 0, 1 or 2 (two or more)
  bool nakedSingles = false;  // naked singles alone solve it
  bool singles = false;       // naked and hidden singles solve it
  int64_t guesses = 0;     // guesses of the solver proving the solution count
};

PuzzleFacts Examine(const Grid& puzzle);
// The grade of a puzzle with one solution, or nothing when it fits none of the four
// (for instance between Hard and Expert).
std::optional<Grade> GradeOf(const PuzzleFacts& facts);

// A full valid grid drawn at random.
Grid RandomSolution(engine::Random& random);
// A puzzle of the grade with one solution, as "puzzle|solution" (81 + 1 + 81 chars).
std::string MakeEntry(Grade grade, engine::Random& random);
// A minimal puzzle (no given can go without losing the one solution) that singles
// cannot solve, whatever search effort it then takes: the benchmark's hard puzzles,
// chosen without looking at how our solver fares on them.
std::string MakeToughEntry(engine::Random& random);

const char* GradeName(Grade grade);
std::optional<Grade> GradeFromName(const std::string& name);

}  // namespace Sudoku
