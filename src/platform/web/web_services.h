// The browser's outside services behind the engine's interfaces: Web Audio for the
// synthesised cues, window.open / navigator.share for the platform, and emscripten_fetch
// for HTTP.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/http.h"
#include "engine/platform.h"
#include "engine/sound.h"

namespace engine {
class Log;
}

namespace platform_web {

// The cues of platform/common/synth.h as Web Audio buffers, played at any pitch; a
// silent player (with a log line) where the browser has no Web Audio. Sound starts
// with the first touch or key, as browsers require.
std::unique_ptr<engine::SoundPlayer> MakeWebSoundPlayer(engine::Log& log);

// Opens http, https and mailto addresses in a new tab; shares through the system's
// share sheet where there is one, else copies the text and says so through showNotice.
std::unique_ptr<engine::Platform> MakeWebPlatform(std::function<void(const std::string&)> showNotice,
                                                  engine::Log& log);

// HTTP through the browser with the desktop client's limits: http and https only, the
// request's timeout (10 s by default), replies up to HttpClient::kMaxBodyBytes.
std::unique_ptr<engine::HttpClient> MakeFetchHttpClient();

}  // namespace platform_web
