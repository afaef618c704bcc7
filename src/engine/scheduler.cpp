#include "engine/scheduler.h"

#include <algorithm>

namespace engine {

Scheduler::Handle Scheduler::After(double seconds, std::function<void()> fn, const Behaviour* owner) {
  Handle id = next_++;
  tasks_.push_back({id, now_ + std::max(0.0, seconds), owner, std::move(fn), {}});
  return id;
}

Scheduler::Handle Scheduler::AfterUnheld(double seconds, std::function<bool()> held, std::function<void()> fn,
                                         const Behaviour* owner) {
  Handle id = After(seconds, std::move(fn), owner);
  tasks_.back().held = std::move(held);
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
  // A held wait moves its due time along with the clock: the time held does not count.
  // Read before any continuation runs, so one frame sees one state of each hold.
  for (Task& task : tasks_)
    if (task.held && dt > 0 && task.held()) task.due += dt;
  for (;;) {
    auto due = tasks_.end();
    for (auto it = tasks_.begin(); it != tasks_.end(); ++it) {
      if (it->id >= lastBefore || it->due > now_) continue;
      if (due == tasks_.end() || it->due < due->due || (it->due == due->due && it->id < due->id)) due = it;
    }
    if (due == tasks_.end()) return;
    auto fn = std::move(due->fn);
    tasks_.erase(due);
    fn();
  }
}

}  // namespace engine
