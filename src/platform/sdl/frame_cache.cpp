#include "platform/sdl/frame_cache.h"

#include <algorithm>

namespace platform_sdl {

double FramePrefix::ChangeRate(const Place& place) const {
  const std::int64_t age = frame_ - place.lastChange;
  // A call that has not changed since it appeared is still once it has stood a frame.
  if (place.interval == 0) return age >= 1 ? 0.0 : 1.0;
  return 1.0 / static_cast<double>(std::max<std::int64_t>({place.interval, age, 1}));
}

FramePrefix::Plan FramePrefix::Next(const DrawCall* calls, size_t count) {
  ++frame_;
  if (places_.size() < count) places_.resize(count, Place{frame_, 0});
  for (size_t i = 0; i < count; ++i) {
    if (i < previous_.size() && SameCall(calls[i], previous_[i])) continue;
    Place& place = places_[i];
    place.interval = i < previous_.size() ? frame_ - place.lastChange : 0;
    place.lastChange = frame_;
  }
  // Element-wise, so the texts' storage is reused from frame to frame.
  previous_.resize(count);
  std::copy(calls, calls + count, previous_.begin());

  size_t steady = 0;
  double rate = 0;
  for (; steady < count; ++steady) {
    double r = ChangeRate(places_[steady]);
    if (r >= kVolatile || rate + r > kChangeBudget) break;
    rate += r;
  }

  size_t same = 0;
  const size_t limit = std::min(keptLength_, count);
  while (same < limit && SameCall(calls[same], kept_[same])) ++same;
  Plan plan;
  if (keptLength_ > 0 && same == keptLength_ && steady <= keptLength_) {
    plan.fromKept = keptLength_;
    return plan;
  }
  // The kept picture is stale or too short: make it again from this frame.
  keptLength_ = steady;
  if (steady == 0) return plan;
  kept_.resize(steady);
  std::copy(calls, calls + steady, kept_.begin());
  plan.bake = steady;
  plan.fromKept = steady;
  return plan;
}

}  // namespace platform_sdl
