// The puzzle a square level poses: its end points in line order, its bridge and its
// frozen cells, as the solver takes them.
#pragma once

#include "lines/level/level_file.h"
#include "lines/shape/pack_board_size.h"
#include "lines/generator/create_map.h"
#include "solver/square_solver.h"

namespace Corvane::Pipeway {

// A generated board: its lines' end points, its bridge and its free cells (the frozen
// cells, in the generator's order); the solution lines are not looked at.
SquarePuzzle PuzzleOfBoard(const GeneratedBoard& board, BoardSize size, bool hexBoard = false);

// A level read from its text: its lines' end points, its bridge, and as frozen cells
// every cell on no line, y by y (the board's free list after loading).
SquarePuzzle PuzzleOfLevel(const LevelData& level, BoardSize size, bool hexBoard = false);

}  // namespace Corvane::Pipeway
