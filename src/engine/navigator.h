// Named views shown by named events, with a history for Back, and the popups and
// drawers that open and close over them with a short animation.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/node.h"

namespace engine {

class Context;

// Own: the view's own behaviours animate its entrance (an entrance animator on its
// root plays each time the root is switched on); the navigator shows it at rest and
// fades it out when it leaves.
enum class ViewTransition { Fade, SlideFromRight, SlideFromBottom, Own };

// Made through ctx.Get<Navigator>(). Views are canvas subtrees; only the current one is
// active once its show animation is under way. The navigator keeps references to view
// roots: a view must outlive it or stay registered only while it exists.
class Navigator {
 public:
  using Listener = std::function<void(const std::string& eventName)>;

  explicit Navigator(Context& ctx) : ctx_(ctx) {}

  // Registers a view and hides it until an event shows it.
  void AddView(const std::string& name, Node& root, ViewTransition transition = ViewTransition::Fade);
  void Bind(const std::string& eventName, const std::string& viewName);
  // Shows the view bound to the event and hides the current one; false when the event
  // is bound to no known view. Listeners hear every known event, even one that shows
  // the view already current.
  bool Send(const std::string& eventName);
  // Goes back to the view shown before the current one; false when there is none.
  bool Back();
  // Name of the view shown last, or "" before the first event.
  const std::string& Current() const { return current_; }
  bool HasView(const std::string& name) const { return views_.count(name) > 0; }
  void AddListener(Listener fn) { listeners.push_back(std::move(fn)); }

  std::vector<Listener> listeners;
  float transitionTime = 0.25f;

 private:
  struct View {
    Node* root;
    ViewTransition transition;
    Vec3 home;  // resting position of the root
  };
  void Show(View& view);
  void Hide(View& view);
  Vec3 SlideOffset(const View& view) const;

  Context& ctx_;
  std::map<std::string, View> views_;
  std::map<std::string, std::string> bindings_;
  std::vector<std::string> history_;
  std::string current_;
};

// A popup's root node carries this. The root holds an optional "Backdrop" child that
// fades in and a "Content" child that grows from 0.8 of its size with a slight
// overshoot (the root itself when there is no such child).
class Popup : public Behaviour {
 public:
  using Callback = std::function<void()>;
  enum class State { Closed, Opening, Open, Closing };

  void Open();
  void Close();
  // True from Open() until Close() is called.
  bool IsOpen() const { return state_ == State::Opening || state_ == State::Open; }
  bool IsAnimating() const { return state_ == State::Opening || state_ == State::Closing; }
  State GetState() const { return state_; }

  Node* backdrop = nullptr;  // found by name when not set
  Node* content = nullptr;
  float duration = 0.25f;
  std::vector<Callback> onOpening;  // Open() was called (the animation begins)
  std::vector<Callback> onOpened;   // fully open
  std::vector<Callback> onClosing;  // Close() was called
  std::vector<Callback> onClosed;   // fully closed and hidden

  void OnDisable() override;
  void OnDestroy() override;

 protected:
  // Puts the popup's looks at progress p: 0 fully closed, 1 fully open.
  virtual void ApplyProgress(float p);
  // Called once, on the first Open, with the parts found: read resting values here.
  virtual void Prepare();

  Node& Content() { return *content; }
  Context* GetContext() const;

 private:
  void FindParts();
  void PlayTo(float target);
  void Opened();
  void Closed();
  static void Run(const std::vector<Callback>& callbacks);

  State state_ = State::Closed;
  float progress_ = 0;
  bool prepared_ = false;
  Vec3 restScale_{1, 1, 1};
};

enum class Edge { Bottom, Top, Left, Right };

// A panel that slides its content in from an edge of the screen instead of growing.
class Drawer : public Popup {
 public:
  Edge edge = Edge::Bottom;

 protected:
  void ApplyProgress(float p) override;
  void Prepare() override;

 private:
  Vec3 home_{};
  Vec3 away_{};
};

}  // namespace engine
