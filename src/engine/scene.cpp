#include "engine/scene.h"

#include <algorithm>
#include <cmath>

#include "engine/behaviour.h"

namespace engine {

void ForEachNode(Node& root, const std::function<void(Node&)>& fn) {
  fn(root);
  // Index loop: a callback may add children while we walk.
  for (size_t i = 0; i < root.Children().size(); ++i) ForEachNode(*root.Children()[i], fn);
}

Scene::Scene(Context* context)
    : context_(context), world_(std::make_unique<Node>("World")), canvas_(std::make_unique<Node>("Canvas")) {
  world_->scene_ = this;
  canvas_->scene_ = this;
}

Scene::~Scene() = default;

void Scene::RefreshLifecycle(Node& subtree) {
  ForEachNode(subtree, [this](Node& n) {
    bool active = n.ActiveInHierarchy() && !n.IsDestroyed();
    for (size_t i = 0; i < n.behaviours_.size(); ++i) {
      Behaviour& b = *n.behaviours_[i];
      bool should = active && b.enabled_;
      if (should && !b.live_) {
        b.live_ = true;
        b.OnEnable();
      } else if (!should && b.live_) {
        StopBehaviour(b);
      }
    }
  });
}

void Scene::StopBehaviour(Behaviour& b) {
  if (updating_) stoppedThisUpdate_.push_back(&b);
  if (!b.live_) return;
  b.live_ = false;
  if (behaviourStopped) behaviourStopped(&b);
  b.OnDisable();
}

void Scene::Update(float dt) {
  // Collect first: behaviours may add or remove nodes while they run.
  // The kept list, unless a behaviour steps the scene from inside a step.
  std::vector<Behaviour*> nested;
  std::vector<Behaviour*>& due = updating_ ? nested : due_;
  due.clear();
  auto collect = [&due](Node& n) {
    for (auto& b : n.behaviours_) due.push_back(b.get());
  };
  ForEachNode(*world_, collect);
  ForEachNode(*canvas_, collect);
  updating_ = true;
  stoppedThisUpdate_.clear();
  for (Behaviour* b : due) {
    // Checked by address before touching it: a stopped behaviour may be gone.
    if (std::find(stoppedThisUpdate_.begin(), stoppedThisUpdate_.end(), b) != stoppedThisUpdate_.end()) continue;
    if (!b->live_ || b->node_->IsDestroyed()) continue;
    if (!b->started_) {
      b->started_ = true;
      b->Start();
      if (!b->live_) continue;
    }
    b->Update(dt);
  }
  updating_ = false;
  stoppedThisUpdate_.clear();
  SweepDestroyed(*world_);
  SweepDestroyed(*canvas_);
}

void Scene::FinalizeDestroyed(Node& node) {
  ForEachNode(node, [this](Node& n) {
    for (auto& b : n.behaviours_) {
      StopBehaviour(*b);
      if (behaviourStopped) behaviourStopped(b.get());
      b->OnDestroy();
    }
  });
}

void Scene::SweepDestroyed(Node& node) {
  auto& kids = node.children_;
  for (size_t i = 0; i < kids.size();) {
    if (kids[i]->IsDestroyed()) {
      Node* doomed = kids[i].get();
      FinalizeDestroyed(*doomed);
      // OnDestroy may have changed the list; find this very node again before erasing.
      auto it = std::find_if(kids.begin(), kids.end(), [doomed](auto& c) { return c.get() == doomed; });
      if (it != kids.end()) kids.erase(it);
      continue;
    }
    SweepDestroyed(*kids[i]);
    ++i;
  }
}

namespace {
struct HitCandidate {
  Node* node = nullptr;
  int order = 0;
  bool widened = false;  // hit only on the area a small collider was widened to
};

// A node's world matrix on the walk, made only when a collider at or below the node
// asks for it: most nodes carry pictures, not colliders, and their matrix products
// would be wasted. Made from the parent's as the plain walk does, so the same numbers.
struct WorldOnWalk {
  WorldOnWalk(const WorldOnWalk* up, const Node& n) : parent(up), node(n) {}
  const WorldOnWalk* parent;
  const Node& node;
  mutable Mat4 world;
  mutable bool made = false;

  const Mat4& Get() const {
    if (!made) {
      world = (parent ? parent->Get() : Mat4::Identity()) * node.LocalMatrix();
      made = true;
    }
    return world;
  }
};

// Walks the tree once in drawing order, skipping what cannot be hit: inactive or
// destroyed subtrees, subtrees scaled to zero and subtrees under a group that lets hits
// through (nothing below such a group is ever hit).
void HitWalk(Node& n, const WorldOnWalk* parent, Vec2 point, float minSide, HitCandidate& best) {
  if (!n.ActiveSelf() || n.IsDestroyed()) return;
  if (n.scale.x == 0 || n.scale.y == 0) return;
  if (n.canvasGroup && !n.canvasGroup->blocksRaycasts) return;
  const WorldOnWalk here{parent, n};
  if (n.collider && HasScreenArea(here.Get())) {
    Mat4 inv;
    if (here.Get().InverseAffine(inv)) {
      Vec3 local = inv.TransformPoint({point.x, point.y, 0});
      Vec2 half = n.collider->size * 0.5f;
      Vec2 c = n.collider->offset;
      auto inside = [&](Vec2 h) {
        return local.x >= c.x - h.x && local.x <= c.x + h.x && local.y >= c.y - h.y && local.y <= c.y + h.y;
      };
      bool widened = false;
      bool hit = inside(half);
      if (!hit && minSide > 0 && n.button) {
        const Mat4& world = here.Get();
        // The node's scale on each axis, so the widened side is minSide on the canvas.
        const float sx = std::hypot(world.at(0, 0), world.at(1, 0)), sy = std::hypot(world.at(0, 1), world.at(1, 1));
        const Vec2 wide{std::max(half.x, sx > 0 ? minSide / 2 / sx : half.x),
                        std::max(half.y, sy > 0 ? minSide / 2 / sy : half.y)};
        hit = widened = inside(wide);
      }
      if (hit) {
        int order = n.sprite ? n.sprite->sortingOrder : 0;
        bool better = !best.node || order >= best.order;
        if (best.node && widened && !best.widened && best.node->button) better = false;
        if (best.node && !widened && best.widened && n.button) better = true;
        if (better) best = {&n, order, widened};
      }
    }
  }
  for (auto& c : n.Children()) HitWalk(*c, &here, point, minSide, best);
}
}  // namespace

Node* Scene::HitTest(Vec2 point, Layer layer) const {
  HitCandidate best;
  HitWalk(layer == Layer::World ? *world_ : *canvas_, nullptr, point, layer == Layer::World ? 0 : minCanvasTarget, best);
  return best.node;
}

}  // namespace engine
