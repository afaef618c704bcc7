/*
 * Turns a script's key name into a key press by exact, case-sensitive match, and lists the
 * accepted names for messages. Both functions read the same table of named keys.
 */
#include "engine/key_names.h"

#include <array>
#include <utility>

namespace engine {

namespace {
constexpr std::array<std::pair<std::string_view, Key>, 10> kNamedKeys{{
    {"left", Key::Left}, {"right", Key::Right}, {"up", Key::Up}, {"down", Key::Down},
    {"enter", Key::Enter}, {"space", Key::Space}, {"backspace", Key::Backspace},
    {"delete", Key::Delete}, {"page-up", Key::PageUp}, {"page-down", Key::PageDown},
}};
}  // namespace

std::optional<NamedKey> KeyFromName(std::string_view name) {
  if (name == "escape") return NamedKey{{}, true};
  if (name == "ctrl+z") return NamedKey{{Key::Z, false, true}};
  if (name == "ctrl+y") return NamedKey{{Key::Y, false, true}};
  if (name == "ctrl+shift+z") return NamedKey{{Key::Z, true, true}};
  bool shift = false;
  // "shift+7" has seven characters; cutting six leaves "7", which the digit case below turns into
  // Digit7 with shift set. "shift+a" must be refused here, or the letter case would accept it and
  // lose the shift.
  if (name.size() == 7 && name.substr(0, 6) == "shift+") {
    shift = true;
    name.remove_prefix(6);
    if (name[0] < '0' || name[0] > '9') return std::nullopt;
  }
  if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') return NamedKey{{LetterKey(name[0])}};
  if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') return NamedKey{{DigitKey(name[0] - '0'), shift}};
  for (const auto& [text, key] : kNamedKeys)
    if (name == text) return NamedKey{{key}};
  return std::nullopt;
}

// Table entries appear by themselves, but the names KeyFromName handles in code are spelled out in
// the last string and must be kept in step by hand.
std::string KnownKeyNames() {
  std::string names;
  for (const auto& named : kNamedKeys) names += std::string(named.first) + ", ";
  return names + "escape, a-z, 0-9, shift+0-9, ctrl+z, ctrl+y, ctrl+shift+z";
}

}  // namespace engine
