// The preference store on the browser's localStorage: one entry per setting under the
// setting's own key, its value tagged with its type ("i:3", "f:0.5", "s:text").
#pragma once

#include <functional>
#include <memory>

#include "engine/preferences.h"

namespace engine {
class Log;
}

namespace platform_web {

// Every write goes to localStorage at once. A stored value of another type reads as the
// caller's default. A damaged one (no type tag, or a number that does not parse) reads
// as the default too, is logged once per key and removed, so the reset is kept, and
// onDamaged (when given) hears of it. When the browser refuses a write (private mode,
// full quota) that is logged once and the game goes on from the values kept in memory.
std::unique_ptr<engine::PreferenceStore> MakeLocalStoragePreferences(engine::Log& log,
                                                                     std::function<void()> onDamaged = {});

}  // namespace platform_web
