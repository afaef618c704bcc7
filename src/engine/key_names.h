// The names keys have in scripts: left, right, up, down, enter, space, backspace, delete,
// page-up, page-down, escape, a..z, 0..9, ctrl+z, ctrl+y, ctrl+shift+z, and
// shift+0..shift+9.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/input.h"

namespace engine {

// A named key press; Escape comes back as `isEscape` since it is the back gesture, not a key
// the boards read.
struct NamedKey {
  KeyPress press;
  bool isEscape = false;
};

std::optional<NamedKey> KeyFromName(std::string_view name);
// The names above, joined for messages.
std::string KnownKeyNames();

}  // namespace engine
