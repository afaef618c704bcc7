// A small conflict-driven clause-learning solver: two watched literals, learnt
// clauses from the first unique implication point, activity-ordered decisions
// with saved phases, restarts when the learnt clauses start to span many levels,
// and a learnt-clause store kept to a size, the clauses of fewest levels kept.
//
// A theory may watch the assignment: every literal made true is shown to it in
// order once unit propagation has settled, and taken back in reverse on
// backtracking. It answers a contradiction with a clause of literals all false
// now, which the solver learns from like any other conflict. The line count
// uses it for what clauses say badly: that used edges never close a loop.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace Corvane::Pipeway {

// A literal: variable v true is 2v, false is 2v + 1.
using Lit = int;
inline Lit PosLit(int var) { return 2 * var; }
inline Lit NegLit(int var) { return 2 * var + 1; }
inline Lit Negate(Lit l) { return l ^ 1; }
inline int VarOf(Lit l) { return l >> 1; }

class ClauseTheory {
 public:
  virtual ~ClauseTheory() = default;
  // `lit` was made true. False on a contradiction, with `conflict` the clause
  // of literals (all false now) that the assignment breaks.
  virtual bool Assert(Lit lit, std::vector<Lit>& conflict) = 0;
  // Takes back the last literal asserted.
  virtual void Retract(Lit lit) = 0;
};

enum class SolveAnswer { Satisfiable, Unsatisfiable };

class ClauseSolver {
 public:
  // Makes room for this many variables and words of clauses, to load without
  // regrowing.
  void Reserve(size_t vars, size_t words);
  int NewVar();
  int Vars() const { return static_cast<int>(value_.size()); }
  // Adds a clause at the top level (before or between solves); false when the
  // clauses are now known to be unsatisfiable. A short clause's first two literals
  // are the ones watched first: best those least often made false.
  bool AddClause(const Lit* lits, size_t size);
  bool AddClause(const std::vector<Lit>& lits) { return AddClause(lits.data(), lits.size()); }
  bool AddClause(std::initializer_list<Lit> lits) { return AddClause(lits.begin(), lits.size()); }
  void SetTheory(ClauseTheory* theory) { theory_ = theory; }

  SolveAnswer Solve();
  // After a satisfiable answer: the model's value of a variable.
  bool ModelValue(int var) const { return model_[static_cast<size_t>(var)] != 0; }

  uint64_t Conflicts() const { return conflicts_; }

 private:
  // Clause store: per clause a header (size, learnt flag), its activity, then
  // its literals.
  using ClauseRef = uint32_t;
  static constexpr ClauseRef kNoReason = UINT32_MAX;
  struct Watch {
    ClauseRef clause;
    Lit blocker;
  };

  // A clause's header: its size above bit 8, its glue (levels it spanned when learnt, at
  // most 127) in bits 1 to 7, and whether it is learnt in bit 0.
  uint32_t Size(ClauseRef c) const { return store_[c] >> 8; }
  uint32_t Glue(ClauseRef c) const { return (store_[c] >> 1) & 127; }
  bool Learnt(ClauseRef c) const { return store_[c] & 1; }
  Lit* Lits(ClauseRef c) { return reinterpret_cast<Lit*>(&store_[c + 2]); }
  const Lit* Lits(ClauseRef c) const { return reinterpret_cast<const Lit*>(&store_[c + 2]); }
  float& Activity(ClauseRef c) { return *reinterpret_cast<float*>(&store_[c + 1]); }
  ClauseRef Store(const std::vector<Lit>& lits, bool learnt, uint32_t glue = 0);
  uint32_t GlueOf(const std::vector<Lit>& lits);
  void Attach(ClauseRef c);
  void WatchAll();

  // Literal values: 0 true, 1 false, 2 unassigned (per variable, as the
  // positive literal).
  uint8_t ValueOf(Lit l) const {
    const uint8_t v = value_[static_cast<size_t>(VarOf(l))];
    return v == 2 ? 2 : static_cast<uint8_t>(v ^ (l & 1));
  }
  bool IsTrue(Lit l) const { return ValueOf(l) == 0; }
  bool IsFalse(Lit l) const { return ValueOf(l) == 1; }
  int Level() const { return static_cast<int>(levelStart_.size()); }
  void Assign(Lit l, ClauseRef reason);
  ClauseRef Propagate();  // a conflicting clause, or kNoReason
  bool TheoryCheck(std::vector<Lit>& conflict);
  void Backtrack(int level);
  void Analyse(const Lit* conflict, uint32_t size, std::vector<Lit>& learnt, int& backLevel);
  bool Redundant(Lit l, uint32_t levels);
  void BumpVar(int var);
  void BumpClause(ClauseRef c);
  void ReduceLearnts();
  bool Locked(ClauseRef c) const;

  // The decision order: a binary heap of variables by activity.
  void HeapInsert(int var);
  int HeapPop();
  void HeapUp(size_t i);
  void HeapDown(size_t i);
  bool HeapLess(int a, int b) const { return activity_[static_cast<size_t>(a)] > activity_[static_cast<size_t>(b)]; }

  std::vector<uint32_t> store_;
  std::vector<ClauseRef> learnts_;
  std::vector<std::vector<Watch>> watches_;  // per literal: clauses watching its negation
  std::vector<uint8_t> value_;
  std::vector<uint8_t> phase_;  // per variable: 0 true, 1 false
  std::vector<int> level_;
  std::vector<ClauseRef> reason_;
  std::vector<Lit> trail_;
  std::vector<size_t> levelStart_;
  size_t head_ = 0;        // next trail literal to propagate
  size_t theoryHead_ = 0;  // next trail literal to show the theory
  ClauseTheory* theory_ = nullptr;
  bool unsatisfiable_ = false;
  bool watching_ = false;  // clauses are watched as they come (after the first solve)
  std::vector<double> activity_;
  double varBump_ = 1.0;
  float clauseBump_ = 1.0f;
  std::vector<int> heap_;
  std::vector<int> heapIndex_;  // per variable: its place in the heap, or -1
  std::vector<uint8_t> seen_;
  std::vector<Lit> analyseStack_, analyseClear_, kept_, adding_;
  std::vector<uint8_t> model_;
  uint64_t conflicts_ = 0;
  size_t maxLearnts_ = 0;
  std::vector<uint32_t> levelStamp_;  // per level: the last glue count that saw it
  uint32_t glueStamp_ = 0;
};

}  // namespace Corvane::Pipeway
