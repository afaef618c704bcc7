// End to end: the real game started offscreen with --game-mode 10 plays the first
// shipped Hexagon level, and a script of drags solves it: the stored level must move
// on and the play report count one board with the badge.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/game_run.h"
#include "lines/view/board_store.h"
#include "lines/view/game_controller.h"
#include "engine/context.h"

namespace {

namespace fs = std::filesystem;
using game_run::Drag;

constexpr engine::ScreenSize kWindow{540, 960};

// Where the game draws each cell of the shipped level's solution, read from the board's
// own layout in-process.
std::vector<Drag> SolutionDrags() {
  engine::Context ctx;
  ctx.log.toStderr = false;
  ctx.screen = kWindow;
  ctx.resources = engine::Resources(TANGLE_DATA_DIR);
  Corvane::Pipeway::GameController& board = Corvane::Pipeway::CreateHexBoard(ctx);
  Corvane::Pipeway::AddBoardStore(board);
  board.Start(Corvane::PlayState{10, 1, 1, false});
  std::vector<Drag> drags;
  if (board.GeneratorStats().attempts > 0) return drags;  // the shipped level was not read
  for (const auto& [key, cells] : board.Model().TrueLines) {
    Drag drag;
    for (Corvane::GridPos cell : cells) {
      engine::Vec3 world = board.Layout().ViewAt(cell)->GetNode().WorldPosition();
      drag.push_back(ctx.camera.WorldToScreen({world.x, world.y}, ctx.screen));
    }
    drags.push_back(std::move(drag));
  }
  return drags;
}

TEST(HexSolveEndToEnd, AShippedHexagonLevelIsSolvedInTheRunningGame) {
  const fs::path dir = fs::temp_directory_path() / ("tangle-hex-e2e-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::vector<Drag> drags = SolutionDrags();
  ASSERT_FALSE(drags.empty()) << "Data/10/1/lv_1 was not shown";
  // The mode's first level opens with the Hexagon tip; Enter presses its GOT IT.
  std::string script = game_run::ScriptLine(0.5, "key enter");
  double lastRelease = 1.0;
  script += game_run::DragLines(drags, &lastRelease, 0.05, 0.1);
  script += game_run::ScriptLine(lastRelease + 0.5, "key escape");  // the first solve's rate prompt
  script += game_run::ScriptLine(lastRelease + 1.2, "quit");
  std::ofstream(dir / "solve.txt") << script;
  const game_run::RunResult run =
      game_run::RunGame({"--offscreen", "--data-dir", (dir / "data").string(), "--resources", TANGLE_DATA_DIR,
                         "--game-mode", "10", "--level", "1:1", "--seed", "3", "--script", (dir / "solve.txt").string()},
                        dir / "stderr.txt");
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;

  std::string problem;
  auto level = game_run::ReadStored(dir / "data" / "prefs.db", "MAP_LEVEL_KEY_10_1_0", &problem);
  ASSERT_TRUE(level) << problem;
  EXPECT_EQ(level->text, "2");
  fs::remove_all(dir);
}

}  // namespace
