// The desktop's run of the game: builds the context, the desktop services and the SDL
// window from the options, then drives Game::Frame until the window closes, Back is
// pressed on the title, the script quits or the frame limit is reached.
#pragma once

#include <filesystem>

#include "app/options.h"

namespace app {

// Exit code of the run: 0 normal end, 1 when SDL cannot start or a screenshot could not
// be saved, 2 for a bad script. program is the binary's path as started (argv[0]); the
// game data folder may be found from it (engine::Resources::ChooseDataRoot).
int RunGame(const Options& options, const std::filesystem::path& program);

}  // namespace app
