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

// Synthesising the cues takes a few hundred milliseconds (most of it the music), so the
// page makes them one per frame after its first frame instead of before it. A one-shot
// cue played before its turn is made at once; a looping one (the music) starts when
// it is made, as it would only start with the first touch anyway.
class CueMaker {
 public:
  virtual ~CueMaker() = default;
  // Makes one cue not made yet; false once all are made.
  virtual bool MakeNextCue() = 0;
};

// Opens http, https and mailto addresses in a new tab; shares through the system's
// share sheet where there is one, else copies the text and says so through showNotice.
std::unique_ptr<engine::Platform> MakeWebPlatform(std::function<void(const std::string&)> showNotice,
                                                  engine::Log& log);

// HTTP through the browser with the desktop client's limits: http and https only, the
// request's timeout (10 s by default), replies up to HttpClient::kMaxBodyBytes.
std::unique_ptr<engine::HttpClient> MakeFetchHttpClient();

}  // namespace platform_web
