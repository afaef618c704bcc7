/*
 * Retries a callback, first by count and then by time; slow counted attempts can use up the whole
 * budget before the time loop starts.
 */
#include "lines/generator/generation_driver.h"

namespace Corvane::Pipeway {

bool RunAttempts(const std::function<bool()>& attempt, const GenerationPolicy& policy, GeneratorStats& stats) {
  const auto start = policy.clock();
  for (int i = 0; i < policy.attempts; ++i) {
    ++stats.attempts;
    if (attempt()) return true;
  }
  stats.extraAttempts = true;
  while (policy.clock() - start < policy.extraBudget) {
    ++stats.attempts;
    if (attempt()) return true;
  }
  return false;
}

}  // namespace Corvane::Pipeway
