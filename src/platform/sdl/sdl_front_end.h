// The SDL side of the game: window, renderer of the scene, input pump, clipboard and
// sound, behind the engine's front-end interface.
// The only code that includes SDL lives in this folder.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/context.h"
#include "engine/front_end.h"

namespace platform_sdl {

class AudioDevice;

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

  // The mixer below. Its device is closed on a thread of its own when the player goes;
  // the front end waits for that only as it goes itself, after the window is gone.
  std::unique_ptr<engine::SoundPlayer> MakeSoundPlayer(engine::Log& log) override;

 protected:
  // Closes the sound players' devices and waits until they are closed.
  void CloseAudio();

 private:
  std::vector<std::shared_ptr<AudioDevice>> audio_;
};

// Audio: a mixer on SDL's audio callback that plays the synthesised cues at any pitch
// and the music loop. The device opens on a thread of its own (audio_device.h); sounds
// played before it plays wait for it, and when it cannot open the player is silent
// (with a log line at its next use). `keep`, when given, receives the device, so its
// closing can be waited for later.
std::unique_ptr<engine::SoundPlayer> MakeSdlSoundPlayer(engine::Log& log, std::shared_ptr<AudioDevice>* keep = nullptr);

}  // namespace platform_sdl
