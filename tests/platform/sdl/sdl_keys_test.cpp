// The desktop's key events as the game reads them: undo and redo come from Ctrl with Z
// (with Shift, redo) or Y; other Ctrl keys stay the desktop's.
#include <gtest/gtest.h>

#include <string>

#include "platform/sdl/sdl_keys.h"

namespace {

SDL_KeyboardEvent KeyDown(SDL_Keycode sym, Uint16 mod) {
  SDL_KeyboardEvent event{};
  event.type = SDL_KEYDOWN;
  event.keysym.sym = sym;
  event.keysym.mod = mod;
  return event;
}

TEST(SdlKeys, CtrlZUndoesAndCtrlYOrCtrlShiftZRedo) {
  struct Case {
    SDL_Keycode sym;
    Uint16 mod;
    bool undo, redo;
    int keys;
  };
  const Case cases[] = {
      {SDLK_z, KMOD_LCTRL, true, false, 0},
      {SDLK_z, KMOD_RCTRL | KMOD_LSHIFT, false, true, 0},
      {SDLK_y, KMOD_LCTRL, false, true, 0},
      {SDLK_c, KMOD_LCTRL, false, false, 0},  // the desktop's own
      {SDLK_y, KMOD_NONE, false, false, 1},   // a plain letter
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(SDL_GetKeyName(c.sym) + std::string(c.mod & KMOD_SHIFT ? " with shift" : ""));
    engine::Input input;
    platform_sdl::ApplySdlKeyDown(KeyDown(c.sym, c.mod), input);
    EXPECT_EQ(input.undoPressed, c.undo);
    EXPECT_EQ(input.redoPressed, c.redo);
    EXPECT_EQ(input.keyCount, c.keys);
  }
}

}  // namespace
