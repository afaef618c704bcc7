// The mixer behind the SDL sound player: voices that each play a mono buffer at a
// pitch and volume, once or looping, summed into the output on the audio thread.
// No SDL here: the device code in audio_mixer.cpp calls Mix from SDL's callback, and
// tests call it directly.
#pragma once

#include <atomic>
#include <future>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/sound.h"

namespace platform_sdl {

using SampleBuffer = std::shared_ptr<const std::vector<float>>;
// A buffer still being made on another thread.
using LateSampleBuffer = std::shared_future<SampleBuffer>;

// What the game side and the audio thread share about one voice.
struct VoiceControl {
  std::atomic<bool> paused{false};
  std::atomic<bool> stopped{false};
  std::atomic<bool> finished{false};  // set by the mixer when a one-shot voice has ended
};

// The handle the game holds; pausing keeps the voice's place.
class MixerSoundHandle : public engine::SoundHandle {
 public:
  explicit MixerSoundHandle(std::shared_ptr<VoiceControl> control) : control_(std::move(control)) {}
  void Pause() override { control_->paused = true; }
  void Resume() override { control_->paused = false; }
  void Stop() override { control_->stopped = true; }
  bool Paused() const override { return control_->paused; }
  bool Finished() const { return control_->finished || control_->stopped; }

 private:
  std::shared_ptr<VoiceControl> control_;
};

class VoiceMixer {
 public:
  // Voices beyond this many drop the oldest one-shot voice.
  static constexpr size_t kMaxVoices = 32;

  // sourceRate: sample rate of the buffers; outputRate: of the device.
  VoiceMixer(int sourceRate, int outputRate);

  // Starts a voice; safe from any thread. Pitch 2 plays an octave up in half the time.
  std::shared_ptr<MixerSoundHandle> Start(SampleBuffer samples, float pitch, float volume, bool loop);
  // The same for a buffer not made yet: the voice is silent, and keeps its place at
  // the start, until the buffer is there.
  std::shared_ptr<MixerSoundHandle> Start(LateSampleBuffer samples, float pitch, float volume, bool loop);

  // Writes `frames` frames of `channels` interleaved samples (the same signal in each
  // channel), overwriting `out`; the sum is clamped to [-1, 1]. Audio thread.
  void Mix(float* out, int frames, int channels);

  size_t ActiveVoices() const;

 private:
  struct Voice {
    SampleBuffer samples;
    LateSampleBuffer late;  // while samples is unset
    double position = 0;  // in source samples
    double step = 1;      // source samples per output frame
    float volume = 1;
    bool loop = false;
    std::shared_ptr<VoiceControl> control;
  };
  // Next sample of a voice by linear interpolation; false once a one-shot voice ends.
  static bool NextSample(Voice& voice, float& sample);
  std::shared_ptr<MixerSoundHandle> Add(Voice voice, float pitch, float volume, bool loop);
  // True when the voice has its buffer; takes a late one that has come.
  static bool HasSamples(Voice& voice);

  double rateRatio_;
  mutable std::mutex mutex_;
  std::vector<Voice> voices_;
};

}  // namespace platform_sdl
