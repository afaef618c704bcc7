/*
 * Compares each frame's calls with the stored ones and turns the differences into a few separate
 * rectangles, or into a request for a whole redraw. Next gathers the boxes, Merge joins them, and
 * the limits are checked on the joined result. The calls are then stored for the next comparison,
 * so Next has to see every frame that is drawn.
 */
#include "platform/sdl/frame_diff.h"

#include <algorithm>

namespace platform_sdl {

namespace {

bool Touches(const SDL_Rect& a, const SDL_Rect& b) {
  // The comparisons include equality, so boxes sharing only an edge count: x 0 with width 10
  // touches x 10.
  return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

std::int64_t Area(const SDL_Rect& r) { return static_cast<std::int64_t>(r.w) * r.h; }

}  // namespace

void FrameDiff::AddPlace(const SDL_Rect& box, SDL_Rect screen, Plan& plan) const {
  // Clipped to the screen, so parts outside it add no area and a box wholly outside adds no place.
  SDL_Rect visible;
  if (SDL_IntersectRect(&box, &screen, &visible)) plan.dirty.push_back(visible);
}

// Places that overlap or touch become their common bounding box, until none do.
void FrameDiff::Merge(Plan& plan) const {
  auto& places = plan.dirty;
  bool merged = true;
  while (merged) {
    merged = false;
    for (size_t i = 0; i < places.size() && !merged; ++i)
      for (size_t j = i + 1; j < places.size(); ++j)
        if (Touches(places[i], places[j])) {
          SDL_UnionRect(&places[i], &places[j], &places[i]);
          // Order does not matter, so the last place fills the gap. The scan then restarts,
          // because the grown box may now reach places already passed; each merge removes one, so
          // it ends.
          places[j] = places.back();
          places.pop_back();
          merged = true;
          break;
        }
  }
}

void FrameDiff::Next(const DrawCall* calls, size_t count, SDL_Rect screen, SDL_Color background, Plan& plan) {
  plan.dirty.clear();
  const bool sameGround = valid_ && screen.w == screen_.w && screen.h == screen_.h && background.r == background_.r &&
                          background.g == background_.g && background.b == background_.b;
  plan.same = 0;
  if (sameGround)
    while (plan.same < count && plan.same < previous_.size() && SameCall(calls[plan.same], previous_[plan.same]))
      ++plan.same;
  // Equal counts also keep previous_[i] in range in the loop below.
  plan.whole = !sameGround || count != previous_.size();
  for (size_t i = plan.same; i < count && !plan.whole; ++i) {
    const DrawCall& now = calls[i];
    const DrawCall& before = previous_[i];
    if (SameCall(now, before)) continue;
    // A visible call without a known box could touch any pixel, before or now.
    if ((now.kind != CallKind::None && !now.boxKnown) || (before.kind != CallKind::None && !before.boxKnown)) {
      plan.whole = true;
      break;
    }
    // The old box uncovers what lay beneath, the new one shows the call where it is now.
    if (before.kind != CallKind::None) AddPlace(before.box, screen, plan);
    if (now.kind != CallKind::None) AddPlace(now.box, screen, plan);
    // Stops at more than 192 raw places, before Merge has to compare them pair by pair.
    if (plan.dirty.size() > 4 * kMostPlaces) plan.whole = true;
  }
  if (!plan.whole) {
    Merge(plan);
    std::int64_t area = 0;
    for (const SDL_Rect& r : plan.dirty) area += Area(r);
    // Merged places no longer overlap, so the sum counts no pixel twice.
    if (plan.dirty.size() > kMostPlaces || static_cast<double>(area) > kMostOfTheScreen * static_cast<double>(Area(screen)))
      plan.whole = true;
  }
  if (plan.whole) plan.dirty.clear();
  // Element-wise, so the texts' storage is reused from frame to frame.
  previous_.resize(count);
  std::copy(calls, calls + count, previous_.begin());
  valid_ = true;
  screen_ = screen;
  background_ = background;
}

}  // namespace platform_sdl
