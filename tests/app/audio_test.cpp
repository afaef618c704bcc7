#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <chrono>
#include <cstdlib>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/log.h"
#include "platform/sdl/audio_device.h"
#include "platform/sdl/audio_mixer.h"
#include "platform/sdl/sdl_front_end.h"
#include "platform/common/synth.h"

namespace platform_sdl {
namespace {

namespace synth = platform_common::synth;

struct CueCase {
  const char* name;
  std::function<std::vector<float>()> make;
  double minSeconds, maxSeconds;
};

class SynthCues : public ::testing::TestWithParam<CueCase> {};

TEST_P(SynthCues, HaveTheirLengthNoClippingAndQuietEnds) {
  std::vector<float> samples = GetParam().make();
  double seconds = static_cast<double>(samples.size()) / synth::kSampleRate;
  EXPECT_GE(seconds, GetParam().minSeconds);
  EXPECT_LE(seconds, GetParam().maxSeconds);
  float peak = 0;
  for (float s : samples) {
    ASSERT_TRUE(std::isfinite(s));
    peak = std::max(peak, std::fabs(s));
  }
  EXPECT_LE(peak, 1.0f);
  EXPECT_GT(peak, 0.05f) << "audible";
  // A one-shot cue starts and ends at rest, so it does not click.
  EXPECT_LT(std::fabs(samples.front()), 0.01f);
  EXPECT_LT(std::fabs(samples.back()), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Table, SynthCues,
                         ::testing::Values(CueCase{"line", synth::Line, 0.10, 0.14},
                                           CueCase{"leak", synth::Leak, 0.18, 0.22},
                                           CueCase{"complete", synth::Complete, 0.7, 0.9},
                                           CueCase{"click", synth::Click, 0.01, 0.06}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(SynthMusic, LoopsWithoutASeam) {
  std::vector<float> music = synth::Music();
  double seconds = static_cast<double>(music.size()) / synth::kSampleRate;
  EXPECT_GE(seconds, 16.0);
  EXPECT_LE(seconds, 32.0);
  float peak = 0, largestStep = 0;
  for (size_t i = 0; i < music.size(); ++i) {
    peak = std::max(peak, std::fabs(music[i]));
    if (i > 0) largestStep = std::max(largestStep, std::fabs(music[i] - music[i - 1]));
  }
  EXPECT_LE(peak, 1.0f);
  EXPECT_GT(peak, 0.1f);
  // The jump from the last sample back to the first is no larger than the steps
  // inside the loop, and the signal is not silent there.
  float seam = std::fabs(music.front() - music.back());
  EXPECT_LE(seam, largestStep);
  float around = 0;
  for (size_t i = 0; i < 2000; ++i) around = std::max(around, std::fabs(music[i]));
  EXPECT_GT(around, 0.01f);
}

SampleBuffer Ramp(size_t n) {
  auto samples = std::make_shared<std::vector<float>>(n);
  for (size_t i = 0; i < n; ++i) (*samples)[i] = static_cast<float>(i) / static_cast<float>(n);
  return samples;
}

std::vector<float> MixFrames(VoiceMixer& mixer, int frames, int channels = 1) {
  std::vector<float> out(static_cast<size_t>(frames * channels), 99.0f);
  mixer.Mix(out.data(), frames, channels);
  return out;
}

TEST(VoiceMixerTest, PitchStepsThroughTheBufferWithLinearInterpolation) {
  VoiceMixer mixer(100, 100);
  mixer.Start(Ramp(10), 0.5f, 1.0f, false);
  std::vector<float> out = MixFrames(mixer, 4);
  EXPECT_FLOAT_EQ(out[0], 0.0f);
  EXPECT_FLOAT_EQ(out[1], 0.05f);  // half-way between 0 and 0.1
  EXPECT_FLOAT_EQ(out[2], 0.1f);
  EXPECT_FLOAT_EQ(out[3], 0.15f);
}

TEST(VoiceMixerTest, HigherPitchEndsSoonerAndTheVoiceIsRemoved) {
  VoiceMixer mixer(100, 100);
  auto handle = mixer.Start(Ramp(10), 2.0f, 1.0f, false);
  std::vector<float> out = MixFrames(mixer, 8);
  EXPECT_FLOAT_EQ(out[4], 0.8f);
  EXPECT_FLOAT_EQ(out[5], 0.0f);  // ended after 5 frames
  EXPECT_TRUE(handle->Finished());
  EXPECT_EQ(mixer.ActiveVoices(), 0u);
}

TEST(VoiceMixerTest, RateDifferenceIsResampled) {
  VoiceMixer mixer(50, 100);  // output at twice the source rate: half steps
  mixer.Start(Ramp(10), 1.0f, 1.0f, false);
  EXPECT_FLOAT_EQ(MixFrames(mixer, 2)[1], 0.05f);
}

TEST(VoiceMixerTest, LoopWrapsAndInterpolatesAcrossTheSeam) {
  VoiceMixer mixer(100, 100);
  auto samples = std::make_shared<std::vector<float>>(std::vector<float>{0.0f, 0.4f});
  mixer.Start(samples, 0.5f, 1.0f, true);
  std::vector<float> out = MixFrames(mixer, 6);
  EXPECT_FLOAT_EQ(out[3], 0.2f);  // between the last sample and the first again
  EXPECT_FLOAT_EQ(out[4], 0.0f);
  EXPECT_EQ(mixer.ActiveVoices(), 1u);
}

TEST(VoiceMixerTest, PauseKeepsThePlaceAndStopEnds) {
  VoiceMixer mixer(100, 100);
  auto handle = mixer.Start(Ramp(10), 1.0f, 1.0f, false);
  MixFrames(mixer, 3);
  handle->Pause();
  EXPECT_TRUE(handle->Paused());
  EXPECT_FLOAT_EQ(MixFrames(mixer, 2)[0], 0.0f);
  handle->Resume();
  EXPECT_FLOAT_EQ(MixFrames(mixer, 1)[0], 0.3f);
  handle->Stop();
  EXPECT_FLOAT_EQ(MixFrames(mixer, 1)[0], 0.0f);
  EXPECT_EQ(mixer.ActiveVoices(), 0u);
}

// The music is made on another thread: its voice is silent and keeps its place until
// the buffer comes, then plays from the start; a buffer that never has samples ends it.
TEST(VoiceMixerTest, LateBufferStartsFromItsBeginningWhenItComes) {
  VoiceMixer mixer(100, 100);
  std::promise<SampleBuffer> making;
  auto handle = mixer.Start(making.get_future().share(), 1.0f, 1.0f, true);
  EXPECT_FLOAT_EQ(MixFrames(mixer, 3)[2], 0.0f);
  EXPECT_EQ(mixer.ActiveVoices(), 1u);
  making.set_value(Ramp(10));
  std::vector<float> out = MixFrames(mixer, 3);
  EXPECT_FLOAT_EQ(out[0], 0.0f);
  EXPECT_FLOAT_EQ(out[2], 0.2f);

  std::promise<SampleBuffer> nothing;
  auto empty = mixer.Start(nothing.get_future().share(), 1.0f, 1.0f, true);
  nothing.set_value(std::make_shared<std::vector<float>>());
  MixFrames(mixer, 1);
  EXPECT_TRUE(empty->Finished());
  EXPECT_EQ(mixer.ActiveVoices(), 1u);
}

TEST(VoiceMixerTest, SumIsClampedAndCopiedToEveryChannel) {
  VoiceMixer mixer(100, 100);
  auto loud = std::make_shared<std::vector<float>>(4, 0.8f);
  mixer.Start(loud, 1.0f, 1.0f, false);
  mixer.Start(loud, 1.0f, 0.5f, false);
  std::vector<float> out = MixFrames(mixer, 2, 2);
  EXPECT_EQ(out, (std::vector<float>{1.0f, 1.0f, 1.0f, 1.0f}));
}

TEST(VoiceMixerTest, TooManyVoicesDropTheOldestOneShot) {
  VoiceMixer mixer(100, 100);
  auto music = mixer.Start(Ramp(10), 1.0f, 1.0f, true);
  auto first = mixer.Start(Ramp(10), 1.0f, 1.0f, false);
  for (size_t i = 2; i < VoiceMixer::kMaxVoices + 1; ++i) mixer.Start(Ramp(10), 1.0f, 1.0f, false);
  EXPECT_EQ(mixer.ActiveVoices(), VoiceMixer::kMaxVoices);
  EXPECT_TRUE(first->Finished());
  EXPECT_FALSE(music->Finished());
}

// ---- The device on its own thread ----

// Waits (within a bound far above any real opening) until `done` holds.
bool Eventually(const std::function<bool()>& done) {
  for (int i = 0; i < 1000 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return done();
}

// SDL's dummy driver plays into nothing at the real rate: a cue played at once, before
// the device can have opened, is heard in full once it has.
TEST(SdlSoundPlayer, CuePlayedBeforeTheDeviceOpenedPlaysOnceItHas) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  engine::Log log;
  log.toStderr = false;
  std::shared_ptr<AudioDevice> device;
  auto player = MakeSdlSoundPlayer(log, &device);
  auto handle = std::dynamic_pointer_cast<MixerSoundHandle>(player->Play("click", 1.0f, false));
  ASSERT_TRUE(handle);
  ASSERT_TRUE(Eventually([&] { return device->Current() != AudioDevice::State::Opening; }));
  EXPECT_EQ(device->Current(), AudioDevice::State::Playing);
  EXPECT_TRUE(Eventually([&] { return handle->Finished(); })) << "the device's callback mixed the cue";
  player.reset();
  device->Join();
  EXPECT_EQ(device->Current(), AudioDevice::State::Closed);
}

// No driver of that name: the player says so in the log at its next use, and what it
// plays is over at once instead of waiting for a device that never comes.
TEST(SdlSoundPlayer, DeviceThatCannotOpenLeavesASilentPlayerAndALogLine) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  engine::Log log;
  log.toStderr = false;
  std::vector<std::string> warnings;
  log.Subscribe([&](engine::LogKind kind, const std::string& line) {
    if (kind == engine::LogKind::Warning) warnings.push_back(line);
  });
  std::shared_ptr<AudioDevice> device;
  auto player = MakeSdlSoundPlayer(log, &device);
  ASSERT_TRUE(Eventually([&] { return device->Current() != AudioDevice::State::Opening; }));
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  EXPECT_EQ(device->Current(), AudioDevice::State::Failed);
  auto handle = std::dynamic_pointer_cast<MixerSoundHandle>(player->Play("click", 1.0f, false));
  ASSERT_TRUE(handle);
  EXPECT_TRUE(handle->Finished());
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("audio unavailable"), std::string::npos) << warnings[0];
  EXPECT_EQ(device->Mixer().ActiveVoices(), 0u);
}

}  // namespace
}  // namespace platform_sdl
