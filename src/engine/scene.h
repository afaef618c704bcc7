// Scene: the two roots (world, drawn through the camera; canvas, drawn on top in
// canvas units) and the frame dispatch of behaviours.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/node.h"

namespace engine {

class Context;

class Scene {
 public:
  explicit Scene(Context* context = nullptr);
  ~Scene();

  Node& World() { return *world_; }
  Node& Canvas() { return *canvas_; }
  Context* GetContext() const { return context_; }

  // One frame: OnEnable and Start where due, then Update(dt) on every behaviour that
  // is enabled on an active node, in tree order (world first, then canvas); then
  // nodes marked destroyed are removed.
  void Update(float dt);

  // Topmost active node whose collider contains the point (world units for the world
  // layer, canvas units for the canvas layer). Higher sorting order wins; on a tie the
  // node later in drawing order wins. Nodes scaled to zero are never hit.
  Node* HitTest(Vec2 point, Layer layer) const;
  // Buttons' canvas colliders smaller than this on a side (canvas units) answer over
  // this size around their centre, so a small button is easy to hit on a touch screen;
  // a hit on a button's own area beats a hit on another's widened one. 0 (the default)
  // widens nothing.
  float minCanvasTarget = 0;

  // Called when a behaviour is disabled or destroyed, so that its timed
  // continuations and tweens can be cancelled.
  std::function<void(const Behaviour*)> behaviourStopped;

  // Lifecycle plumbing used by Node.
  void RefreshLifecycle(Node& subtree);
  void StopBehaviour(Behaviour& b);

 private:
  void SweepDestroyed(Node& node);
  void FinalizeDestroyed(Node& node);

  Context* context_;
  // While Update runs: behaviours stopped since it began. A node detached during the
  // frame may already be freed, so its behaviours must not be touched again.
  std::vector<const Behaviour*> stoppedThisUpdate_;
  std::vector<Behaviour*> due_;  // Update's list, kept for its storage
  bool updating_ = false;
  std::unique_ptr<Node> world_;
  std::unique_ptr<Node> canvas_;
};

// Tree-order walk over a subtree, parents before children.
void ForEachNode(Node& root, const std::function<void(Node&)>& fn);

}  // namespace engine
