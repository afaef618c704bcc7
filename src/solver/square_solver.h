// Exact solver for square boards of every mode. A solution is what the board accepts
// as solved: each pair of end points joined by one path of neighbouring cells, every
// cell that is not frozen covered, no path visiting a cell twice or entering another
// pair's end point; on a Bridge board the bridge cell is crossed straight, its
// vertical crossing is required and its horizontal crossing allowed.
//
// The square board is handed to the line solvers as an abstract board (line_board.h).
// With every rule the count is the frontier count (line_counter.h), whose work grows
// with the board's width; with local rules it is the path-growing search of
// line_search.h, whose guesses are the difficulty measure. Both count solutions up to
// a limit (2 tells "unique" from "several") and keep the first one found.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "solver/line_board.h"
#include "state/board_types.h"

namespace Corvane::Pipeway {

struct SquarePuzzle {
  int columns = 0;
  int rows = 0;
  // One entry per pair, in line index order: the two end points.
  std::vector<std::pair<GridPos, GridPos>> ends;
  GridPos bridge = GridPos::Null();  // the null position when the board has none
  std::vector<GridPos> frozen;       // cells no path may use and none must cover
  // The hexagon of six-sided cells cut from the columns x rows rectangle (no bridge),
  // solved through the hex adapter (hex_solver.h).
  bool hexBoard = false;
};

enum class SolverRules {
  // The frontier count: exact and fast. Its node limit bounds the states it makes.
  Full,
  // Only what a person sees locally: a line end with one way on, a cell that only one
  // line end can reach, a cell that can no longer be filled. Still exact, just slower;
  // its amount of guessing is the difficulty measure.
  Local,
};

struct SolverOptions {
  int maxSolutions = 2;       // stop after this many
  uint64_t nodeLimit = 0;     // 0: no limit; otherwise stop (incomplete) past it
  SolverRules rules = SolverRules::Full;
};

struct SolverResult {
  // Solutions found, at most maxSolutions. Meaningful only when `complete` is true or
  // when it reached maxSolutions.
  int solutions = 0;
  bool complete = true;      // false when the node limit cut the search short
  std::string error;         // not empty when the puzzle itself is malformed
  // The first solution: per pair the cells from its first end point to its second,
  // the bridge cell included where the path crosses it.
  std::vector<std::vector<GridPos>> firstSolution;
  uint64_t nodes = 0;        // search nodes visited (states made, for the frontier count)
  uint64_t guesses = 0;      // nodes at which more than one move was tried
};

SolverResult SolveSquare(const SquarePuzzle& puzzle, const SolverOptions& options = {});

// Solves an abstract board of any shape; positionOfCell names the board's cells in the
// first solution.
SolverResult SolveLineBoard(const SolverBoard& board, const SolverOptions& options,
                            const std::function<GridPos(int)>& positionOfCell);

// The abstract board of a square puzzle: cells row by row, directions 0 up, 1 right,
// 2 down, 3 left (odd ones horizontal). The puzzle must pass CheckPuzzle.
SolverBoard LineBoardOfSquare(const SquarePuzzle& puzzle);

// The puzzle's own text check: sizes, end points, bridge and frozen cells inside the
// board and apart from each other. Empty when sound.
std::string CheckPuzzle(const SquarePuzzle& puzzle);

}  // namespace Corvane::Pipeway
