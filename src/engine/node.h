// Scene node: a named, tagged object with a transform, children, optional parts
// (sprite, text, collider, button, canvas group) and behaviours.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math.h"

namespace engine {

class Behaviour;
class Scene;

// How a sprite's fill amount cuts the picture (for progress bars and timers).
enum class FillMethod { Horizontal, Vertical, Radial };

struct Sprite {
  std::string shape = "square";  // name of a picture the renderer rasterises at start-up
  Color tint{};
  Vec2 size{1, 1};               // in the node's local units, centred on the node
  int sortingOrder = 0;          // higher draws on top and is hit first
  float fillAmount = 1.0f;       // 0..1, share of the picture drawn
  FillMethod fillMethod = FillMethod::Horizontal;
};

enum class TextAlign { Left, Center, Right };

struct Text {
  std::string text;   // may hold <color=#RRGGBB>, <color=#RRGGBBAA> and <size=N> tags
  float fontSize = 40; // in the node's local units
  Color color{};
  TextAlign align = TextAlign::Center;
  bool bold = false;
  bool icon = false;  // drawn with the icon font instead of the text font
  int sortingOrder = 0;
};

// Axis-aligned box in the node's local space, centred on the node plus offset.
struct Collider {
  Vec2 size{1, 1};
  Vec2 offset{};
};

class Node;
using ClickListener = std::function<void(Node& pressed)>;

struct Button {
  bool interactable = true;
  Color normal{1, 1, 1, 1};
  Color pressed{0.85f, 0.85f, 0.85f, 1};
  Color disabled{0.6f, 0.6f, 0.6f, 0.5f};
  bool tintSprite = true;  // the sprite's tint follows the state colours
  bool held = false;       // the pointer went down on it and has not been released
  // The main button of its view or popup: Enter and Space press it while no focus ring
  // shows, and the first arrow puts the ring on it.
  bool primary = false;
  std::vector<ClickListener> onClick;
  void AddListener(ClickListener fn) { onClick.push_back(std::move(fn)); }
};

// Multiplies the alpha of the node and its subtree; a group that does not block
// raycasts lets hits pass to what lies behind.
struct CanvasGroup {
  float alpha = 1.0f;
  bool blocksRaycasts = true;
  bool interactable = true;
};

enum class Layer { World, Canvas };

// False when a world matrix squashes the screen plane to nothing (scaled to zero or
// turned edge-on).
bool HasScreenArea(const Mat4& world);

class Node {
 public:
  explicit Node(std::string name = "Node");
  ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  std::string name;
  std::string tag;
  Vec3 position{};
  Vec3 rotation{};  // Euler angles in degrees
  Vec3 scale{1, 1, 1};

  std::optional<Sprite> sprite;
  std::optional<Text> text;
  std::optional<Collider> collider;
  std::optional<Button> button;
  std::optional<CanvasGroup> canvasGroup;

  // Active state of this node alone, and whether it and all its parents are active.
  bool ActiveSelf() const { return active_; }
  bool ActiveInHierarchy() const;
  void SetActive(bool active);

  Node* Parent() const { return parent_; }
  const std::vector<std::unique_ptr<Node>>& Children() const { return children_; }
  Node& AddChild(std::unique_ptr<Node> child);
  Node& AddChild(std::string childName) { return AddChild(std::make_unique<Node>(std::move(childName))); }
  // Direct child by name, or nullptr.
  Node* Find(const std::string& childName) const;
  // Descendant by slash-separated path ("Board/Tile/Circle"), or nullptr.
  Node* FindPath(const std::string& path) const;
  std::unique_ptr<Node> Detach();
  int SiblingIndex() const;
  void SetSiblingIndex(int index);

  // Marks the node and its subtree for removal at the end of the scene's frame.
  void Destroy();
  bool IsDestroyed() const { return destroyed_; }

  Mat4 LocalMatrix() const;
  Mat4 WorldMatrix() const;
  Vec3 WorldPosition() const { return WorldMatrix().TransformPoint({}); }
  // False when this node or a parent is scaled to zero on the screen plane.
  bool HasArea() const;
  // Product of the canvas-group alphas on the path to the root.
  float GroupAlpha() const;
  Layer GetLayer() const;
  Scene* GetScene() const;

  template <class T, class... Args>
  T& AddBehaviour(Args&&... args) {
    auto b = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *b;
    AttachBehaviour(std::move(b));
    return ref;
  }
  template <class T>
  T* GetBehaviour() const {
    for (auto& b : behaviours_)
      if (auto* t = dynamic_cast<T*>(b.get())) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Behaviour>>& Behaviours() const { return behaviours_; }

 private:
  friend class Scene;
  void AttachBehaviour(std::unique_ptr<Behaviour> b);
  void NotifyActiveChanged(bool wasActive);

  bool active_ = true;
  bool destroyed_ = false;
  Node* parent_ = nullptr;
  Scene* scene_ = nullptr;  // set on roots owned by a scene
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Behaviour>> behaviours_;
};

}  // namespace engine
