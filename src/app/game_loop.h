// The game's run: builds the context and the window from the options, then runs frames
// until the window closes, Back is pressed on the title, the script quits or the frame
// limit is reached.
#pragma once

#include <filesystem>

#include "app/options.h"

namespace app {

// Exit code of the run: 0 normal end, 1 when SDL cannot start, 2 for a bad script.
int RunGame(const Options& options, const std::filesystem::path& executable);

// A window frame longer than this is treated as this long (a pause in the debugger or
// a dragged window must not throw the animations far ahead).
inline constexpr float kMaxFrameSeconds = 0.1f;
// The step of every offscreen frame, so that a replay is the same on every machine.
inline constexpr float kOffscreenFrameSeconds = 1.0f / 60.0f;

}  // namespace app
