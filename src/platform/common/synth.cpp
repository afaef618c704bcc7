#include "platform/common/synth.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace platform_common::synth {

namespace {

constexpr double kTwoPi = 6.283185307179586;
// Time constants until a decaying note is 60 dB down (ln 1000), where it is cut.
constexpr double kSilenceDecays = 6.9077552789821;

double MidiToHz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

size_t Samples(double seconds) { return static_cast<size_t>(std::lround(seconds * kSampleRate)); }

// One partial of a note: its frequency as a multiple of the note's and its loudness.
struct Partial {
  double ratio;
  double gain;
  double decayScale = 1.0;  // higher partials may die away faster (values < 1)
};

struct Note {
  double start = 0;     // seconds
  double frequency = 440;
  double gain = 0.5;
  double attack = 0.005;  // seconds of linear rise
  double hold = 0;        // seconds at full level before the decay
  double decay = 0.1;     // time constant of the exponential fall, seconds
  double detune = 0;      // a second, slightly detuned copy of each partial (ratio offset)
};

// Adds a note into `out`. With wrap, samples past the end continue at the start, so a
// buffer filled this way is one period of a seamless loop. The sound stops once it has
// fallen below -60 dB; a one-shot note is also faded over its last 5 ms in the buffer.
void AddNote(std::vector<float>& out, const Note& note, const std::vector<Partial>& partials, bool wrap) {
  const size_t total = out.size();
  if (total == 0) return;
  const size_t begin = Samples(note.start);
  const size_t room = wrap ? total : total - std::min(begin, total);
  const size_t fade = Samples(0.005);

  // A detuned note is two copies of each partial, a little sharp and a little flat.
  std::vector<double> detunes = note.detune != 0.0 ? std::vector<double>{note.detune, -note.detune} : std::vector<double>{0.0};
  const double gainShare = 1.0 / static_cast<double>(detunes.size());

  for (const Partial& partial : partials) {
    for (double detune : detunes) {
      // A sine by the rotation recurrence: s[n] = 2 cos(w) s[n-1] - s[n-2].
      const double w = kTwoPi * note.frequency * partial.ratio * (1.0 + detune) / kSampleRate;
      if (w >= kTwoPi / 2) continue;  // above the Nyquist limit
      const double k = 2.0 * std::cos(w);
      double previous = std::sin(-w), current = 0.0;
      const double decay = note.decay * partial.decayScale;
      const size_t length = std::min(Samples(note.attack + note.hold + decay * kSilenceDecays), room);
      const double fall = std::exp(-1.0 / (decay * kSampleRate));
      double level = 1.0;
      for (size_t i = 0; i < length; ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        double envelope;
        if (t < note.attack) {
          envelope = t / note.attack;
        } else if (t < note.attack + note.hold) {
          envelope = 1.0;
        } else {
          level *= fall;
          envelope = level;
        }
        if (!wrap && i + fade > room) envelope *= static_cast<double>(room - i) / fade;
        size_t index = begin + i;
        if (index >= total) {
          if (!wrap) break;
          index %= total;
        }
        out[index] += static_cast<float>(current * envelope * note.gain * partial.gain * gainShare);
        double next = k * current - previous;
        previous = current;
        current = next;
      }
    }
  }
}

// Scales the buffer down when its peak is above `ceiling` (never up).
void LimitPeak(std::vector<float>& samples, float ceiling) {
  float peak = 0;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  if (peak <= ceiling) return;
  float scale = ceiling / peak;
  for (float& s : samples) s *= scale;
}

}  // namespace

std::vector<float> Line() {
  std::vector<float> out(Samples(0.12), 0.0f);
  Note note{0, MidiToHz(76), 0.55, 0.003, 0, 0.034, 0};  // E5
  AddNote(out, note, {{1, 1.0}, {2, 0.22, 0.6}, {3, 0.07, 0.4}}, false);
  LimitPeak(out, 0.9f);
  return out;
}

std::vector<float> Leak() {
  // A sine whose pitch slides from 190 Hz to 80 Hz, with a soft triangle-like edge.
  std::vector<float> out(Samples(0.2), 0.0f);
  const size_t n = out.size();
  const size_t fade = Samples(0.006);
  double phase = 0;
  for (size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    double frequency = 80.0 + 110.0 * std::exp(-t / 0.05);
    phase += kTwoPi * frequency / kSampleRate;
    double envelope = std::min(1.0, t / 0.004) * std::exp(-t / 0.06);
    if (i + fade > n) envelope *= static_cast<double>(n - i) / fade;
    double tone = std::sin(phase) + 0.18 * std::sin(3 * phase) / 3 + 0.12 * std::sin(2 * phase);
    out[i] = static_cast<float>(0.7 * envelope * tone);
  }
  LimitPeak(out, 0.9f);
  return out;
}

std::vector<float> Complete() {
  // A rising major arpeggio (C E G C E) of soft bells, the last note ringing longest.
  std::vector<float> out(Samples(0.8), 0.0f);
  const int notes[] = {72, 76, 79, 84, 88};
  const std::vector<Partial> bell{{1, 1.0}, {2, 0.18, 0.5}, {2.76, 0.08, 0.3}, {4.07, 0.03, 0.2}};
  for (int i = 0; i < 5; ++i) {
    bool last = i == 4;
    Note note{0.075 * i, MidiToHz(notes[i]), last ? 0.30 : 0.24, 0.004, 0, last ? 0.22 : 0.16, 0};
    AddNote(out, note, bell, false);
  }
  LimitPeak(out, 0.85f);
  return out;
}

std::vector<float> Click() {
  std::vector<float> out(Samples(0.03), 0.0f);
  Note note{0, 1760, 0.45, 0.0015, 0, 0.006, 0};
  AddNote(out, note, {{1, 1.0}, {1.5, 0.35}}, false);
  LimitPeak(out, 0.9f);
  return out;
}

std::vector<float> Music() {
  // Eight bars of 3 s; each bar holds a pad chord, a bass note and an arpeggio of
  // eighth notes over the chord. Every note is written round the end of the buffer,
  // so the loop has no seam.
  struct Bar {
    int bass;
    int chord[4];
  };
  static constexpr Bar kBars[] = {
      {41, {53, 57, 60, 64}},  // Fmaj7
      {45, {57, 60, 64, 67}},  // Am7
      {38, {50, 57, 60, 65}},  // Dm7
      {48, {55, 60, 62, 67}},  // Csus2
      {46, {58, 62, 65, 69}},  // Bbmaj7
      {45, {57, 60, 64, 67}},  // Am7
      {43, {55, 58, 62, 65}},  // Gm7
      {48, {55, 60, 64, 67}},  // C
  };
  constexpr double kBarSeconds = kMusicSeconds / 8;
  constexpr double kEighth = kBarSeconds / 8;
  static constexpr int kArpeggio[8] = {0, 1, 2, 3, 2, 1, 3, 2};  // chord tones, an octave up

  std::vector<float> out(Samples(kMusicSeconds), 0.0f);
  const std::vector<Partial> pad{{1, 1.0}, {2, 0.12, 0.6}};
  const std::vector<Partial> pluck{{1, 1.0}, {2, 0.25, 0.5}, {3, 0.08, 0.35}};
  const std::vector<Partial> bass{{1, 1.0}, {2, 0.3}};

  for (int b = 0; b < 8; ++b) {
    const Bar& bar = kBars[b];
    double start = b * kBarSeconds;
    for (int tone : bar.chord) {
      Note note{start, MidiToHz(tone), 0.055, 0.9, kBarSeconds - 0.9, 0.7, 0.0025};
      AddNote(out, note, pad, true);
    }
    AddNote(out, Note{start, MidiToHz(bar.bass), 0.16, 0.08, 0.5, 1.1, 0}, bass, true);
    for (int step = 0; step < 8; ++step) {
      // Rest on the last eighth of every other bar, so the figure breathes.
      if (step == 7 && b % 2 == 1) continue;
      int tone = bar.chord[kArpeggio[step]] + 12;
      double accent = step % 4 == 0 ? 1.0 : 0.7;
      AddNote(out, Note{start + step * kEighth, MidiToHz(tone), 0.075 * accent, 0.006, 0, 0.45, 0}, pluck, true);
    }
  }
  LimitPeak(out, 0.8f);
  return out;
}

const std::vector<CueSound>& Cues() {
  static const std::vector<CueSound> cues = {
      {"line", Line, 0.55f}, {"leak", Leak, 0.65f}, {"complete", Complete, 0.6f},
      {"click", Click, 0.45f}, {"music", Music, 0.5f},
  };
  return cues;
}

}  // namespace platform_common::synth
