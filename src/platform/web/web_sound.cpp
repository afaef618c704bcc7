#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "engine/log.h"
#include "platform/common/synth.h"
#include "platform/web/web_bridge.h"
#include "platform/web/web_services.h"

namespace platform_web {
namespace {

namespace synth = platform_common::synth;

// A voice of the bridge; calls on a voice that has ended do nothing. A voice whose cue
// is not made yet has no bridge voice until then, and keeps what was asked of it.
class WebSoundHandle : public engine::SoundHandle {
 public:
  // As on the desktop, a voice plays on when its handle is dropped; the bridge forgets
  // a one-shot voice by itself once it has ended.
  explicit WebSoundHandle(int voice) : voice_(voice) {}
  void Pause() override {
    paused_ = true;
    if (voice_) tangle_audio_pause(voice_);
  }
  void Resume() override {
    paused_ = false;
    if (voice_) tangle_audio_resume(voice_);
  }
  void Stop() override {
    stopped_ = true;
    if (voice_) tangle_audio_stop(voice_);
  }
  bool Paused() const override { return paused_; }

  bool Stopped() const { return stopped_; }
  // The cue was made and its voice started: what was asked before applies to it now.
  void Begin(int voice) {
    voice_ = voice;
    if (voice_ && paused_) tangle_audio_pause(voice_);
  }

 private:
  int voice_;
  bool paused_ = false;
  bool stopped_ = false;
};

class WebSoundPlayer : public engine::SoundPlayer, public CueMaker {
 public:
  explicit WebSoundPlayer(engine::Log& log) : log_(log) {
    for (const synth::CueSound& cue : synth::Cues()) cues_[cue.name] = Cue{&cue};
  }

  std::shared_ptr<engine::SoundHandle> Play(const std::string& name, float pitch, bool loop) override {
    auto it = cues_.find(name);
    if (it == cues_.end()) {
      if (unknownLogged_.insert(name).second) log_.Warning("unknown sound cue '" + name + "': nothing played");
      return nullptr;
    }
    if (!std::isfinite(pitch) || pitch <= 0) pitch = 1.0f;
    pitch = std::clamp(pitch, 0.25f, 4.0f);
    Cue& cue = it->second;
    if (!cue.made && loop) {
      auto handle = std::make_shared<WebSoundHandle>(0);
      waiting_.push_back({&cue, pitch, handle});
      return handle;
    }
    Make(cue);
    int voice = Start(cue, pitch, loop);
    if (voice == 0) return nullptr;
    return std::make_shared<WebSoundHandle>(voice);
  }

  bool MakeNextCue() override {
    for (auto& [name, cue] : cues_) {
      if (cue.made) continue;
      Make(cue);
      return true;
    }
    return false;
  }

 private:
  struct Cue {
    const synth::CueSound* sound;
    int id = -1;  // the bridge's cue, -1 when it could not be made
    bool made = false;
  };
  struct Waiting {
    Cue* cue;
    float pitch;
    std::shared_ptr<WebSoundHandle> handle;
  };

  void Make(Cue& cue) {
    if (cue.made) return;
    cue.made = true;
    std::vector<float> samples = cue.sound->make();
    cue.id = tangle_audio_add_cue(samples.data(), static_cast<int>(samples.size()), synth::kSampleRate);
    // The looping voices asked for before: they start now unless they were stopped.
    for (auto it = waiting_.begin(); it != waiting_.end();) {
      if (it->cue != &cue) {
        ++it;
        continue;
      }
      if (!it->handle->Stopped()) it->handle->Begin(Start(cue, it->pitch, true));
      it = waiting_.erase(it);
    }
  }

  int Start(const Cue& cue, float pitch, bool loop) {
    if (cue.id < 0) return 0;
    return tangle_audio_play(cue.id, pitch, cue.sound->volume, loop ? 1 : 0);
  }

  std::map<std::string, Cue> cues_;
  std::vector<Waiting> waiting_;
  std::set<std::string> unknownLogged_;
  engine::Log& log_;
};

}  // namespace

std::unique_ptr<engine::SoundPlayer> MakeWebSoundPlayer(engine::Log& log) {
  if (tangle_audio_start() == 0) {
    log.Warning("this browser has no Web Audio: the game plays silently");
    return std::make_unique<engine::NullSoundPlayer>();
  }
  return std::make_unique<WebSoundPlayer>(log);
}

}  // namespace platform_web
