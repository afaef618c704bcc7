// A group of numbered option buttons of which the one pressed last carries the
// selection mark. The group's child "radios" holds the options, each named by its
// number and holding a child "selected", the mark.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/behaviour.h"

namespace engine {
class Context;
class Node;
}  // namespace engine

namespace Corvane {

class RadioBox : public engine::Behaviour {
 public:
  explicit RadioBox(engine::Context& ctx) : ctx_(ctx) {}

  std::vector<engine::Node*> _radios;
  // Hears the number of the option just marked.
  std::function<void(int)> onChanged;

  void Start() override { Collect(); }

  // Bound to the option buttons: marks the pressed option and clears the others' marks.
  // A pressed object whose name is not a number is ignored.
  void ChangeHLColor(engine::Node& pressed);
  // Marks the option of this number (for the group's state at start); false when the
  // group has no such option.
  bool Select(int number);
  // Shows (true) or hides (false) the option's mark; an option without one is logged.
  void RadioActive(engine::Node& radio, bool active);

 private:
  void Collect();
  void MarkOnly(engine::Node& chosen);

  engine::Context& ctx_;
  bool collected_ = false;
};

// The option's number, or nothing when its name is not a whole decimal number.
std::optional<int> OptionNumber(const std::string& name);

}  // namespace Corvane
