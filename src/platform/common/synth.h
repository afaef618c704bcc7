// The game's sound cues, made in code: mono float samples in [-1, 1] at kSampleRate.
// No SDL here, so the cues can be tested as plain buffers.
#pragma once

#include <vector>

namespace platform_common::synth {

inline constexpr int kSampleRate = 44100;

// A soft pluck, about 0.12 s (the game raises its pitch as the board fills).
std::vector<float> Line();
// A low, muted thud that bends down, about 0.2 s.
std::vector<float> Leak();
// A bright rising chime, about 0.8 s.
std::vector<float> Complete();
// A tiny tick for buttons.
std::vector<float> Click();
// A gentle ambient loop of pad chords and a slow arpeggio, 24 s, whose end runs
// seamlessly into its start.
std::vector<float> Music();

inline constexpr double kMusicSeconds = 24.0;

// The cues the game plays by name, how each is made and how loud it plays, so every
// front end's sound player offers the same set at the same levels.
struct CueSound {
  const char* name;
  std::vector<float> (*make)();
  float volume;
};
const std::vector<CueSound>& Cues();

}  // namespace platform_common::synth
