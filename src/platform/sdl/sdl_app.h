// The SDL side of the game: window, renderer of the scene, input pump, clipboard.
// The only code that includes SDL lives in this folder.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/context.h"

namespace platform_sdl {

struct WindowOptions {
  int width = 540;
  int height = 960;
  bool offscreen = false;  // SDL's offscreen video driver and the software renderer
  bool vsync = true;
  std::string title = "Tangle Span";
};

class SdlApp {
 public:
  // Initialises SDL video, the window, the renderer, the fonts and the sprite pictures.
  // Returns null (with a log line) when any of it fails.
  static std::unique_ptr<SdlApp> Create(const WindowOptions& options, engine::Log& log);
  virtual ~SdlApp() = default;

  // Reads pending window events into ctx.input (after ctx.input.BeginFrame()) and
  // ctx.screen. Returns false once the window was closed.
  virtual bool PumpEvents(engine::Context& ctx) = 0;
  // Draws one frame: the world through ctx.camera, then the canvas through ctx.canvas,
  // each by sorting order, then presents it.
  virtual void Render(engine::Context& ctx) = 0;
  // Saves the last rendered frame as a PNG file.
  virtual bool SaveScreenshot(const std::filesystem::path& file) = 0;
  virtual void SetClipboard(const std::string& text) = 0;
  // Current drawable size in pixels.
  virtual engine::ScreenSize DrawableSize() const = 0;
};

// Audio: a mixer on SDL's audio callback that plays the synthesised cues at any pitch
// and the music loop. Returns a silent player (with a log line) when audio cannot open.
std::unique_ptr<engine::SoundPlayer> MakeSdlSoundPlayer(engine::Log& log);

}  // namespace platform_sdl
