/*
 * Turns SDL key-down events into engine input: the key code is translated first, then the engine
 * decides whether the press, with its Shift and Ctrl state, is passed on.
 */
#include "platform/sdl/sdl_keys.h"

namespace platform_sdl {

namespace {
engine::Key KeyOf(SDL_Keycode sym) {
  using engine::Key;
  if (sym >= SDLK_a && sym <= SDLK_z) return engine::LetterKey(static_cast<char>('a' + (sym - SDLK_a)));
  if (sym >= SDLK_0 && sym <= SDLK_9) return engine::DigitKey(sym - SDLK_0);
  if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) return engine::DigitKey(1 + (sym - SDLK_KP_1));
  switch (sym) {
    // Apart from the range above, because SDL numbers the keypad as 1 to 9 and then 0.
    case SDLK_KP_0: return engine::DigitKey(0);
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_SPACE: return Key::Space;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_PAGEUP: return Key::PageUp;
    case SDLK_PAGEDOWN: return Key::PageDown;
    default: return Key::None;
  }
}

}  // namespace

void ApplySdlKeyDown(const SDL_KeyboardEvent& event, engine::Input& input) {
  const SDL_Keycode sym = event.keysym.sym;
  if (sym == SDLK_ESCAPE || sym == SDLK_AC_BACK) {
    // A held key repeats its event; only the first one counts, so holding Escape goes back one
    // step, not several.
    if (!event.repeat) input.backPressed = true;
    return;
  }
  engine::KeyPress press{KeyOf(sym), (event.keysym.mod & KMOD_SHIFT) != 0, (event.keysym.mod & KMOD_CTRL) != 0};
  if (engine::GameReadsKeyDown(press, event.repeat != 0)) input.PressKey(press);
}

}  // namespace platform_sdl
