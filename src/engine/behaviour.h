// Behaviour: logic attached to a node, called by the scene on its frame.
#pragma once

namespace engine {

class Node;
class Context;

class Behaviour {
 public:
  virtual ~Behaviour();

  // Called once, on the first frame in which the behaviour is enabled and its node active.
  virtual void Start() {}
  virtual void Update(float /*dt*/) {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  Node& GetNode() const { return *node_; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled and on an active node: the state in which the scene calls it.
  bool IsActiveAndEnabled() const;
  bool Started() const { return started_; }

 private:
  friend class Node;
  friend class Scene;
  Node* node_ = nullptr;
  bool enabled_ = true;
  bool started_ = false;
  bool live_ = false;  // OnEnable was called and OnDisable not since
};

}  // namespace engine
