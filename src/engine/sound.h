// Sound player interface: play a named cue at a pitch factor.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class SoundHandle {
 public:
  virtual ~SoundHandle() = default;
  virtual void Pause() = 0;
  virtual void Resume() = 0;
  virtual void Stop() = 0;
  virtual bool Paused() const = 0;
};

class SoundPlayer {
 public:
  virtual ~SoundPlayer() = default;
  virtual std::shared_ptr<SoundHandle> Play(const std::string& cue, float pitch = 1.0f, bool loop = false) = 0;
};

// Records every request and plays nothing: tests and runs without audio.
class NullSoundPlayer : public SoundPlayer {
 public:
  struct Played {
    std::string cue;
    float pitch;
    bool loop;
  };
  std::vector<Played> played;
  std::shared_ptr<SoundHandle> Play(const std::string& cue, float pitch = 1.0f, bool loop = false) override;
};

}  // namespace engine
