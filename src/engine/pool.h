// A small object pool: Get hands out a released object when there is one, else makes a
// new one; Release takes it back for later reuse.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "engine/node.h"

namespace engine {

template <class T>
class Pool {
 public:
  using Make = std::function<T*()>;
  using Hook = std::function<void(T&)>;

  // `make` creates an object and keeps it somewhere that outlives the pool (a node's
  // children, say); onGet and onRelease run each time an object leaves or comes back.
  explicit Pool(Make make, Hook onGet = {}, Hook onRelease = {})
      : make_(std::move(make)), onGet_(std::move(onGet)), onRelease_(std::move(onRelease)) {}

  T& Get() {
    T* item;
    if (!free_.empty()) {
      item = free_.back();
      free_.pop_back();
    } else {
      item = make_();
      all_.push_back(item);
    }
    if (onGet_) onGet_(*item);
    return *item;
  }

  // Ignores objects that are already free or that the pool never made.
  void Release(T& item) {
    if (std::find(all_.begin(), all_.end(), &item) == all_.end()) return;
    if (std::find(free_.begin(), free_.end(), &item) != free_.end()) return;
    if (onRelease_) onRelease_(item);
    free_.push_back(&item);
  }

  void ReleaseAll() {
    for (T* item : all_) Release(*item);
  }

  size_t Total() const { return all_.size(); }
  size_t Free() const { return free_.size(); }
  size_t InUse() const { return all_.size() - free_.size(); }

 private:
  Make make_;
  Hook onGet_;
  Hook onRelease_;
  std::vector<T*> all_;
  std::vector<T*> free_;
};

// A pool of node subtrees kept as children of `parent`: a released node is only
// deactivated, and Get activates it again.
inline Pool<Node> MakeNodePool(Node& parent, std::function<std::unique_ptr<Node>()> build) {
  Node* owner = &parent;
  return Pool<Node>([owner, build = std::move(build)] { return &owner->AddChild(build()); },
                    [](Node& n) { n.SetActive(true); }, [](Node& n) { n.SetActive(false); });
}

}  // namespace engine
