// The light game's coordinator: what the board reports becomes progress, play reports,
// the endless unlock and the step back to the pack list.
#include <gtest/gtest.h>

#include <string>

#include "app/light/light_game.h"
#include "engine/context.h"
#include "engine/navigator.h"
#include "light/game_controller.h"
#include "shell/ui_controller.h"
#include "state/format.h"
#include "state/settings.h"

namespace {

using Corvane::PlayState;
using Corvane::Gridlamp::kLightGameMode;

// Drives the coordinator and the light board in one context, with no window or script. Taps and
// clock steps go in; stored preferences and navigation events are what the tests read back.
class LightFlowTest : public ::testing::Test {
 protected:
  LightFlowTest() {
    ctx.log.toStderr = false;
    ctx.Get<PlayState>().GAME_MODE = kLightGameMode;
    app::light::WireLightFlow(ctx, board, nullptr);
    engine::Navigator& navigator = ctx.Get<engine::Navigator>();
    navigator.AddView("Packs", ctx.scene.Canvas().AddChild("Packs"));
    navigator.Bind(Corvane::MenuEvent::ChoosePack, "Packs");
    navigator.AddListener([this](const std::string& e) { heard = e; });
  }
  // Stays declared ahead of the board, whose initializer already needs it.
  engine::Context ctx;
  Corvane::Gridlamp::GameController& board = Corvane::Gridlamp::CreateLightBoard(ctx);
  std::string heard;

  // Puts the same state in the context and on the board, because progress calls such as MAP_LEVEL
  // take no pack and rely on the context's PlayState.
  void Play(int pack, int level, bool endless) {
    PlayState& play = ctx.Get<PlayState>();
    play = PlayState(kLightGameMode, pack, level, endless);
    board.Start(play);
  }
  // Turns one tile at a time and checks before each tap, so an aligned tile costs none and the
  // total stays low enough for a perfect report. The cap of four ends the loop on a tile that
  // never lines up.
  void SolveByTaps() {
    for (const Corvane::GridPos& position : board.Board().ListPosition)
      for (int i = 0; i < 4 && !board.Board().TileAt(position)->SameDirection() && !board.Board().complete; ++i)
        board.TapAt(position);
  }
  // Advances the game clock in 1/60 s frames; 0.3 s is about 18 steps.
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 60) ctx.Step(1.0f / 60);
  }
  // Gives an empty string when nothing is stored for that difficulty.
  std::string Report(int difficulty) {
    return ctx.prefs->GetString(Corvane::Format(Corvane::Settings::REPORT_KEY, difficulty), "");
  }
};

TEST_F(LightFlowTest, ASolveStoresTheNextLevelAndReportsOnceShown) {
  Play(2, 1, false);
  SolveByTaps();
  Corvane::Settings& settings = ctx.Get<Corvane::Settings>();
  EXPECT_EQ(settings.GET_LEVEL("2", false, kLightGameMode), 2);
  EXPECT_EQ(settings.GET_LEVEL("2", false, 1), 1);  // the line puzzle's progress is apart
  const std::string marks = settings.LEVEL_MARKS();  // the level grid's marks of pack 2
  ASSERT_GE(marks.size(), 2u);
  EXPECT_EQ(marks[0], Corvane::Settings::kLevelPerfect);
  EXPECT_EQ(marks[1], Corvane::Settings::kLevelOpen);
  // Progress is written during the last tap, but the report only after some frames have run.
  EXPECT_EQ(Report(0), "");
  Run(0.3f);
  EXPECT_EQ(Report(0), R"({"p":1,"b":1,"r":1})");
}

TEST_F(LightFlowTest, PackFifteenReportsWhereTheExpertRowReads) {
  Play(15, 3, false);
  SolveByTaps();
  Run(0.3f);
  EXPECT_EQ(Report(3), R"({"p":1,"b":1,"r":1})");
  EXPECT_EQ(Report(4), "");
}

TEST_F(LightFlowTest, TheLastLevelStoresItsCapOpensEndlessAndGoesToThePacks) {
  Corvane::Settings& settings = ctx.Get<Corvane::Settings>();
  ctx.Get<PlayState>().IS_INFINITE = false;
  for (int pack = 1; pack <= 15; ++pack) {
    ctx.Get<PlayState>().PACK = pack;
    settings.MAP_LEVEL(160);
  }
  // Pack 4 goes back to 159 while the other fourteen stay at 160, so this solve is the one that
  // completes the set.
  ctx.Get<PlayState>().PACK = 4;
  settings.MAP_LEVEL(159);
  Play(4, 160, false);
  SolveByTaps();
  EXPECT_EQ(settings.GET_LEVEL("4", false, kLightGameMode), 160);
  EXPECT_FALSE(settings.UNLOCK_INFINITIVE());
  Run(2.7f);
  EXPECT_TRUE(settings.UNLOCK_INFINITIVE());
  EXPECT_EQ(heard, Corvane::MenuEvent::ChoosePack);
}

// The stored board exists after the start, is gone right after the solve, and returns under the
// same key once the next board comes up. Level 41 becomes 42 and no navigation event is heard.
TEST_F(LightFlowTest, EndlessProgressRunsOnAndItsBoardGoesWithTheSolve) {
  Play(8, 41, true);
  const std::string key = Corvane::Format("MAP_{0}_{1}_DATA", kLightGameMode, 8);
  ASSERT_TRUE(ctx.prefs->HasKey(key));
  SolveByTaps();
  EXPECT_EQ(ctx.Get<Corvane::Settings>().GET_LEVEL("8", true, kLightGameMode), 42);
  EXPECT_FALSE(ctx.prefs->HasKey(key));
  Run(2.7f);
  EXPECT_TRUE(ctx.prefs->HasKey(key));  // the next endless board
  EXPECT_EQ(heard, "");
}

}  // namespace
