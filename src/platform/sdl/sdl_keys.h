// SDL key events as the game's key presses.
#pragma once

#include <SDL.h>

#include "engine/input.h"

namespace platform_sdl {

// Applies one key-down event: Escape and the Android back key set backPressed, everything
// the game reads becomes a key press (see engine::GameReadsKeyDown).
void ApplySdlKeyDown(const SDL_KeyboardEvent& event, engine::Input& input);

}  // namespace platform_sdl
