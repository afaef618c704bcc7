/*
 * Stands in for real audio by logging each request in order and returning a fresh handle that
 * remembers nothing but whether it is paused.
 */
#include "engine/sound.h"

namespace engine {

namespace {
class NullHandle : public SoundHandle {
 public:
  void Pause() override { paused_ = true; }
  void Resume() override { paused_ = false; }
  void Stop() override {}
  bool Paused() const override { return paused_; }

 private:
  bool paused_ = false;
};
}  // namespace

std::shared_ptr<SoundHandle> NullSoundPlayer::Play(const std::string& cue, float pitch, bool loop) {
  played.push_back({cue, pitch, loop});
  return std::make_shared<NullHandle>();
}

}  // namespace engine
