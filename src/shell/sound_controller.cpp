/*
 * Plays cues only while their stored switch is on, and carries changes of the two switches to the
 * settings and the running music. BindToggles routes the toggles to Music and Sound, and Start
 * copies the stored states onto them, so the toggles must be bound before Start for it to show
 * anything. PlayMusic keeps the handle in musicController, which Music later pauses or resumes.
 */
#include "shell/sound_controller.h"

#include "engine/context.h"
#include "engine/ui.h"
#include "state/format.h"
#include "state/settings.h"

namespace Corvane {

SoundController::SoundController(engine::Context& ctx) : ctx_(ctx) {}

std::shared_ptr<engine::SoundHandle> SoundController::Play(const std::string& cue, bool isMusic, float pitch) {
  Settings& settings = ctx_.Get<Settings>();
  bool enabled = isMusic ? settings.MUSIC_ENABLE() : settings.SOUND_ENABLE();
  // Callers must expect null: it stands for a switch that is off as well as for a context without
  // sound output.
  if (!enabled || !ctx_.sound) return nullptr;
  return ctx_.sound->Play(cue, pitch, isMusic);
}

void SoundController::Start() {
  Settings& settings = ctx_.Get<Settings>();
  if (musicToggle) musicToggle->SetIsOn(settings.MUSIC_ENABLE(), false);
  if (soundToggle) {
    soundToggle->SetIsOn(settings.SOUND_ENABLE(), false);
    ctx_.log.Info("Sound setting " + FormatArgText(settings.SOUND_ENABLE()) + " " +
                  FormatArgText(soundToggle->IsOn()));
  }
}

void SoundController::PlayMusic() { musicController = Play(_musicData, true, 1.0f); }

void SoundController::Music(bool toggle) {
  // Stored before PlayMusic can run below: Play reads this setting and would return null if it
  // still said off.
  ctx_.Get<Settings>().MUSIC_ENABLE(toggle);
  // The handle is kept while paused, so off and on again resumes the same playback instead of
  // starting a second one.
  if (musicController) {
    if (toggle)
      musicController->Resume();
    else
      musicController->Pause();
  } else if (toggle) {
    // Music that was off at the start begins when it is switched on.
    PlayMusic();
    ctx_.log.Info("Enable music..");
  }
}

void SoundController::Sound(bool toggle) {
  Settings& settings = ctx_.Get<Settings>();
  settings.SOUND_ENABLE(toggle);
  ctx_.log.Info("Sound " + FormatArgText(settings.SOUND_ENABLE()));
  for (const Listener& fn : toggle ? SoundOn : SoundOff)
    if (fn) fn();
}

void SoundController::BindToggles(engine::Toggle* music, engine::Toggle* sound) {
  musicToggle = music;
  soundToggle = sound;
  if (musicToggle) musicToggle->AddListener([this](bool on) { Music(on); });
  if (soundToggle) soundToggle->AddListener([this](bool on) { Sound(on); });
}

}  // namespace Corvane
