// The music and sound-effect switches, and the one gate through which every sound cue
// of the game is played, so no other code needs to test the switches.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/sound.h"

namespace engine {
class Context;
class Toggle;
}  // namespace engine

namespace Corvane {

// Names of the sound cues the game plays.
namespace Cue {
inline constexpr const char* Line = "line";
inline constexpr const char* Leak = "leak";
inline constexpr const char* Complete = "complete";
inline constexpr const char* Click = "click";
inline constexpr const char* Music = "music";
}  // namespace Cue

// Single instance per context: ctx.Get<SoundController>().
class SoundController {
 public:
  using Listener = std::function<void()>;

  explicit SoundController(engine::Context& ctx);

  // The play gate: plays the cue unless its switch (music or sound) is off. Music loops.
  // Returns the handle of the playing sound, or nullptr when nothing plays.
  std::shared_ptr<engine::SoundHandle> Play(const std::string& cue, bool isMusic, float pitch = 1.0f);

  // First frame: shows the stored switch states on the toggles and logs the sound state.
  void Start();
  // Starts the background music (no handle when music is off).
  void PlayMusic();
  // Bound to the switches of the settings view.
  void Music(bool toggle);
  void Sound(bool toggle);
  // Connects the two switches (either may be null): their changes reach Music and Sound.
  void BindToggles(engine::Toggle* music, engine::Toggle* sound);

  engine::Toggle* musicToggle = nullptr;
  engine::Toggle* soundToggle = nullptr;
  std::string _musicData = Cue::Music;
  std::shared_ptr<engine::SoundHandle> musicController;
  std::vector<Listener> SoundOn;
  std::vector<Listener> SoundOff;

 private:
  engine::Context& ctx_;
};

}  // namespace Corvane
