// Browser key events as the game's key presses.
#pragma once

#include <optional>
#include <string_view>

#include "engine/input.h"

namespace platform_web {

// `key` and `code` are the event's KeyboardEvent.key and .code. Letters and digits are read
// from `code`, so Shift+1 is digit 1 on every layout. None for keys the game leaves to the
// browser, and for Ctrl with anything but Z (the browser's own shortcuts).
std::optional<engine::KeyPress> KeyFromBrowser(std::string_view key, std::string_view code, bool shift, bool ctrl,
                                               bool repeat);

}  // namespace platform_web
