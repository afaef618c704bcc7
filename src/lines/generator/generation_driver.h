// The attempt loop of level generation: a fixed number of attempts, then more attempts
// while a time budget lasts, so that a board is found whenever one can be and the call
// can never hang. Kept free of the board so the policy can be tested on its own.
#pragma once

#include <chrono>
#include <functional>

namespace Corvane::Pipeway {

struct GenerationPolicy {
  using Clock = std::chrono::steady_clock;
  int attempts = 50;
  // Measured from the start of the call; further attempts start only within it.
  Clock::duration extraBudget = std::chrono::milliseconds(250);
  std::function<Clock::time_point()> clock = [] { return Clock::now(); };
};

// What one generation needed (read by benchmarks, tools and tests).
struct GeneratorStats {
  int attempts = 0;            // generation attempts run
  bool extraAttempts = false;  // the fixed attempts all failed
};

// Runs attempt() until it returns true: policy.attempts times, then, while the budget
// lasts, more. Counts into stats. Returns whether an attempt succeeded.
bool RunAttempts(const std::function<bool()>& attempt, const GenerationPolicy& policy, GeneratorStats& stats);

}  // namespace Corvane::Pipeway
