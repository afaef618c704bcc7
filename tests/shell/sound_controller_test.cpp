/*
 * Checks that two stored switches, one for music and one for effects, decide what is played. The
 * controller is driven directly or through bound toggles, and the outcome is read from three
 * places: the settings, the log lines and the sound player's list of started sounds. That list
 * only grows, so a test compares its length or looks at its last entry. Music keeps one handle
 * that is paused and resumed, while an effect is simply started or refused.
 */
#include "shell/sound_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/context.h"
#include "engine/ui.h"
#include "state/settings.h"

namespace Corvane {
namespace {

class SoundControllerTest : public ::testing::Test {
 protected:
  SoundControllerTest() {
    ctx.log.toStderr = false;
    ctx.log.Subscribe([this](engine::LogKind, const std::string& line) { log.push_back(line); });
  }
  const std::vector<engine::NullSoundPlayer::Played>& Played() const {
    // The cast is unchecked: it holds only while the context keeps the NullSoundPlayer as its
    // player. A test that installs another kind must not call this.
    return static_cast<const engine::NullSoundPlayer&>(*ctx.sound).played;
  }
  bool Logged(const std::string& line) const {
    for (const auto& l : log)
      if (l == line) return true;
    return false;
  }

  engine::Context ctx;
  std::vector<std::string> log;
  Settings& settings = ctx.Get<Settings>();
  SoundController& sound = ctx.Get<SoundController>();
};

struct GateCase {
  bool music;
  bool effects;
  bool isMusic;
  bool plays;
};

TEST_F(SoundControllerTest, GatePlaysOnlyWhatItsSwitchAllows) {
  // `isMusic` selects the switch that counts. With music off and effects on, a music cue is
  // refused and an effect plays, so neither switch may influence the other's sounds.
  const GateCase cases[] = {
      {true, true, true, true},   {true, true, false, true},   {false, true, true, false},
      {false, true, false, true}, {true, false, true, true},   {true, false, false, false},
  };
  for (const GateCase& c : cases) {
    settings.MUSIC_ENABLE(c.music);
    settings.SOUND_ENABLE(c.effects);
    // Earlier rows have already added to the list, so only the growth during this row is judged.
    size_t before = Played().size();
    auto handle = sound.Play(Cue::Line, c.isMusic, 1.5f);
    EXPECT_EQ(handle != nullptr, c.plays) << c.music << c.effects << c.isMusic;
    EXPECT_EQ(Played().size(), before + (c.plays ? 1 : 0));
    if (c.plays) {
      EXPECT_FLOAT_EQ(Played().back().pitch, 1.5f);
      // Music repeats and an effect sounds once; no separate argument asks for it.
      EXPECT_EQ(Played().back().loop, c.isMusic);
    }
  }
}

TEST_F(SoundControllerTest, FreshInstallShowsBothOnAndStartsTheMusic) {
  engine::Node node("Switches");
  auto& musicToggle = node.AddChild("Music").AddBehaviour<engine::Toggle>();
  auto& soundToggle = node.AddChild("Sound").AddBehaviour<engine::Toggle>();
  sound.BindToggles(&musicToggle, &soundToggle);
  sound.Start();
  EXPECT_TRUE(musicToggle.IsOn());
  EXPECT_TRUE(soundToggle.IsOn());
  EXPECT_TRUE(Logged("Sound setting True True"));
  sound.PlayMusic();
  ASSERT_NE(sound.musicController, nullptr);
  EXPECT_EQ(Played().back().cue, "music");
}

TEST_F(SoundControllerTest, MusicOffAtStartBeginsWhenSwitchedOn) {
  settings.MUSIC_ENABLE(false);
  sound.PlayMusic();
  EXPECT_EQ(sound.musicController, nullptr);
  EXPECT_TRUE(Played().empty());
  // No handle exists yet, so switching on has to start the music here instead of resuming it.
  sound.Music(true);
  ASSERT_NE(sound.musicController, nullptr);
  EXPECT_TRUE(settings.MUSIC_ENABLE());
  EXPECT_TRUE(Logged("Enable music.."));
  ASSERT_EQ(Played().size(), 1u);
}

TEST_F(SoundControllerTest, MusicSwitchedOffAndOnPausesAndResumesTheSameSound) {
  sound.PlayMusic();
  // A second reference to the handle, kept to prove below that the controller still uses the same
  // sound and did not replace it.
  auto handle = sound.musicController;
  ASSERT_NE(handle, nullptr);
  sound.Music(false);
  EXPECT_TRUE(handle->Paused());
  EXPECT_FALSE(settings.MUSIC_ENABLE());
  sound.Music(true);
  EXPECT_FALSE(handle->Paused());
  EXPECT_EQ(sound.musicController, handle);
  EXPECT_EQ(Played().size(), 1u);  // resumed, not started again
}

TEST_F(SoundControllerTest, SoundSwitchStoresLogsAndRunsItsListeners) {
  int on = 0, off = 0;
  sound.SoundOn.push_back([&] { ++on; });
  sound.SoundOff.push_back([&] { ++off; });
  sound.PlayMusic();
  sound.Sound(false);
  EXPECT_FALSE(settings.SOUND_ENABLE());
  EXPECT_TRUE(Logged("Sound False"));
  EXPECT_EQ(off, 1);
  // A refused effect gives a null handle, so callers have to expect null whenever the switch is
  // off.
  EXPECT_EQ(sound.Play(Cue::Complete, false), nullptr);  // effects stop
  EXPECT_FALSE(sound.musicController->Paused());         // music goes on
  sound.Sound(true);
  EXPECT_EQ(on, 1);
  EXPECT_NE(sound.Play(Cue::Complete, false), nullptr);
}

TEST_F(SoundControllerTest, ATogglesClickReachesTheSwitch) {
  engine::Node node("Switches");
  auto& soundToggle = node.AddChild("Sound").AddBehaviour<engine::Toggle>();
  // Either toggle may be missing; a null one is passed over and the other still works.
  sound.BindToggles(nullptr, &soundToggle);
  sound.Start();
  soundToggle.SetIsOn(false);
  EXPECT_FALSE(settings.SOUND_ENABLE());
}

}  // namespace
}  // namespace Corvane
