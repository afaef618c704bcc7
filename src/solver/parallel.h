// Runs fn(index, worker) for every index below count on `workers` threads (worker is
// 0..workers-1, so each thread can keep its own state). Indexes are handed out in
// order; the caller stores results by index, so the outcome never depends on timing.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

namespace Corvane::Pipeway {

template <class Fn>
void ParallelFor(std::size_t count, int workers, Fn&& fn) {
  workers = std::max(1, workers);
  if (workers == 1 || count < 2) {
    for (std::size_t i = 0; i < count; ++i) fn(i, 0);
    return;
  }
  std::atomic<std::size_t> next{0};
  std::vector<std::thread> threads;
  for (int w = 0; w < workers; ++w)
    threads.emplace_back([&next, &fn, count, w] {
      for (std::size_t i = next++; i < count; i = next++) fn(i, w);
    });
  for (std::thread& t : threads) t.join();
}

// Worker threads to use when none is asked for: the machine's cores.
inline int DefaultWorkers() { return std::max(1, static_cast<int>(std::thread::hardware_concurrency())); }

}  // namespace Corvane::Pipeway
