// Runs fn(index, worker) for every index below count on `workers` threads (worker is
// 0..workers-1, so each thread can keep its own state). Indexes are handed out in
// order; the caller stores results by index, so the outcome never depends on timing.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <map>
#include <mutex>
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

// Computes make(index, worker) for index 0, 1, 2, ... below count on `workers` threads
// and hands the results to take(index, result) in index order (one call at a time).
// When take returns false no further index is started and later results are dropped,
// so what take sees never depends on timing, and no thread waits for a batch to end.
template <class Make, class Take>
void ParallelInOrder(std::size_t count, int workers, Make&& make, Take&& take) {
  workers = std::max(1, workers);
  if (workers == 1 || count < 2) {
    for (std::size_t i = 0; i < count; ++i)
      if (!take(i, make(i, 0))) return;
    return;
  }
  using Result = decltype(make(std::size_t{0}, 0));
  std::mutex lock;
  std::map<std::size_t, Result> ready;  // finished, waiting for the ones before them
  std::size_t nextTake = 0;
  std::atomic<std::size_t> next{0};
  std::atomic<bool> stop{false};
  std::vector<std::thread> threads;
  for (int w = 0; w < workers; ++w)
    threads.emplace_back([&, w] {
      for (std::size_t i = next++; i < count && !stop; i = next++) {
        Result result = make(i, w);
        std::lock_guard<std::mutex> hold(lock);
        if (stop) return;
        ready.emplace(i, std::move(result));
        for (auto first = ready.begin(); first != ready.end() && first->first == nextTake; first = ready.begin()) {
          const bool more = take(nextTake, std::move(first->second));
          ready.erase(first);
          ++nextTake;
          if (!more) {
            stop = true;
            return;
          }
        }
      }
    });
  for (std::thread& t : threads) t.join();
}

// Worker threads to use when none is asked for: the machine's cores.
inline int DefaultWorkers() { return std::max(1, static_cast<int>(std::thread::hardware_concurrency())); }

}  // namespace Corvane::Pipeway
