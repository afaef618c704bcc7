/*
 * Names a browser key by its physical position for letters and digits and by its meaning for the
 * rest, then lets the engine decide whether the game wants the press.
 */
#include "platform/web/web_keys.h"

#include <array>
#include <utility>

namespace platform_web {

namespace {
constexpr std::array<std::pair<std::string_view, engine::Key>, 10> kByKey{{
    {"ArrowLeft", engine::Key::Left}, {"ArrowRight", engine::Key::Right}, {"ArrowUp", engine::Key::Up},
    {"ArrowDown", engine::Key::Down}, {"Enter", engine::Key::Enter}, {" ", engine::Key::Space},
    {"Backspace", engine::Key::Backspace}, {"Delete", engine::Key::Delete}, {"PageUp", engine::Key::PageUp},
    {"PageDown", engine::Key::PageDown},
}};

// The position tests come first, so Numpad4 is digit 4 even with Num Lock off, when its key is
// "ArrowLeft". "NumpadEnter" is too long for the digit test and reaches the table through its key,
// "Enter". "KeyQ" gives 'q' whatever letter the layout prints there.
engine::Key KeyOf(std::string_view key, std::string_view code) {
  if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z')
    return engine::LetterKey(static_cast<char>(code[3] - 'A' + 'a'));
  if (code.size() == 6 && code.substr(0, 5) == "Digit" && code[5] >= '0' && code[5] <= '9')
    return engine::DigitKey(code[5] - '0');
  if (code.size() == 7 && code.substr(0, 6) == "Numpad" && code[6] >= '0' && code[6] <= '9')
    return engine::DigitKey(code[6] - '0');
  for (const auto& [name, value] : kByKey)
    if (key == name) return value;
  return engine::Key::None;
}

}  // namespace

std::optional<engine::KeyPress> KeyFromBrowser(std::string_view key, std::string_view code, bool shift, bool ctrl,
                                               bool repeat) {
  const engine::KeyPress press{KeyOf(key, code), shift, ctrl};
  // An unknown key arrives here as None, and the engine's rule decides on it too.
  if (!engine::GameReadsKeyDown(press, repeat)) return std::nullopt;
  return press;
}

}  // namespace platform_web
