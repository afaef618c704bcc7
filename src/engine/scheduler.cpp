/*
 * Keeps continuations in an unsorted list against a clock that moves only in Advance, which
 * searches the whole list again for each one it runs.
 */
#include "engine/scheduler.h"

#include <algorithm>

namespace engine {

Scheduler::Handle Scheduler::After(double seconds, std::function<void()> fn, const Behaviour* owner) {
  Handle id = next_++;
  tasks_.push_back({id, now_ + std::max(0.0, seconds), owner, std::move(fn)});
  return id;
}

void Scheduler::Cancel(Handle handle) {
  std::erase_if(tasks_, [handle](const Task& t) { return t.id == handle; });
}

void Scheduler::CancelOwner(const Behaviour* owner) {
  if (!owner) return;
  std::erase_if(tasks_, [owner](const Task& t) { return t.owner == owner; });
}

void Scheduler::Advance(double dt) {
  now_ += dt;
  Handle lastBefore = next_;  // tasks made while running wait for the next call
  for (;;) {
    auto due = tasks_.end();
    for (auto it = tasks_.begin(); it != tasks_.end(); ++it) {
      // Ids only rise, so one at or above lastBefore was scheduled by a continuation run in this
      // loop.
      if (it->id >= lastBefore || it->due > now_) continue;
      if (due == tasks_.end() || it->due < due->due || (it->due == due->due && it->id < due->id)) due = it;
    }
    if (due == tasks_.end()) return;
    // Taken out and erased before the call, since fn may itself schedule or cancel and so
    // invalidate the iterator.
    auto fn = std::move(due->fn);
    tasks_.erase(due);
    fn();
  }
}

}  // namespace engine
