// The earlier square solver, kept as a reference for the tests only.
#pragma once

#include "solver/square_solver.h"

namespace Corvane::Pipeway {

SolverResult ReferenceSolveSquare(const SquarePuzzle& puzzle, const SolverOptions& options = {});

}  // namespace Corvane::Pipeway
