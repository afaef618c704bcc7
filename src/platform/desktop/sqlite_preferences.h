// The desktop's preference store: a SQLite file, and the folder it lives in by default.
#pragma once

#include <filesystem>
#include <memory>

#include "engine/preferences.h"

namespace engine {
class Log;
}

namespace platform_desktop {

// SQLite file store. A file that is not a readable store is moved aside (never
// deleted) and a fresh one is started; a store that cannot be written keeps working in
// memory. Problems are reported to the log.
std::unique_ptr<engine::PreferenceStore> OpenSqlitePreferences(const std::filesystem::path& file, engine::Log& log);

// $XDG_DATA_HOME/tangle-span, else ~/.local/share/tangle-span.
std::filesystem::path DefaultDataDir();

}  // namespace platform_desktop
