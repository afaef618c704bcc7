// What the game needs from the thing that shows it: input in, pictures out. The SDL
// window is one front end, the null front end of tests another; the game's one-frame
// step talks to this interface only, so a front end that cannot block (a browser's
// frame callback) can drive the same step.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/camera.h"

namespace engine {

class Context;
class Log;
class SoundPlayer;

class FrontEnd {
 public:
  virtual ~FrontEnd() = default;

  // Reads the pending events into ctx.input (after ctx.input.BeginFrame()) and the
  // current size into ctx.screen. Returns false once the user closed the game. Never
  // waits for an event.
  virtual bool PumpEvents(Context& ctx) = 0;
  // Draws one frame: the world through ctx.camera, then the canvas through ctx.canvas,
  // each by sorting order, and shows it.
  virtual void Render(Context& ctx) = 0;
  // Saves the last rendered frame as a PNG file; false (with a log line) when it
  // cannot.
  virtual bool SaveScreenshot(const std::filesystem::path& file) = 0;
  virtual void SetClipboard(const std::string& text) = 0;
  // Current drawable size in pixels.
  virtual ScreenSize DrawableSize() const = 0;
  // The sound player that goes with this front end; a silent one when it has no
  // sound.
  virtual std::unique_ptr<SoundPlayer> MakeSoundPlayer(Log& log) = 0;
};

// A front end with no window, for tests and tools: pumps no events (it only resets the
// frame's input and sets ctx.screen to its size), draws nothing, has no clipboard and no
// sound, and refuses every screenshot with a log line.
class NullFrontEnd : public FrontEnd {
 public:
  explicit NullFrontEnd(Log& log, ScreenSize size = {540, 960}) : log_(log), size_(size) {}

  bool PumpEvents(Context& ctx) override;
  void Render(Context& ctx) override;
  bool SaveScreenshot(const std::filesystem::path& file) override;
  void SetClipboard(const std::string& text) override { clipboard_ = text; }
  ScreenSize DrawableSize() const override { return size_; }
  std::unique_ptr<SoundPlayer> MakeSoundPlayer(Log& log) override;

  // Makes the next PumpEvents report the game as closed, as a closed window would.
  void Close() { closed_ = true; }
  void Resize(ScreenSize size) { size_ = size; }
  int FramesRendered() const { return framesRendered_; }
  const std::string& Clipboard() const { return clipboard_; }

 private:
  Log& log_;
  ScreenSize size_;
  bool closed_ = false;
  int framesRendered_ = 0;
  std::string clipboard_;
};

}  // namespace engine
