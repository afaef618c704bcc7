/*
 * Keeps a trail of views between calls and turns its length, plus the open popups, into one
 * history depth.
 */
#include "platform/web/view_depth.h"

#include <algorithm>

#include "app/sudoku/sudoku_scene.h"
#include "app/title_view.h"
#include "engine/context.h"
#include "engine/navigator.h"
#include "engine/node.h"

namespace platform_web {
namespace {

// An inactive node ends the walk, so popups anywhere below it are not counted.
int OpenPopups(const engine::Node& node) {
  if (!node.ActiveInHierarchy()) return 0;
  const auto* popup = node.GetBehaviour<engine::Popup>();
  int count = popup && popup->IsOpen() ? 1 : 0;
  for (const auto& child : node.Children()) count += OpenPopups(*child);
  return count;
}

bool IsTitle(const std::string& view) { return view.empty() || view == app::kTitleViewName || view == app::sudoku::kTitleView; }

}  // namespace

int ViewDepth::Measure(engine::Context& ctx) {
  const std::string& view = ctx.Get<engine::Navigator>().Current();
  if (IsTitle(view)) {
    views_ = {view};
    startedAtTitle_ = true;
  } else if (views_.empty()) {
    views_ = {view};
    startedAtTitle_ = false;
  } else if (auto it = std::find(views_.begin(), views_.end(), view); it != views_.end()) {
    // Keeps the view itself: title, A, B and then A again leaves title, A, depth 1.
    views_.erase(it + 1, views_.end());
  } else {
    views_.push_back(view);
  }
  // A run first seen on A gives 1 - 1 + 1 = 1 without popups.
  return static_cast<int>(views_.size()) - 1 + (startedAtTitle_ ? 0 : 1) + OpenPopups(ctx.scene.Canvas());
}

}  // namespace platform_web
