// The clause solver on its own: small formulas whose answers are known, models that
// satisfy every clause, clauses added between solves, and a theory's contradictions.
#include <gtest/gtest.h>

#include <vector>

#include "solver/clause_solver.h"

namespace Corvane::Pipeway {
namespace {

using Clauses = std::vector<std::vector<Lit>>;

// Variable of pigeon p in hole h, for `holes` holes.
Clauses Pigeons(int pigeons, int holes) {
  Clauses out;
  for (int p = 0; p < pigeons; ++p) {
    std::vector<Lit> somewhere;
    for (int h = 0; h < holes; ++h) somewhere.push_back(PosLit(p * holes + h));
    out.push_back(somewhere);
  }
  for (int h = 0; h < holes; ++h)
    for (int p = 0; p < pigeons; ++p)
      for (int q = p + 1; q < pigeons; ++q) out.push_back({NegLit(p * holes + h), NegLit(q * holes + h)});
  return out;
}

bool Satisfies(const ClauseSolver& solver, const Clauses& clauses) {
  for (const auto& clause : clauses) {
    bool some = false;
    for (Lit l : clause) some = some || solver.ModelValue(VarOf(l)) == ((l & 1) == 0);
    if (!some) return false;
  }
  return true;
}

TEST(ClauseSolver, KnownAnswersAndSoundModels) {
  const struct {
    const char* name;
    int vars;
    Clauses clauses;
    bool satisfiable;
  } cases[] = {
      {"no clauses", 2, {}, true},
      {"a tautology and a repeat", 2, {{PosLit(0), NegLit(0)}, {PosLit(1), PosLit(1)}}, true},
      {"the empty clause", 1, {{}}, false},
      {"x and not x", 1, {{PosLit(0)}, {NegLit(0)}}, false},
      {"a chain of implications against its end", 4,
       {{PosLit(0)}, {NegLit(0), PosLit(1)}, {NegLit(1), PosLit(2)}, {NegLit(2), PosLit(3)}, {NegLit(3)}}, false},
      {"4 pigeons in 4 holes", 16, Pigeons(4, 4), true},
      {"5 pigeons in 4 holes", 20, Pigeons(5, 4), false},
      {"7 pigeons in 6 holes", 42, Pigeons(7, 6), false},
  };
  for (const auto& c : cases) {
    ClauseSolver solver;
    for (int v = 0; v < c.vars; ++v) solver.NewVar();
    for (const auto& clause : c.clauses) solver.AddClause(clause);
    const bool satisfiable = solver.Solve() == SolveAnswer::Satisfiable;
    EXPECT_EQ(satisfiable, c.satisfiable) << c.name;
    if (satisfiable) {
      EXPECT_TRUE(Satisfies(solver, c.clauses)) << c.name;
    }
  }
}

// Ruling out each model in turn counts them: one of three variables true, three ways.
TEST(ClauseSolver, BlockingEachModelCountsThem) {
  ClauseSolver solver;
  for (int v = 0; v < 3; ++v) solver.NewVar();
  const Clauses exactlyOne = {{PosLit(0), PosLit(1), PosLit(2)}, {NegLit(0), NegLit(1)}, {NegLit(0), NegLit(2)},
                              {NegLit(1), NegLit(2)}};
  for (const auto& clause : exactlyOne) solver.AddClause(clause);
  int models = 0;
  while (solver.Solve() == SolveAnswer::Satisfiable && models < 10) {
    ASSERT_TRUE(Satisfies(solver, exactlyOne));
    ++models;
    std::vector<Lit> other;
    for (int v = 0; v < 3; ++v) other.push_back(solver.ModelValue(v) ? NegLit(v) : PosLit(v));
    solver.AddClause(other);
  }
  EXPECT_EQ(models, 3);
}

// A theory that forbids two given variables being true together, told only through
// its contradictions; what it was shown it is asked to take back in reverse order.
class NotBoth : public ClauseTheory {
 public:
  bool Assert(Lit lit, std::vector<Lit>& conflict) override {
    shown.push_back(lit);
    if (lit == PosLit(0) || lit == PosLit(1)) {
      if (++trueOnes == 2) {
        shown.pop_back();
        --trueOnes;
        conflict = {NegLit(0), NegLit(1)};
        return false;
      }
    }
    return true;
  }
  void Retract(Lit lit) override {
    EXPECT_EQ(shown.back(), lit);
    shown.pop_back();
    if (lit == PosLit(0) || lit == PosLit(1)) --trueOnes;
  }
  std::vector<Lit> shown;
  int trueOnes = 0;
};

TEST(ClauseSolver, TheoryContradictionsAreLearnt) {
  ClauseSolver solver;
  for (int v = 0; v < 3; ++v) solver.NewVar();
  NotBoth theory;
  solver.SetTheory(&theory);
  // Both 0 and 1 wanted unless 2 holds; the theory rules out both, so 2 must.
  solver.AddClause({PosLit(0), PosLit(2)});
  solver.AddClause({PosLit(1), PosLit(2)});
  ASSERT_EQ(solver.Solve(), SolveAnswer::Satisfiable);
  EXPECT_TRUE(solver.ModelValue(2));
  EXPECT_FALSE(solver.ModelValue(0) && solver.ModelValue(1));
  solver.AddClause({NegLit(2)});
  EXPECT_EQ(solver.Solve(), SolveAnswer::Unsatisfiable);
}

}  // namespace
}  // namespace Corvane::Pipeway
