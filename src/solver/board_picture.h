// Text pictures of a square board for the terminal: one letter per line (upper case
// on its end points, lower case along its path), '#' frozen, '+' the bridge, '.' an
// empty cell. With colour, each line's letters carry an ANSI colour of their own.
#pragma once

#include <string>
#include <vector>

#include "solver/square_solver.h"

namespace Corvane::Pipeway {

// The letter of line k: A to Z, then '*' for any further line.
char LineLetter(int line, bool endPoint);

// The puzzle alone (end points, bridge, frozen cells), or with lines drawn in.
std::string BoardPicture(const SquarePuzzle& puzzle, const std::vector<std::vector<GridPos>>& lines, bool colour);

}  // namespace Corvane::Pipeway
