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
#include "platform/sdl/audio_device.h"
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
  SdlSoundPlayer(std::shared_ptr<AudioDevice> device, std::map<std::string, Cue> cues, engine::Log& log)
      : device_(std::move(device)), cues_(std::move(cues)), log_(log) {}

  // The device closes on its own thread; whoever keeps it too (the front end) waits
  // for that later, else the last owner does.
  ~SdlSoundPlayer() override {
    device_->Close();
    LogDeviceWarnings();
  }

  std::shared_ptr<engine::SoundHandle> Play(const std::string& cue, float pitch, bool loop) override {
    LogDeviceWarnings();
    auto it = cues_.find(cue);
    if (it == cues_.end()) {
      if (unknownLogged_.insert(cue).second) log_.Warning("unknown sound cue '" + cue + "': nothing played");
      return nullptr;
    }
    if (!std::isfinite(pitch) || pitch <= 0) pitch = 1.0f;
    pitch = std::clamp(pitch, 0.25f, 4.0f);
    VoiceMixer& mixer = device_->Mixer();
    // No device: nothing would ever mix the voice, so it is over at once.
    if (device_->Current() == AudioDevice::State::Failed) return mixer.Start(SampleBuffer{}, pitch, 1, loop);
    if (it->second.late.valid()) return mixer.Start(it->second.late, pitch, it->second.volume, loop);
    return mixer.Start(it->second.samples, pitch, it->second.volume, loop);
  }

 private:
  void LogDeviceWarnings() {
    for (const std::string& line : device_->TakeWarnings()) log_.Warning(line);
  }

  std::shared_ptr<AudioDevice> device_;
  std::map<std::string, Cue> cues_;
  std::set<std::string> unknownLogged_;
  engine::Log& log_;
};

}  // namespace

std::unique_ptr<engine::SoundPlayer> MakeSdlSoundPlayer(engine::Log& log, std::shared_ptr<AudioDevice>* keep) {
  auto device = std::make_shared<AudioDevice>(std::make_unique<VoiceMixer>(synth::kSampleRate, synth::kSampleRate),
                                              synth::kSampleRate);
  if (keep) *keep = device;
  return std::make_unique<SdlSoundPlayer>(std::move(device), MakeCues(), log);
}

}  // namespace platform_sdl
