#include "engine/tween.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979323846f;
constexpr float kBack = 1.70158f;          // overshoot of the back easings
constexpr float kBackInOut = kBack * 1.525f;
}  // namespace

float Evaluate(Ease ease, float t) {
  // The ends are exact so that a finished tween lands on its target value.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1 - std::pow(1 - t, 3.0f);
    case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
    case Ease::InBack: return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
      float u = t - 1;
      return 1 + (kBack + 1) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack:
      return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((kBackInOut + 1) * 2 * t - kBackInOut)) / 2
                      : (std::pow(2 * t - 2, 2.0f) * ((kBackInOut + 1) * (t * 2 - 2) + kBackInOut) + 2) / 2;
  }
  return t;
}

// ---- Tween ----

float Tween::TotalDuration() const {
  if (loops_ < 0) return -1;
  return delay_ + duration_ * PlayCount();
}

void Tween::Kill(bool complete) {
  if (!IsActive()) return;
  if (complete) Finish();
  killed_ = true;
}

bool Tween::Advance(float dt) {
  if (!IsActive()) return false;
  GoTo(delayElapsed_ + elapsed_ + dt);
  return IsActive();
}

void Tween::GoTo(float time) {
  if (killed_) return;
  if (time < delay_ && !begun_) {
    delayElapsed_ = std::max(0.0f, time);
    return;
  }
  delayElapsed_ = std::clamp(time, 0.0f, delay_);
  elapsed_ = std::max(0.0f, time - delay_);
  if (loops_ >= 0 && elapsed_ >= duration_ * PlayCount()) {
    if (!finished_) Finish();
    return;
  }
  finished_ = false;
  Render();
}

void Tween::Render() {
  if (!begun_) {
    begun_ = true;
    Begin();
  }
  if (duration_ <= 0) {  // only an endless tween of no length gets here
    loopIndex_ = 0;
    ApplyRaw(1);
    return;
  }
  // An endless tween keeps its clock within two plays so float time never loses
  // precision; two keeps the direction of a yoyo.
  if (loops_ < 0 && elapsed_ >= 2 * duration_) elapsed_ = std::fmod(elapsed_, 2 * duration_);
  int index = static_cast<int>(elapsed_ / duration_);
  float local = std::clamp((elapsed_ - index * duration_) / duration_, 0.0f, 1.0f);
  if (loopType_ == LoopType::Yoyo && index % 2 == 1) local = 1 - local;
  loopIndex_ = index;
  ApplyRaw(local);
}

void Tween::Finish() {
  if (finished_ || killed_) return;
  if (!begun_) {
    begun_ = true;
    Begin();
  }
  // A yoyo with an even number of plays ends where it started.
  bool backAtStart = loopType_ == LoopType::Yoyo && loops_ > 0 && loops_ % 2 == 0;
  loopIndex_ = std::max(0, PlayCount() - 1);
  ApplyRaw(backAtStart ? 0.0f : 1.0f);
  finished_ = true;
  if (onComplete_) {
    auto callback = onComplete_;  // the callback may replace or drop this tween
    callback();
  }
}

// ---- Sequence ----

namespace {
float StepLength(const Tween& t) {
  float total = t.TotalDuration();
  return total < 0 ? t.Duration() : total;  // an endless step counts one play
}
}  // namespace

Sequence& Sequence::Append(TweenPtr t) {
  float start = duration_;
  lastStart_ = start;
  duration_ = start + StepLength(*t);
  steps_.push_back({start, std::move(t), {}});
  return *this;
}

Sequence& Sequence::Join(TweenPtr t) {
  duration_ = std::max(duration_, lastStart_ + StepLength(*t));
  steps_.push_back({lastStart_, std::move(t), {}});
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  lastStart_ = duration_;
  duration_ += std::max(0.0f, seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  lastStart_ = duration_;
  steps_.push_back({duration_, nullptr, std::move(fn)});
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  seconds = std::max(0.0f, seconds);
  for (auto& s : steps_) s.start += seconds;
  duration_ += seconds;
  lastStart_ += seconds;
  return *this;
}

void Sequence::Rewind(float time) {
  // Latest steps first, so an earlier step on the same value has the last word.
  for (size_t i = steps_.size(); i-- > 0;) {
    Step& s = steps_[i];
    if (s.start <= time) continue;
    s.fired = false;
    if (s.tween && s.tween->begun_) s.tween->GoTo(0);
  }
}

void Sequence::PlayForward(float time) {
  for (size_t i = 0; i < steps_.size(); ++i) {
    Step& s = steps_[i];
    if (s.start > time) continue;
    if (s.tween) {
      s.tween->GoTo(time - s.start);
    } else if (!s.fired) {
      s.fired = true;
      if (s.callback) s.callback();
    }
  }
}

void Sequence::Apply(float p) {
  float time = std::clamp(p, 0.0f, 1.0f) * duration_;
  if (loopType_ == LoopType::Restart && loopIndex_ != lastLoop_) {
    // A new play began: finish the old one, then start again from nothing.
    PlayForward(duration_);
    Rewind(-1);
    lastTime_ = 0;
  } else if (time < lastTime_) {
    Rewind(time);
  }
  lastLoop_ = loopIndex_;
  PlayForward(time);
  lastTime_ = time;
}

// ---- TweenManager ----

Sequence& TweenManager::NewSequence() {
  auto s = std::make_shared<Sequence>();
  Add(s);
  return *s;
}

Tween& TweenManager::Add(TweenPtr tween) {
  added_.push_back(tween);
  return *tween;
}

void TweenManager::Advance(float dt) {
  tweens_.insert(tweens_.end(), added_.begin(), added_.end());
  added_.clear();
  // A snapshot: callbacks may kill tweens or start new ones (those wait for the next call).
  playing_.assign(tweens_.begin(), tweens_.end());
  for (auto& t : playing_) t->Advance(dt);
  playing_.clear();
  std::erase_if(tweens_, [](const TweenPtr& t) { return !t->IsActive(); });
}

int TweenManager::Kill(const void* target, bool complete) {
  if (!target) return 0;
  std::vector<TweenPtr> all = tweens_;
  all.insert(all.end(), added_.begin(), added_.end());
  int count = 0;
  for (auto& t : all) {
    if (t->Target() != target || !t->IsActive()) continue;
    t->Kill(complete);
    ++count;
  }
  auto gone = [](const TweenPtr& t) { return !t->IsActive(); };
  std::erase_if(tweens_, gone);
  std::erase_if(added_, gone);
  return count;
}

void TweenManager::KillAll() {
  auto all = std::move(tweens_);
  all.insert(all.end(), added_.begin(), added_.end());
  tweens_.clear();
  added_.clear();
  for (auto& t : all) t->Kill(false);
}

}  // namespace engine
