/*
 * Decides whether a set of clauses can all be true, by conflict-driven search with two watched
 * literals per clause. Solve propagates forced literals, shows them to the optional theory, then
 * either learns from a conflict and jumps back or guesses another variable. The trail holds the
 * assigned literals in order; propagation and the theory each keep a head into it, and Backtrack
 * rewinds both. Clauses sit back to back in one word store and are named by offset, so growing or
 * compacting the store invalidates pointers into it. A clause added after a model returns the
 * search to the top level, keeping what was learnt.
 */
#include "solver/clause_solver.h"

#include <algorithm>
#include <cstring>

namespace Corvane::Pipeway {

namespace {

// Restarts: once the fast average of the learnt clauses' glue passes the slow one by
// this much, at least kRestartGap conflicts after the last restart.
constexpr double kRestartMargin = 1.25;
constexpr uint64_t kRestartGap = 50;
constexpr double kVarDecay = 0.9;
// Clauses up to this size keep the order they are given in.
constexpr size_t kShortClause = 8;
constexpr float kClauseDecay = 0.999f;

}  // namespace

void ClauseSolver::Reserve(size_t vars, size_t words) {
  for (auto* v : {&value_, &phase_, &seen_}) v->reserve(vars);
  level_.reserve(vars);
  reason_.reserve(vars);
  activity_.reserve(vars);
  heapIndex_.reserve(vars);
  heap_.reserve(vars);
  watches_.reserve(2 * vars);
  store_.reserve(words);
}

int ClauseSolver::NewVar() {
  const int var = static_cast<int>(value_.size());
  // 0 is true, 1 false and 2 unassigned, matching the sign bit of a literal. The phase starts at
  // 1, so a fresh variable is first tried false.
  value_.push_back(2);
  phase_.push_back(1);
  level_.push_back(0);
  reason_.push_back(kNoReason);
  activity_.push_back(0.0);
  heapIndex_.push_back(-1);
  seen_.push_back(0);
  watches_.emplace_back();
  watches_.emplace_back();
  HeapInsert(var);
  return var;
}

ClauseSolver::ClauseRef ClauseSolver::Store(const std::vector<Lit>& lits, bool learnt, uint32_t glue) {
  const auto c = static_cast<ClauseRef>(store_.size());
  store_.resize(store_.size() + 2 + lits.size());
  // The header word packs size, glue and the learnt flag: a learnt clause of 3 literals with glue
  // 2 gives 3 << 8 | 2 << 1 | 1 = 773. Glue is capped at 127 to stay within its 7 bits; the second
  // word holds the activity.
  store_[c] = static_cast<uint32_t>(lits.size()) << 8 | std::min<uint32_t>(glue, 127) << 1 | (learnt ? 1u : 0u);
  std::memcpy(&store_[c + 2], lits.data(), lits.size() * sizeof(Lit));
  Activity(c) = 0.0f;
  return c;
}

void ClauseSolver::Attach(ClauseRef c) {
  const Lit* lits = Lits(c);
  // A clause is filed under the negation of each watched literal, the literal whose becoming true
  // makes that watch false. The other watch goes along as the blocker: if it is true, Propagate
  // skips the clause without reading it.
  watches_[static_cast<size_t>(Negate(lits[0]))].push_back({c, lits[1]});
  watches_[static_cast<size_t>(Negate(lits[1]))].push_back({c, lits[0]});
}

bool ClauseSolver::AddClause(const Lit* given, size_t size) {
  if (unsatisfiable_) return false;
  // Only top-level values may drop a literal or satisfy the clause for good, so the guesses are
  // undone first.
  Backtrack(0);
  std::vector<Lit>& kept = kept_;
  kept.clear();
  if (size <= kShortClause) {
    // In the order given, which picks the two literals watched first.
    for (size_t i = 0; i < size; ++i) {
      const Lit l = given[i];
      if (IsTrue(l)) return true;
      if (IsFalse(l)) continue;
      bool repeat = false;
      for (Lit k : kept) {
        if (k == Negate(l)) return true;  // l or not l: always satisfied
        repeat = repeat || k == l;
      }
      if (!repeat) kept.push_back(l);
    }
  } else {
    std::vector<Lit>& lits = adding_;
    lits.assign(given, given + size);
    std::sort(lits.begin(), lits.end());
    for (size_t i = 0; i < lits.size(); ++i) {
      const Lit l = lits[i];
      if (IsTrue(l) || (i + 1 < lits.size() && lits[i + 1] == Negate(l))) return true;  // satisfied
      if (IsFalse(l) || (i > 0 && lits[i - 1] == l)) continue;
      kept.push_back(l);
    }
  }
  if (kept.empty()) return !(unsatisfiable_ = true);
  if (kept.size() == 1) {
    Assign(kept[0], kNoReason);
    // Before the first solve nothing is watched, so the unit just waits on the trail for Solve to
    // propagate it.
    if (watching_ && Propagate() != kNoReason) unsatisfiable_ = true;
    return !unsatisfiable_;
  }
  const ClauseRef c = Store(kept, false);
  if (watching_) Attach(c);
  return true;
}

// Clauses added before the first solve are watched all at once: each watch list
// is sized first, so loading a large board does not grow thousands of lists
// step by step.
void ClauseSolver::WatchAll() {
  std::vector<uint32_t> watchers(watches_.size(), 0);
  for (ClauseRef c = 0; c < store_.size(); c += 2 + Size(c)) {
    ++watchers[static_cast<size_t>(Negate(Lits(c)[0]))];
    ++watchers[static_cast<size_t>(Negate(Lits(c)[1]))];
  }
  for (size_t l = 0; l < watches_.size(); ++l) watches_[l].reserve(watchers[l] + 4);
  for (ClauseRef c = 0; c < store_.size(); c += 2 + Size(c)) Attach(c);
  watching_ = true;
}

void ClauseSolver::Assign(Lit l, ClauseRef reason) {
  const auto v = static_cast<size_t>(VarOf(l));
  value_[v] = static_cast<uint8_t>(l & 1);
  level_[v] = Level();
  reason_[v] = reason;
  trail_.push_back(l);
}

ClauseSolver::ClauseRef ClauseSolver::Propagate() {
  while (head_ < trail_.size()) {
    const Lit p = trail_[head_++];  // p is true: clauses watching ¬p look for a new watch
    std::vector<Watch>& list = watches_[static_cast<size_t>(p)];
    const Lit falseLit = Negate(p);
    size_t keep = 0;
    for (size_t i = 0; i < list.size(); ++i) {
      const Watch w = list[i];
      if (IsTrue(w.blocker)) {
        list[keep++] = w;
        continue;
      }
      Lit* lits = Lits(w.clause);
      // Keeps the false watch at index 1, so index 0 is the literal the clause may force. Locked
      // relies on a forced literal staying there.
      if (lits[0] == falseLit) std::swap(lits[0], lits[1]);
      const Lit first = lits[0];
      if (first != w.blocker && IsTrue(first)) {
        list[keep++] = {w.clause, first};
        continue;
      }
      const uint32_t size = Size(w.clause);
      bool moved = false;
      for (uint32_t k = 2; k < size; ++k)
        if (!IsFalse(lits[k])) {
          std::swap(lits[1], lits[k]);
          // This never touches the list being walked: the new watch is not false, while that list
          // holds clauses watching a false literal.
          watches_[static_cast<size_t>(Negate(lits[1]))].push_back({w.clause, first});
          moved = true;
          break;
        }
      if (moved) continue;
      list[keep++] = {w.clause, first};
      if (IsFalse(first)) {
        for (++i; i < list.size(); ++i) list[keep++] = list[i];
        list.resize(keep);
        head_ = trail_.size();
        return w.clause;
      }
      Assign(first, w.clause);
    }
    list.resize(keep);
  }
  return kNoReason;
}

bool ClauseSolver::TheoryCheck(std::vector<Lit>& conflict) {
  if (theory_ == nullptr) {
    theoryHead_ = trail_.size();
    return true;
  }
  while (theoryHead_ < trail_.size()) {
    const Lit l = trail_[theoryHead_++];
    if (!theory_->Assert(l, conflict)) {
      --theoryHead_;  // not taken in, so not taken back
      return false;
    }
  }
  return true;
}

void ClauseSolver::Backtrack(int level) {
  if (Level() <= level) return;
  // levelStart_ holds the trail length at the moment of each guess: with starts 4 and 9, going
  // back to level 1 keeps the first 9 entries.
  const size_t keep = levelStart_[static_cast<size_t>(level)];
  // Newest first, so a theory with an undo stack can pop its entries in step. Only literals it
  // accepted are retracted.
  for (size_t i = trail_.size(); i-- > keep;) {
    const Lit l = trail_[i];
    const int v = VarOf(l);
    if (theory_ != nullptr && i < theoryHead_) theory_->Retract(l);
    phase_[static_cast<size_t>(v)] = static_cast<uint8_t>(l & 1);
    value_[static_cast<size_t>(v)] = 2;
    reason_[static_cast<size_t>(v)] = kNoReason;
    if (heapIndex_[static_cast<size_t>(v)] < 0) HeapInsert(v);
  }
  trail_.resize(keep);
  levelStart_.resize(static_cast<size_t>(level));
  head_ = std::min(head_, keep);
  theoryHead_ = std::min(theoryHead_, keep);
}

void ClauseSolver::BumpVar(int var) {
  double& a = activity_[static_cast<size_t>(var)];
  a += varBump_;
  if (a > 1e100) {
    for (double& x : activity_) x *= 1e-100;
    varBump_ *= 1e-100;
  }
  const int at = heapIndex_[static_cast<size_t>(var)];
  if (at >= 0) HeapUp(static_cast<size_t>(at));
}

void ClauseSolver::BumpClause(ClauseRef c) {
  float& a = Activity(c);
  a += clauseBump_;
  if (a > 1e20f) {
    for (ClauseRef l : learnts_) Activity(l) *= 1e-20f;
    clauseBump_ *= 1e-20f;
  }
}

// A literal of the learnt clause is redundant when its reasons lead only to
// literals in the clause already (or fixed at the top level), at levels the
// clause has.
bool ClauseSolver::Redundant(Lit l, uint32_t levels) {
  analyseStack_.clear();
  analyseStack_.push_back(l);
  const size_t top = analyseClear_.size();
  while (!analyseStack_.empty()) {
    const int v = VarOf(analyseStack_.back());
    analyseStack_.pop_back();
    const ClauseRef r = reason_[static_cast<size_t>(v)];
    const Lit* lits = Lits(r);
    for (uint32_t k = 0; k < Size(r); ++k) {
      const int u = VarOf(lits[k]);
      if (u == v || seen_[static_cast<size_t>(u)] || level_[static_cast<size_t>(u)] == 0) continue;
      // A guess has no reason to follow, and a level the clause lacks would lead back to that
      // level's guess. Levels share 32 bits, so 3 and 35 look alike; that only makes the search
      // longer, it never accepts a wrong literal.
      if (reason_[static_cast<size_t>(u)] == kNoReason || !((levels >> (level_[static_cast<size_t>(u)] & 31)) & 1)) {
        // Only this call's marks are taken back; those of earlier successful calls stay and spare
        // later ones the same walk.
        for (size_t j = top; j < analyseClear_.size(); ++j) seen_[static_cast<size_t>(VarOf(analyseClear_[j]))] = 0;
        analyseClear_.resize(top);
        return false;
      }
      seen_[static_cast<size_t>(u)] = 1;
      analyseStack_.push_back(lits[k]);
      analyseClear_.push_back(lits[k]);
    }
  }
  return true;
}

void ClauseSolver::Analyse(const Lit* conflict, uint32_t size, std::vector<Lit>& learnt, int& backLevel) {
  learnt.clear();
  learnt.push_back(0);  // the asserting literal goes here
  int pending = 0;
  size_t index = trail_.size();
  Lit p = -1;
  // The clause being resolved: the conflict first, then each reason in turn.
  const Lit* reason = conflict;
  uint32_t reasonSize = size;
  // Resolves backwards along the trail until a single literal of the current level is left. With
  // two of them in the conflict, pending starts at 2; replacing the later one by its reason may
  // add more, and the loop ends when the count reaches 0.
  for (;;) {
    for (uint32_t k = 0; k < reasonSize; ++k) {
      const Lit q = reason[k];
      const int v = VarOf(q);
      if (p >= 0 && v == VarOf(p)) continue;
      if (seen_[static_cast<size_t>(v)] || level_[static_cast<size_t>(v)] == 0) continue;
      seen_[static_cast<size_t>(v)] = 1;
      BumpVar(v);
      if (level_[static_cast<size_t>(v)] >= Level())
        ++pending;
      else
        learnt.push_back(q);
    }
    do p = trail_[--index];
    while (!seen_[static_cast<size_t>(VarOf(p))]);
    seen_[static_cast<size_t>(VarOf(p))] = 0;
    if (--pending == 0) break;
    const ClauseRef r = reason_[static_cast<size_t>(VarOf(p))];
    if (Learnt(r)) BumpClause(r);
    reason = Lits(r);
    reasonSize = Size(r);
  }
  learnt[0] = Negate(p);
  // Drop literals implied by the others.
  uint32_t levels = 0;
  for (size_t i = 1; i < learnt.size(); ++i) levels |= 1u << (level_[static_cast<size_t>(VarOf(learnt[i]))] & 31);
  analyseClear_.assign(learnt.begin(), learnt.end());
  size_t kept = 1;
  for (size_t i = 1; i < learnt.size(); ++i) {
    const int v = VarOf(learnt[i]);
    if (reason_[static_cast<size_t>(v)] == kNoReason || !Redundant(learnt[i], levels)) learnt[kept++] = learnt[i];
  }
  learnt.resize(kept);
  for (Lit l : analyseClear_) seen_[static_cast<size_t>(VarOf(l))] = 0;
  // The second watch goes on the literal of the highest level below.
  backLevel = 0;
  if (learnt.size() > 1) {
    size_t best = 1;
    for (size_t i = 2; i < learnt.size(); ++i)
      if (level_[static_cast<size_t>(VarOf(learnt[i]))] > level_[static_cast<size_t>(VarOf(learnt[best]))]) best = i;
    std::swap(learnt[1], learnt[best]);
    // After a jump to this level every literal but the first is still false, so the clause forces
    // the first: levels 9, 3 and 6 give a jump to 6.
    backLevel = level_[static_cast<size_t>(VarOf(learnt[1]))];
  }
}

bool ClauseSolver::Locked(ClauseRef c) const {
  const Lit first = Lits(c)[0];
  const auto v = static_cast<size_t>(VarOf(first));
  return reason_[v] == c && value_[v] != 2 && ValueOf(first) == 0;
}

// The number of decision levels among a clause's literals.
uint32_t ClauseSolver::GlueOf(const std::vector<Lit>& lits) {
  if (levelStamp_.size() <= static_cast<size_t>(Level())) levelStamp_.resize(static_cast<size_t>(Level()) + 1, 0);
  // A new stamp number marks all levels as unseen without clearing the array. Literals at levels
  // 7, 4, 4 and 2 give a glue of 3.
  ++glueStamp_;
  uint32_t glue = 0;
  for (Lit l : lits) {
    uint32_t& stamp = levelStamp_[static_cast<size_t>(level_[static_cast<size_t>(VarOf(l))])];
    if (stamp != glueStamp_) {
      stamp = glueStamp_;
      ++glue;
    }
  }
  return glue;
}

// Keeps the more active half of the learnt clauses (and every clause that is a
// reason now), then rebuilds the watch lists and compacts the store.
void ClauseSolver::ReduceLearnts() {
  // Glue decides first and activity only breaks ties, so the back half holds the clauses spanning
  // the most levels. Even there, clauses with glue up to 2 survive.
  std::sort(learnts_.begin(), learnts_.end(), [&](ClauseRef a, ClauseRef b) {
    if (Glue(a) != Glue(b)) return Glue(a) < Glue(b);
    return Activity(a) > Activity(b);
  });
  std::vector<uint8_t> drop(learnts_.size(), 0);
  for (size_t i = learnts_.size() / 2; i < learnts_.size(); ++i)
    if (Glue(learnts_[i]) > 2 && !Locked(learnts_[i])) drop[i] = 1;
  // Compact: copy the clauses kept to a new store and remap the references.
  std::vector<uint8_t> dropped(store_.size(), 0);
  for (size_t i = 0; i < learnts_.size(); ++i)
    if (drop[i]) dropped[learnts_[i]] = 1;
  std::vector<uint32_t> fresh;
  fresh.reserve(store_.size());
  std::vector<ClauseRef> moved(store_.size(), kNoReason);
  for (ClauseRef c = 0; c < store_.size(); c += 2 + Size(c)) {
    if (dropped[c]) continue;
    moved[c] = static_cast<ClauseRef>(fresh.size());
    fresh.insert(fresh.end(), store_.begin() + c, store_.begin() + c + 2 + Size(c));
  }
  std::vector<ClauseRef> keptLearnts;
  for (size_t i = 0; i < learnts_.size(); ++i)
    if (!drop[i]) keptLearnts.push_back(moved[learnts_[i]]);
  // Reasons must follow the move; none points to a dropped clause, because Locked kept those.
  for (ClauseRef& r : reason_)
    if (r != kNoReason) r = moved[r];
  store_.swap(fresh);
  learnts_.swap(keptLearnts);
  for (auto& list : watches_) list.clear();
  // The literals were copied in their old order, so each clause watches the same two as before and
  // propagation need not start over.
  for (ClauseRef c = 0; c < store_.size(); c += 2 + Size(c)) Attach(c);
}

void ClauseSolver::HeapInsert(int var) {
  heapIndex_[static_cast<size_t>(var)] = static_cast<int>(heap_.size());
  heap_.push_back(var);
  HeapUp(heap_.size() - 1);
}
int ClauseSolver::HeapPop() {
  const int top = heap_[0];
  heap_[0] = heap_.back();
  heapIndex_[static_cast<size_t>(heap_[0])] = 0;
  heap_.pop_back();
  // Set last: with a single entry in the heap, this same variable's index was just written as 0.
  heapIndex_[static_cast<size_t>(top)] = -1;
  if (!heap_.empty()) HeapDown(0);
  return top;
}
// Moves a hole towards the root instead of swapping, and writes var once at the end; heapIndex_
// follows each shift. The children of slot i are 2i + 1 and 2i + 2, so slots 5 and 6 share parent
// 2.
void ClauseSolver::HeapUp(size_t i) {
  const int var = heap_[i];
  while (i > 0) {
    const size_t parent = (i - 1) / 2;
    if (!HeapLess(var, heap_[parent])) break;
    heap_[i] = heap_[parent];
    heapIndex_[static_cast<size_t>(heap_[i])] = static_cast<int>(i);
    i = parent;
  }
  heap_[i] = var;
  heapIndex_[static_cast<size_t>(var)] = static_cast<int>(i);
}
void ClauseSolver::HeapDown(size_t i) {
  const int var = heap_[i];
  for (;;) {
    size_t child = 2 * i + 1;
    if (child >= heap_.size()) break;
    if (child + 1 < heap_.size() && HeapLess(heap_[child + 1], heap_[child])) ++child;
    if (!HeapLess(heap_[child], var)) break;
    heap_[i] = heap_[child];
    heapIndex_[static_cast<size_t>(heap_[i])] = static_cast<int>(i);
    i = child;
  }
  heap_[i] = var;
  heapIndex_[static_cast<size_t>(var)] = static_cast<int>(i);
}

SolveAnswer ClauseSolver::Solve() {
  if (unsatisfiable_) return SolveAnswer::Unsatisfiable;
  Backtrack(0);
  if (!watching_) WatchAll();
  maxLearnts_ = std::max<size_t>(maxLearnts_, 2000 + store_.size() / 40);
  std::vector<Lit> learnt, theoryConflict;
  uint64_t sinceRestart = 0;
  // Averages of the learnt clauses' glue, fast and slow: a search whose recent clauses
  // span many more levels than usual has lost its way and starts again.
  double fastGlue = 0, slowGlue = 0;
  for (;;) {
    ClauseRef conflict = Propagate();
    const Lit* conflictLits = nullptr;
    uint32_t conflictSize = 0;
    if (conflict != kNoReason) {
      conflictLits = Lits(conflict);
      conflictSize = Size(conflict);
    } else {
      theoryConflict.clear();
      // The theory is asked only once propagation has settled, and has seen all earlier levels
      // before a new guess is made. Analyse needs a literal of the current level in the conflict.
      if (!TheoryCheck(theoryConflict)) {
        conflictLits = theoryConflict.data();
        conflictSize = static_cast<uint32_t>(theoryConflict.size());
      } else if (head_ < trail_.size()) {
        continue;  // the theory changed nothing, but keep propagation complete
      }
    }
    if (conflictLits != nullptr) {
      ++conflicts_;
      if (Level() == 0) {
        unsatisfiable_ = true;
        return SolveAnswer::Unsatisfiable;
      }
      int backLevel = 0;
      Analyse(conflictLits, conflictSize, learnt, backLevel);
      // Must come before Backtrack: GlueOf sizes its stamps by the current level, which the
      // clause's first literal still has.
      const uint32_t glue = GlueOf(learnt);
      Backtrack(backLevel);
      // Both averages start at 0 and the slow one climbs far more slowly, so early in a call it is
      // mainly the gap of 50 conflicts that paces the restarts.
      fastGlue += (glue - fastGlue) / 32;
      slowGlue += (glue - slowGlue) / 4096;
      ++sinceRestart;
      if (learnt.size() == 1) {
        Assign(learnt[0], kNoReason);
      } else {
        const ClauseRef c = Store(learnt, true, glue);
        Attach(c);
        learnts_.push_back(c);
        BumpClause(c);
        Assign(learnt[0], c);
      }
      // Raising the bump instead of shrinking every activity gives the same order: a bump from 10
      // conflicts ago weighs 0.9 to the 10th, about a third, of one made now.
      varBump_ /= kVarDecay;
      clauseBump_ /= kClauseDecay;
      if (sinceRestart >= kRestartGap && fastGlue > kRestartMargin * slowGlue) {
        sinceRestart = 0;
        Backtrack(0);
      }
      continue;
    }
    if (learnts_.size() >= maxLearnts_ + trail_.size()) {
      ReduceLearnts();
      maxLearnts_ += maxLearnts_ / 10;
    }
    int next = -1;
    while (!heap_.empty()) {
      const int v = HeapPop();
      // Assigned variables are simply discarded here; Backtrack puts them back when they come
      // free, so an empty heap means nothing is unassigned.
      if (value_[static_cast<size_t>(v)] == 2) {
        next = v;
        break;
      }
    }
    if (next < 0) {
      model_.assign(value_.size(), 0);
      // Copied because the next AddClause backtracks and wipes the values.
      for (size_t v = 0; v < value_.size(); ++v) model_[v] = value_[v] == 0 ? 1 : 0;
      return SolveAnswer::Satisfiable;
    }
    levelStart_.push_back(trail_.size());
    Assign(phase_[static_cast<size_t>(next)] == 0 ? PosLit(next) : NegLit(next), kNoReason);
  }
}

}  // namespace Corvane::Pipeway
