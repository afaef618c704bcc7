/*
 * Plays a mixer through SDL on a worker thread that opens the device, sleeps until asked to close,
 * and then shuts it. If no thread can be started, the constructor opens the device itself and Join
 * shuts it. The state, the close request and the warnings pass between threads under mutex_. Close
 * has to come before Join, which otherwise waits for a worker that nobody has woken.
 */
#include "platform/sdl/audio_device.h"

#include <SDL.h>

#include <system_error>
#include <utility>

namespace platform_sdl {

namespace {

void MixCallback(void* userdata, Uint8* stream, int bytes) {
  auto* mixer = static_cast<VoiceMixer*>(userdata);
  constexpr int kChannels = 2;
  // Mix counts frames, not bytes: 4096 bytes of stereo float are 4096 / 8 = 512 frames.
  mixer->Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float) * kChannels), kChannels);
}

}  // namespace

AudioDevice::AudioDevice(std::unique_ptr<VoiceMixer> mixer, int rate) : mixer_(std::move(mixer)), rate_(rate) {
  try {
    thread_ = std::thread([this] { Run(); });
  } catch (const std::system_error&) {
    onThisThread_ = true;
    Open();
  }
}

AudioDevice::~AudioDevice() {
  Close();
  Join();
}

AudioDevice::State AudioDevice::Current() const {
  std::lock_guard lock(mutex_);
  return state_;
}

void AudioDevice::Close() {
  std::lock_guard lock(mutex_);
  closing_ = true;
  closeAsked_.notify_all();
}

void AudioDevice::Join() {
  if (thread_.joinable()) thread_.join();
  if (onThisThread_) {
    // Cleared first so that a second Join, such as the destructor's, does nothing.
    onThisThread_ = false;
    Shut();
  }
}

std::vector<std::string> AudioDevice::TakeWarnings() {
  std::lock_guard lock(mutex_);
  return std::exchange(warnings_, {});
}

void AudioDevice::Run() {
  Open();
  std::unique_lock lock(mutex_);
  // The predicate catches a Close made while Open was still running, whose notification nobody was
  // waiting for.
  closeAsked_.wait(lock, [this] { return closing_; });
  lock.unlock();
  Shut();
  // SDL keeps per-thread state (its error text) that it frees by itself only on
  // threads it made.
  SDL_TLSCleanup();
}

void AudioDevice::Open() {
  auto fail = [this] {
    std::lock_guard lock(mutex_);
    warnings_.push_back(std::string("audio unavailable (") + SDL_GetError() + "): the game plays silently");
    state_ = State::Failed;
  };
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    fail();
    return;
  }
  SDL_AudioSpec want{};
  want.freq = rate_;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 512;
  want.callback = MixCallback;
  want.userdata = mixer_.get();
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to whatever the device really plays.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    fail();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  // SDL opens devices paused; the callback starts from here.
  SDL_PauseAudioDevice(device_, 0);
  std::lock_guard lock(mutex_);
  state_ = State::Playing;
}

void AudioDevice::Shut() {
  {
    std::lock_guard lock(mutex_);
    // After a failed Open the audio subsystem is already released or never started, so quitting it
    // again would unbalance SDL's count.
    if (state_ != State::Playing) return;
  }
  SDL_CloseAudioDevice(device_);
  device_ = 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  std::lock_guard lock(mutex_);
  state_ = State::Closed;
}

}  // namespace platform_sdl
