// Exact solution count of a line puzzle, up to a cap, with the clause solver
// (clause_solver.h). The count's graph (line_graph.h) becomes clauses: per edge a
// variable "used", per node the bits of the number of the pair whose line covers it;
// a node has as many used edges as its kind says; a used edge joins nodes whose
// numbers agree (so no line joins two pairs' end points); the bridge's crossings
// belong to different pairs. A theory keeps the used edges free of loops, so every
// model is a solution. A solution found is ruled out by a clause and the solver asked
// again, until the cap or until none is left.
//
// Learning from each contradiction makes its work grow with the board's difficulty,
// not its width: it takes the wide boards where the frontier count's states explode.
#pragma once

#include "solver/line_board.h"
#include "solver/line_counter.h"

namespace Corvane::Pipeway {

// The board must pass CheckLineBoard. `states` of the result counts the
// conflicts.
LineCount CountByClauses(const SolverBoard& board, int maxSolutions);

}  // namespace Corvane::Pipeway
