// The SDL side of the game: window, renderer of the scene, input pump, clipboard and
// sound, behind the engine's front-end interface.
// The only code that includes SDL lives in this folder.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/context.h"
#include "engine/front_end.h"

namespace platform_sdl {

struct WindowOptions {
  int width = 540;
  int height = 960;
  bool offscreen = false;  // SDL's offscreen video driver and the software renderer
  bool vsync = true;
  std::string title = "Tangle Span";
};

// The SDL window as the game's front end.
class SdlFrontEnd : public engine::FrontEnd {
 public:
  // Initialises SDL video, the window, the renderer, the fonts and the sprite pictures.
  // Returns null (with a log line) when any of it fails.
  static std::unique_ptr<SdlFrontEnd> Create(const WindowOptions& options, engine::Log& log);

  // The mixer below.
  std::unique_ptr<engine::SoundPlayer> MakeSoundPlayer(engine::Log& log) override;
};

// Audio: a mixer on SDL's audio callback that plays the synthesised cues at any pitch
// and the music loop. Returns a silent player (with a log line) when audio cannot open.
std::unique_ptr<engine::SoundPlayer> MakeSdlSoundPlayer(engine::Log& log);

}  // namespace platform_sdl
