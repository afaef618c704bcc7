// Timed continuations driven by the frame clock (tests advance time by hand).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

class Behaviour;

class Scheduler {
 public:
  using Handle = uint64_t;

  // Runs fn once `seconds` of frame time have passed. With an owner, the continuation
  // is dropped when that behaviour is disabled or destroyed.
  Handle After(double seconds, std::function<void()> fn, const Behaviour* owner = nullptr);
  // As After, but the wait stands still while `held()` is true: the continuation runs
  // once `seconds` of frame time have passed with the hold off (a card kept on screen
  // for its full time while a popup covers it).
  Handle AfterUnheld(double seconds, std::function<bool()> held, std::function<void()> fn,
                     const Behaviour* owner = nullptr);
  void Cancel(Handle handle);
  void CancelOwner(const Behaviour* owner);
  // Advances the clock; continuations due run in the order of their due time, then of
  // scheduling. A continuation scheduled while advancing waits at least for the next call.
  void Advance(double dt);
  double Now() const { return now_; }
  size_t Pending() const { return tasks_.size(); }

 private:
  struct Task {
    Handle id;
    double due;
    const Behaviour* owner;
    std::function<void()> fn;
    std::function<bool()> held;  // empty: never held
  };
  std::vector<Task> tasks_;
  Handle next_ = 1;
  double now_ = 0;
};

}  // namespace engine
