/*
 * Keeps a tree of nodes in which a parent owns its children and each node points back to its
 * parent. Questions about state, such as activity, scene, layer, world matrix or group alpha, are
 * answered afresh by walking up to the root, so nothing cached can go stale. Changes to activity,
 * children or behaviours update the tree first and then have the scene refresh the affected
 * subtree; outside a scene that step is skipped.
 */
#include "engine/node.h"

#include <algorithm>
#include <cmath>

#include "engine/behaviour.h"
#include "engine/scene.h"

namespace engine {

Node::Node(std::string nodeName) : name(std::move(nodeName)) {}
// Defined here, where Behaviour is a complete type, because destroying the owned behaviours needs
// its full definition.
Node::~Node() = default;

bool Node::ActiveInHierarchy() const {
  for (const Node* n = this; n; n = n->parent_)
    if (!n->active_) return false;
  return true;
}

void Node::SetActive(bool active) {
  if (active_ == active) return;
  active_ = active;
  if (Scene* s = GetScene()) s->RefreshLifecycle(*this);
}

Node& Node::AddChild(std::unique_ptr<Node> child) {
  child->parent_ = this;
  Node& ref = *child;
  children_.push_back(std::move(child));
  if (Scene* s = GetScene()) s->RefreshLifecycle(ref);
  return ref;
}

// A child marked by Destroy is passed over at once, so a replacement with the same name can be
// found before the old one is removed.
Node* Node::Find(const std::string& childName) const {
  for (auto& c : children_)
    if (c->name == childName && !c->destroyed_) return c.get();
  return nullptr;
}

Node* Node::FindPath(const std::string& path) const {
  const Node* cur = this;
  size_t start = 0;
  while (cur && start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    cur = cur->Find(part);
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<Node*>(cur);
}

std::unique_ptr<Node> Node::Detach() {
  if (!parent_) return nullptr;
  // Must be read before the parent link is cut: only a root holds the scene pointer, so afterwards
  // this node would find none.
  Scene* s = GetScene();
  auto& siblings = parent_->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& c) { return c.get() == this; });
  std::unique_ptr<Node> self = std::move(*it);
  siblings.erase(it);
  parent_ = nullptr;
  if (s) {
    // Behaviours of a node taken out of the scene stop as if disabled.
    ForEachNode(*self, [s](Node& n) {
      for (auto& b : n.behaviours_) s->StopBehaviour(*b);
    });
  }
  return self;
}

int Node::SiblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  for (size_t i = 0; i < s.size(); ++i)
    if (s[i].get() == this) return static_cast<int>(i);
  return 0;
}

void Node::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  int cur = SiblingIndex();
  auto self = std::move(s[cur]);
  s.erase(s.begin() + cur);
  // Clamped after the removal, so the index counts the remaining siblings: with three children,
  // index 5 becomes 2, the last place.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, std::move(self));
}

void Node::Destroy() { destroyed_ = true; }

Mat4 Node::LocalMatrix() const {
  // Most nodes are not turned: skip the trigonometry for them.
  if (rotation == Vec3{}) {
    // A pure scale leaves the last column free, so writing the position there equals the full
    // product below without rotation.
    Mat4 m = Mat4::Scale(scale);
    m.at(0, 3) = position.x;
    m.at(1, 3) = position.y;
    m.at(2, 3) = position.z;
    return m;
  }
  return Mat4::Translate(position) * Mat4::RotateEuler(rotation) * Mat4::Scale(scale);
}

Mat4 Node::WorldMatrix() const {
  if (!parent_) return LocalMatrix();
  return parent_->WorldMatrix() * LocalMatrix();
}

bool Node::HasArea() const {
  for (const Node* n = this; n; n = n->parent_)
    if (n->scale.x == 0 || n->scale.y == 0) return false;
  return HasScreenArea(WorldMatrix());
}

bool HasScreenArea(const Mat4& m) {
  // Area on the screen plane relative to the size of the axes, so that a node turned
  // edge-on (cos 90 degrees is not exactly 0 in float) has none whatever its scale.
  auto length = [&m](int col) {
    return std::sqrt(m.at(0, col) * m.at(0, col) + m.at(1, col) * m.at(1, col) + m.at(2, col) * m.at(2, col));
  };
  float axes = length(0) * length(1);
  // Lengths 2 and 3, unturned, give 6 / 6 = 1; a 90 degree turn leaves about 4e-8, below the
  // limit. Testing axes first avoids dividing by zero.
  return axes > 0 && std::fabs(m.PlanarDeterminant()) / axes > 1e-5f;
}

float Node::GroupAlpha() const {
  float a = 1.0f;
  for (const Node* n = this; n; n = n->parent_)
    if (n->canvasGroup) a *= n->canvasGroup->alpha;
  return a;
}

Scene* Node::GetScene() const {
  const Node* root = this;
  while (root->parent_) root = root->parent_;
  return root->scene_;
}

// A subtree outside any scene counts as World.
Layer Node::GetLayer() const {
  const Node* root = this;
  while (root->parent_) root = root->parent_;
  if (root->scene_ && &root->scene_->Canvas() == root) return Layer::Canvas;
  return Layer::World;
}

void Node::AttachBehaviour(std::unique_ptr<Behaviour> b) {
  // The owner is set before the refresh, which may already start the behaviour.
  b->node_ = this;
  behaviours_.push_back(std::move(b));
  if (Scene* s = GetScene()) s->RefreshLifecycle(*this);
}

}  // namespace engine
