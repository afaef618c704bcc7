/*
 * Flips a behaviour's enabled flag and has the scene refresh its node.
 */
#include "engine/behaviour.h"

#include "engine/node.h"
#include "engine/scene.h"

namespace engine {

Behaviour::~Behaviour() = default;

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Without a node or scene, only the flag changes.
  if (node_)
    if (Scene* s = node_->GetScene()) s->RefreshLifecycle(*node_);
}

bool Behaviour::IsActiveAndEnabled() const { return enabled_ && node_ && node_->ActiveInHierarchy(); }

}  // namespace engine
