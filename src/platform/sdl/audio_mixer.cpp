#include "platform/sdl/audio_mixer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <system_error>
#include <thread>

#include "engine/log.h"
#include "platform/common/synth.h"
#include "platform/sdl/sdl_front_end.h"

namespace platform_sdl {

namespace synth = platform_common::synth;

VoiceMixer::VoiceMixer(int sourceRate, int outputRate)
    : rateRatio_(outputRate > 0 ? static_cast<double>(sourceRate) / outputRate : 1.0) {}

std::shared_ptr<MixerSoundHandle> VoiceMixer::Start(SampleBuffer samples, float pitch, float volume, bool loop) {
  if (!samples || samples->empty()) {
    auto control = std::make_shared<VoiceControl>();
    control->finished = true;
    return std::make_shared<MixerSoundHandle>(control);
  }
  Voice voice;
  voice.samples = std::move(samples);
  return Add(std::move(voice), pitch, volume, loop);
}

std::shared_ptr<MixerSoundHandle> VoiceMixer::Start(LateSampleBuffer samples, float pitch, float volume, bool loop) {
  if (!samples.valid()) return Start(SampleBuffer{}, pitch, volume, loop);
  Voice voice;
  voice.late = std::move(samples);
  return Add(std::move(voice), pitch, volume, loop);
}

bool VoiceMixer::HasSamples(Voice& voice) {
  if (voice.samples) return true;
  // A zero wait only reads the shared state's flag: it never blocks the audio thread.
  if (!voice.late.valid() || voice.late.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
  voice.samples = voice.late.get();
  voice.late = {};
  if (!voice.samples || voice.samples->empty()) {
    voice.samples.reset();
    voice.control->finished = true;  // nothing came: the voice ends
    return false;
  }
  return true;
}

std::shared_ptr<MixerSoundHandle> VoiceMixer::Add(Voice voice, float pitch, float volume, bool loop) {
  auto control = std::make_shared<VoiceControl>();
  auto handle = std::make_shared<MixerSoundHandle>(control);
  voice.step = static_cast<double>(pitch) * rateRatio_;
  voice.volume = volume;
  voice.loop = loop;
  voice.control = std::move(control);

  std::lock_guard lock(mutex_);
  if (voices_.size() >= kMaxVoices) {
    auto oldest = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.loop; });
    if (oldest == voices_.end()) oldest = voices_.begin();
    oldest->control->finished = true;
    voices_.erase(oldest);
  }
  voices_.push_back(std::move(voice));
  return handle;
}

bool VoiceMixer::NextSample(Voice& voice, float& sample) {
  const std::vector<float>& data = *voice.samples;
  const double size = static_cast<double>(data.size());
  if (voice.position >= size) {
    if (!voice.loop) return false;
    voice.position = std::fmod(voice.position, size);
  }
  size_t index = static_cast<size_t>(voice.position);
  float fraction = static_cast<float>(voice.position - static_cast<double>(index));
  float a = data[index];
  float b = index + 1 < data.size() ? data[index + 1] : (voice.loop ? data[0] : 0.0f);
  sample = a + (b - a) * fraction;
  voice.position += voice.step;
  return true;
}

void VoiceMixer::Mix(float* out, int frames, int channels) {
  if (frames <= 0 || channels <= 0) return;
  std::fill(out, out + static_cast<size_t>(frames) * channels, 0.0f);

  std::lock_guard lock(mutex_);
  for (Voice& voice : voices_) {
    if (voice.control->stopped || voice.control->paused || !HasSamples(voice)) continue;
    for (int f = 0; f < frames; ++f) {
      float sample;
      if (!NextSample(voice, sample)) {
        voice.control->finished = true;
        break;
      }
      out[static_cast<size_t>(f) * channels] += sample * voice.volume;
    }
  }
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                               [](const Voice& v) { return v.control->stopped || v.control->finished; }),
                voices_.end());

  for (int f = 0; f < frames; ++f) {
    float& first = out[static_cast<size_t>(f) * channels];
    first = std::clamp(first, -1.0f, 1.0f);
    for (int c = 1; c < channels; ++c) out[static_cast<size_t>(f) * channels + c] = first;
  }
}

size_t VoiceMixer::ActiveVoices() const {
  std::lock_guard lock(mutex_);
  return voices_.size();
}

namespace {

struct Cue {
  SampleBuffer samples;
  LateSampleBuffer late;  // for a cue made on another thread
  float volume;
};

SampleBuffer Buffer(std::vector<float> samples) {
  return std::make_shared<const std::vector<float>>(std::move(samples));
}

// The music loop takes a few hundred milliseconds to make: it is made on a thread of
// its own, so the first frame does not wait for it, and the music starts when it is
// there. The thread is left to run out by itself; it only holds its promise.
LateSampleBuffer MusicLater() {
  std::promise<SampleBuffer> promise;
  LateSampleBuffer late = promise.get_future().share();
  try {
    std::thread([made = std::move(promise)]() mutable {
      // On a machine with one free core the first frames come first.
      SDL_SetThreadPriority(SDL_THREAD_PRIORITY_LOW);
      made.set_value(Buffer(synth::Music()));
    }).detach();
  } catch (const std::system_error&) {
    std::promise<SampleBuffer> now;  // no thread to be had: made here instead
    now.set_value(Buffer(synth::Music()));
    return now.get_future().share();
  }
  return late;
}

std::map<std::string, Cue> MakeCues() {
  // The shared cue table; the music loop, slow to make, is made on its own thread.
  std::map<std::string, Cue> cues;
  for (const synth::CueSound& cue : synth::Cues()) {
    if (cue.make == synth::Music)
      cues[cue.name] = {nullptr, MusicLater(), cue.volume};
    else
      cues[cue.name] = {Buffer(cue.make()), {}, cue.volume};
  }
  return cues;
}

class SdlSoundPlayer : public engine::SoundPlayer {
 public:
  SdlSoundPlayer(SDL_AudioDeviceID device, std::unique_ptr<VoiceMixer> mixer, std::map<std::string, Cue> cues,
                 engine::Log& log)
      : device_(device), mixer_(std::move(mixer)), cues_(std::move(cues)), log_(log) {
    SDL_PauseAudioDevice(device_, 0);
  }

  ~SdlSoundPlayer() override {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  std::shared_ptr<engine::SoundHandle> Play(const std::string& cue, float pitch, bool loop) override {
    auto it = cues_.find(cue);
    if (it == cues_.end()) {
      if (unknownLogged_.insert(cue).second) log_.Warning("unknown sound cue '" + cue + "': nothing played");
      return nullptr;
    }
    if (!std::isfinite(pitch) || pitch <= 0) pitch = 1.0f;
    pitch = std::clamp(pitch, 0.25f, 4.0f);
    if (it->second.late.valid()) return mixer_->Start(it->second.late, pitch, it->second.volume, loop);
    return mixer_->Start(it->second.samples, pitch, it->second.volume, loop);
  }

 private:
  SDL_AudioDeviceID device_;
  std::unique_ptr<VoiceMixer> mixer_;  // the callback holds its address
  std::map<std::string, Cue> cues_;
  std::set<std::string> unknownLogged_;
  engine::Log& log_;
};

void MixCallback(void* userdata, Uint8* stream, int bytes) {
  auto* mixer = static_cast<VoiceMixer*>(userdata);
  constexpr int kChannels = 2;
  mixer->Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float) * kChannels), kChannels);
}

}  // namespace

std::unique_ptr<engine::SoundPlayer> MakeSdlSoundPlayer(engine::Log& log) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log.Warning(std::string("audio unavailable (") + SDL_GetError() + "): the game plays silently");
    return std::make_unique<engine::NullSoundPlayer>();
  }
  auto mixer = std::make_unique<VoiceMixer>(synth::kSampleRate, synth::kSampleRate);
  SDL_AudioSpec want{};
  want.freq = synth::kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 512;
  want.callback = MixCallback;
  want.userdata = mixer.get();
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to whatever the device really plays.
  SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device == 0) {
    log.Warning(std::string("audio unavailable (") + SDL_GetError() + "): the game plays silently");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return std::make_unique<engine::NullSoundPlayer>();
  }
  return std::make_unique<SdlSoundPlayer>(device, std::move(mixer), MakeCues(), log);
}

}  // namespace platform_sdl
