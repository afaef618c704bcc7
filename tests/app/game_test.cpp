// The one-frame step over the null front end: what a frame does, in which order, and
// when the game ends.
#include "app/game.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/loop_control.h"
#include "engine/context.h"
#include "engine/front_end.h"

namespace app {
namespace {

ScriptEvent At(double time, ScriptAction action, std::string argument = {}, engine::Vec2 point = {}) {
  ScriptEvent event;
  event.at = time;
  event.action = action;
  event.argument = std::move(argument);
  event.point = point;
  return event;
}

class GameFrameTest : public ::testing::Test {
 protected:
  GameFrameTest() : frontEnd(ctx.log, {300, 400}) {
    ctx.log.toStderr = false;
    ctx.log.Subscribe([this](engine::LogKind kind, const std::string& text) {
      if (kind == engine::LogKind::Error) errors.push_back(text);
    });
    // What each frame hook sees: the game time before the step and the pointer.
    ctx.Get<LoopControl>().AddFrameHook("record", [this](engine::Context& c) {
      hookTimes.push_back(c.time);
      downs.push_back(c.input.wentDown);
      backs.push_back(c.input.backPressed);
    });
  }

  engine::Context ctx;
  engine::NullFrontEnd frontEnd;
  std::vector<double> hookTimes;
  std::vector<bool> downs, backs;
  std::vector<std::string> errors;
};

TEST_F(GameFrameTest, AFrameReadsInputRunsHooksStepsAndDraws) {
  Game game(ctx, frontEnd);
  EXPECT_TRUE(game.Frame(0.25f));
  EXPECT_TRUE(game.Frame(0.5f));
  EXPECT_EQ(hookTimes, (std::vector<double>{0.0, 0.25}));  // hooks run before the step
  EXPECT_DOUBLE_EQ(ctx.time, 0.75);
  EXPECT_EQ(ctx.frame, 2);
  EXPECT_EQ(ctx.screen.width, 300);  // the pump set the screen
  EXPECT_EQ(frontEnd.FramesRendered(), 2);
  EXPECT_EQ(game.FramesDone(), 2);
  EXPECT_TRUE(game.AllScreenshotsSaved());
}

TEST_F(GameFrameTest, ScriptEventsArriveByGameTimeAndLastOneFrame) {
  Game game(ctx, frontEnd,
            ScriptPlayer({At(0.0, ScriptAction::Down, {}, {10, 20}), At(0.15, ScriptAction::Key, "escape"),
                          At(0.15, ScriptAction::Up, {}, {30, 40})}));
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(game.Frame(0.1f));
  EXPECT_EQ(downs, (std::vector<bool>{true, false, false}));
  EXPECT_EQ(backs, (std::vector<bool>{false, false, true}));  // due at 0.15: the frame starting at 0.2
  EXPECT_FALSE(ctx.input.held);
  EXPECT_EQ(ctx.input.screenPosition, (engine::Vec2{30, 40}));
}

TEST_F(GameFrameTest, TheGameEndsAfterTheFrameThatQuits) {
  struct Case {
    const char* name;
    bool scriptQuit, loopQuit;
  };
  for (Case c : {Case{"script", true, false}, Case{"loop", false, true}}) {
    engine::Context local;
    engine::NullFrontEnd quiet(local.log);
    std::vector<ScriptEvent> events;
    if (c.scriptQuit) events.push_back(At(0.05, ScriptAction::Quit));
    if (c.loopQuit)
      local.Get<LoopControl>().AddFrameHook("quit", [](engine::Context& h) {
        if (h.frame == 1) h.Get<LoopControl>().RequestQuit();
      });
    Game game(local, quiet, ScriptPlayer(std::move(events)));
    EXPECT_TRUE(game.Frame(0.1f)) << c.name;
    EXPECT_FALSE(game.Frame(0.1f)) << c.name;
    EXPECT_EQ(quiet.FramesRendered(), 2) << c.name;  // the quitting frame is still drawn
    EXPECT_EQ(game.FramesDone(), 2) << c.name;
  }
}

TEST_F(GameFrameTest, AClosedFrontEndEndsTheGameBeforeAnythingRuns) {
  Game game(ctx, frontEnd);
  ASSERT_TRUE(game.Frame(0.1f));
  frontEnd.Close();
  EXPECT_FALSE(game.Frame(0.1f));
  EXPECT_EQ(hookTimes.size(), 1u);
  EXPECT_EQ(ctx.frame, 1);
  EXPECT_EQ(frontEnd.FramesRendered(), 1);
  EXPECT_EQ(game.FramesDone(), 1);
}

TEST_F(GameFrameTest, AScreenshotThatFailsIsLoggedAndRemembered) {
  Game game(ctx, frontEnd, ScriptPlayer({At(0.0, ScriptAction::Screenshot, "/tmp/never.png")}));
  EXPECT_TRUE(game.Frame(0.1f));  // the game goes on; the run's exit code tells
  EXPECT_FALSE(game.AllScreenshotsSaved());
  ASSERT_EQ(errors.size(), 2u);  // the front end's reason, then the game's line
  EXPECT_EQ(errors[1], "screenshot could not be saved to /tmp/never.png");
}

}  // namespace
}  // namespace app
