// The audio device on a thread of its own. Starting SDL's audio (it tries the drivers
// in turn and may start a hot-plug thread) and opening a device take tens to hundreds of
// milliseconds, and stopping SDL's audio joins its threads: the game's thread waits for
// none of it, neither before the first frame nor at the quit. SDL's callback feeds on
// the mixer once the device plays; until then voices wait in the mixer.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdl/audio_mixer.h"

namespace platform_sdl {

class AudioDevice {
 public:
  enum class State { Opening, Playing, Failed, Closed };

  // Starts opening at once, at the mixer's output rate (`rate`, stereo).
  AudioDevice(std::unique_ptr<VoiceMixer> mixer, int rate);
  // Closes, and waits for the thread if Close and Join were not called before.
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  VoiceMixer& Mixer() { return *mixer_; }
  State Current() const;
  // Asks for the device to be closed and SDL's audio stopped; returns at once.
  void Close();
  // Waits until the device is closed (or never opened). The game's thread only.
  void Join();
  // Lines for the log written on the device's thread, for the game's thread to log.
  std::vector<std::string> TakeWarnings();

 private:
  void Open();
  void Shut();
  void Run();

  std::unique_ptr<VoiceMixer> mixer_;
  const int rate_;
  unsigned device_ = 0;  // SDL_AudioDeviceID, 0 while none is open
  mutable std::mutex mutex_;
  std::condition_variable closeAsked_;
  bool closing_ = false;
  State state_ = State::Opening;
  std::vector<std::string> warnings_;
  bool onThisThread_ = false;  // no thread could be had: opened and shut right here
  std::thread thread_;         // last: it starts once the rest is made
};

}  // namespace platform_sdl
