/*
 * Keeps the selection mark on one option of a numbered group. A press through ChangeHLColor and a
 * call to Select both run Collect first to fill _radios, then let MarkOnly clear the other marks
 * and show the chosen one. A press also reports its number through onChanged; Select stays silent.
 */
#include "shell/radio_box.h"

#include <charconv>

#include "engine/context.h"
#include "engine/node.h"

namespace Corvane {

std::optional<int> OptionNumber(const std::string& name) {
  int number = 0;
  const char* end = name.data() + name.size();
  auto [stop, error] = std::from_chars(name.data(), end, number);
  // "12" gives 12, while "12a" stops before the end and a number too large for int sets the error,
  // so both give nothing.
  if (name.empty() || error != std::errc{} || stop != end) return std::nullopt;
  return number;
}

void RadioBox::Collect() {
  if (collected_) return;
  // Set before the lookup, so a missing "radios" child is logged once and options added later are
  // not picked up.
  collected_ = true;
  _radios.clear();
  engine::Node* radios = GetNode().Find("radios");
  if (!radios) {
    ctx_.log.Warning("Radio box " + GetNode().name + " has no \"radios\" child: it has no options");
    return;
  }
  for (const auto& option : radios->Children()) _radios.push_back(option.get());
}

void RadioBox::RadioActive(engine::Node& radio, bool active) {
  engine::Node* mark = radio.Find("selected");
  if (!mark) {
    ctx_.log.Warning("Radio option " + radio.name + " has no \"selected\" mark");
    return;
  }
  mark->SetActive(active);
}

void RadioBox::MarkOnly(engine::Node& chosen) {
  for (engine::Node* option : _radios)
    if (option != &chosen) RadioActive(*option, false);
  RadioActive(chosen, true);
}

void RadioBox::ChangeHLColor(engine::Node& pressed) {
  Collect();
  std::optional<int> number = OptionNumber(pressed.name);
  if (!number) return;
  MarkOnly(pressed);
  if (onChanged) onChanged(*number);
}

bool RadioBox::Select(int number) {
  Collect();
  for (engine::Node* option : _radios) {
    if (OptionNumber(option->name) == number) {
      MarkOnly(*option);
      return true;
    }
  }
  return false;
}

}  // namespace Corvane
