#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "engine/log.h"
#include "platform/common/synth.h"
#include "platform/web/web_bridge.h"
#include "platform/web/web_services.h"

namespace platform_web {
namespace {

namespace synth = platform_common::synth;

// A voice of the bridge; calls on a voice that has ended do nothing.
class WebSoundHandle : public engine::SoundHandle {
 public:
  // As on the desktop, a voice plays on when its handle is dropped; the bridge forgets
  // a one-shot voice by itself once it has ended.
  explicit WebSoundHandle(int voice) : voice_(voice) {}
  void Pause() override {
    paused_ = true;
    tangle_audio_pause(voice_);
  }
  void Resume() override {
    paused_ = false;
    tangle_audio_resume(voice_);
  }
  void Stop() override { tangle_audio_stop(voice_); }
  bool Paused() const override { return paused_; }

 private:
  int voice_;
  bool paused_ = false;
};

class WebSoundPlayer : public engine::SoundPlayer {
 public:
  WebSoundPlayer(std::map<std::string, std::pair<int, float>> cues, engine::Log& log)
      : cues_(std::move(cues)), log_(log) {}

  std::shared_ptr<engine::SoundHandle> Play(const std::string& cue, float pitch, bool loop) override {
    auto it = cues_.find(cue);
    if (it == cues_.end()) {
      if (unknownLogged_.insert(cue).second) log_.Warning("unknown sound cue '" + cue + "': nothing played");
      return nullptr;
    }
    if (!std::isfinite(pitch) || pitch <= 0) pitch = 1.0f;
    pitch = std::clamp(pitch, 0.25f, 4.0f);
    int voice = tangle_audio_play(it->second.first, pitch, it->second.second, loop ? 1 : 0);
    if (voice == 0) return nullptr;
    return std::make_shared<WebSoundHandle>(voice);
  }

 private:
  std::map<std::string, std::pair<int, float>> cues_;  // name -> (bridge cue, volume)
  std::set<std::string> unknownLogged_;
  engine::Log& log_;
};

}  // namespace

std::unique_ptr<engine::SoundPlayer> MakeWebSoundPlayer(engine::Log& log) {
  if (tangle_audio_start() == 0) {
    log.Warning("this browser has no Web Audio: the game plays silently");
    return std::make_unique<engine::NullSoundPlayer>();
  }
  std::map<std::string, std::pair<int, float>> cues;
  for (const synth::CueSound& cue : synth::Cues()) {
    std::vector<float> samples = cue.make();
    int id = tangle_audio_add_cue(samples.data(), static_cast<int>(samples.size()), synth::kSampleRate);
    if (id >= 0) cues[cue.name] = {id, cue.volume};
  }
  return std::make_unique<WebSoundPlayer>(std::move(cues), log);
}

}  // namespace platform_web
