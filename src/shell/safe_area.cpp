/*
 * Hides both bars as soon as SetBars stores them, and on ChangeColor tints each one that has a
 * sprite after the stored safe-background setting; null bars are skipped.
 */
#include "shell/safe_area.h"

#include "engine/context.h"
#include "engine/node.h"
#include "state/settings.h"

namespace Corvane {

void iSafeArea::SetBars(engine::Node* topBar, engine::Node* bottomBar) {
  top = topBar;
  bottom = bottomBar;
  for (engine::Node* bar : {top, bottom})
    if (bar) bar->SetActive(false);
}

void iSafeArea::ChangeColor() {
  bool safe = ctx.Get<Settings>().SAFE_BACKGROUND();
  if (top && top->sprite) top->sprite->tint = safe ? safeOnTop : safeOffTop;
  if (bottom && bottom->sprite) bottom->sprite->tint = safe ? safeOnBottom : safeOffBottom;
}

}  // namespace Corvane
