// Tweens: values animated over time through setter callbacks, with easing, delay,
// loops and completion callbacks; sequences of tweens with append, join and intervals.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/math.h"

namespace engine {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InBack, OutBack, InOutBack,
};
float Evaluate(Ease ease, float t);

enum class LoopType { Restart, Yoyo };

// The manager drops a tween once it has finished or been killed, so a Tween& it hands out
// is good only until then; keep Shared() to hold one (say, to kill it later).
class Tween : public std::enable_shared_from_this<Tween> {
 public:
  virtual ~Tween() = default;
  std::shared_ptr<Tween> Shared() { return shared_from_this(); }

  Tween& SetEase(Ease e) { ease_ = e; return *this; }
  Tween& SetDelay(float seconds) { delay_ = seconds; return *this; }
  // loops: number of plays in all; -1 plays forever.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart) { loops_ = loops; loopType_ = type; return *this; }
  Tween& OnComplete(std::function<void()> fn) { onComplete_ = std::move(fn); return *this; }
  // A target lets every tween of one object be killed at once.
  Tween& SetTarget(const void* target) { target_ = target; return *this; }
  // A free number for the caller to tell tweens apart.
  Tween& SetId(int id) { id_ = id; return *this; }

  // Stops the tween; with complete, it jumps to its end and runs its callback.
  void Kill(bool complete = false);
  bool IsActive() const { return !killed_ && !finished_; }
  float Duration() const { return duration_; }
  // Delay plus all loops; -1 when endless.
  float TotalDuration() const;
  const void* Target() const { return target_; }
  int Id() const { return id_; }

  // Moves the tween on by dt seconds; returns false once it has finished or been killed.
  bool Advance(float dt);

 protected:
  explicit Tween(float duration) : duration_(duration) {}
  // Applies the eased progress in [0, 1] (can leave it for back easings).
  virtual void Apply(float easedProgress) = 0;
  // Called once, the first time the tween leaves its delay: read start values here.
  virtual void Begin() {}
  friend class Sequence;
  // Puts the tween `time` seconds after its start (delay included) and applies the value.
  void GoTo(float time);
  // Applies the value for the current elapsed time (inside the loops).
  void Render();
  void ApplyRaw(float progress) { Apply(Evaluate(ease_, progress)); }
  // Applies the end value, marks the tween finished and runs its callback once.
  void Finish();
  int PlayCount() const { return loops_ == 0 ? 1 : loops_; }

  float duration_;
  Ease ease_ = Ease::OutQuad;
  float delay_ = 0;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  std::function<void()> onComplete_;
  const void* target_ = nullptr;
  int id_ = 0;
  float elapsed_ = 0;  // time since the end of the delay
  float delayElapsed_ = 0;
  int loopIndex_ = 0;  // which play of the loops the last applied value came from
  bool begun_ = false;
  bool killed_ = false;
  bool finished_ = false;
};

using TweenPtr = std::shared_ptr<Tween>;

// A tween between two values of type T through a setter. The start value may be read
// when the tween begins, after its delay.
template <class T>
class ValueTween : public Tween {
 public:
  ValueTween(std::function<T()> getter, std::function<void(T)> setter, T to, float duration)
      : Tween(duration), getter_(std::move(getter)), setter_(std::move(setter)), to_(to) {}
  ValueTween(T from, std::function<void(T)> setter, T to, float duration)
      : Tween(duration), setter_(std::move(setter)), from_(from), to_(to) {}

 protected:
  void Begin() override {
    if (getter_) from_ = getter_();
  }
  // The ends are set as given: a + (b - a) * 1 is not always b in floating point.
  void Apply(float p) override { setter_(p == 1 ? to_ : p == 0 ? from_ : Lerp(from_, to_, p)); }

 private:
  std::function<T()> getter_;
  std::function<void(T)> setter_;
  T from_{};
  T to_;
};

// Steps of tweens and callbacks: Append starts after what is before it, Join runs with
// the step before it, AppendInterval waits.
class Sequence : public Tween {
 public:
  Sequence() : Tween(0) { ease_ = Ease::Linear; }
  Sequence& Append(TweenPtr t);
  Sequence& Join(TweenPtr t);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& PrependInterval(float seconds);

 protected:
  void Apply(float p) override;

 private:
  void Rewind(float time);
  void PlayForward(float time);

  struct Step {
    float start;
    TweenPtr tween;                // may be null for callbacks
    std::function<void()> callback;
    bool fired = false;
  };
  std::vector<Step> steps_;
  float lastStart_ = 0;
  float lastTime_ = 0;
  int lastLoop_ = 0;
};

class TweenManager {
 public:
  // Starts a tween (it plays from the next Advance).
  template <class T>
  Tween& To(std::function<T()> getter, std::function<void(T)> setter, T to, float duration) {
    return Add(std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), to, duration));
  }
  template <class T>
  Tween& FromTo(T from, T to, float duration, std::function<void(T)> setter) {
    return Add(std::make_shared<ValueTween<T>>(from, std::move(setter), to, duration));
  }
  Sequence& NewSequence();
  Tween& Add(TweenPtr tween);
  // Makes a tween that is not yet playing, for use inside a sequence.
  template <class T>
  static TweenPtr Make(std::function<T()> getter, std::function<void(T)> setter, T to, float duration) {
    return std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), to, duration);
  }

  void Advance(float dt);
  // Kills every tween with this target; returns how many.
  int Kill(const void* target, bool complete = false);
  void KillAll();
  // Tweens that are playing or waiting for the next Advance.
  size_t Playing() const { return tweens_.size() + added_.size(); }

 private:
  std::vector<TweenPtr> tweens_;
  std::vector<TweenPtr> added_;
  std::vector<TweenPtr> playing_;  // Advance's snapshot, kept for its storage
};

}  // namespace engine
