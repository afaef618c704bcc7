// End to end: the real game started with --game sudoku plays two digits and a flag on
// the board it chose, quits, and a second start finds them where they were left.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/game_run.h"
#include "engine/camera.h"
#include "engine/context.h"
#include "shell/theme.h"
#include "support/scratch_dir.h"
#include "sudoku/board_view.h"
#include "sudoku/game.h"
#include "sudoku/records.h"
#include "sudoku/sudoku_cell.h"

namespace {

namespace fs = std::filesystem;
using game_run::PointAction;
using game_run::RunGame;
using game_run::ScriptLine;

constexpr engine::ScreenSize kWindow{540, 960};  // the game's default window
// Canvas points of the controls on the reference screen (the board's chrome and the
// title), drawn at half scale in the default window.
constexpr engine::Vec2 kContinue{0, -560};
constexpr float kNumberY = -765, kNumberStep = 116;
constexpr float kTaskY = -525, kTaskStep = 172;

engine::Vec2 OnScreen(engine::Vec2 canvas) {
  engine::CanvasSpace space;
  space.scaleFactor = 0.5f;
  return space.CanvasToScreen(canvas, kWindow);
}

// Where the game draws a cell in the default window, from the game's own layout.
engine::Vec2 CellOnScreen(int cell) {
  engine::Context ctx;
  ctx.log.toStderr = false;
  ctx.screen = kWindow;
  Corvane::UseTangleTheme(ctx.Get<Corvane::iTheme>());
  Sudoku::BoardView& board =
      ctx.scene.World().AddChild("Sudoku").AddBehaviour<Sudoku::BoardView>(ctx, ctx.Get<Sudoku::Game>());
  board.Layout();
  engine::Vec3 world = board.CellView(cell).GetNode().WorldPosition();
  return ctx.camera.WorldToScreen({world.x, world.y}, ctx.screen);
}

std::string Tap(double at, engine::Vec2 point) {
  return ScriptLine(at, PointAction("down", point)) + ScriptLine(at + 0.05, PointAction("up", point));
}

std::string Stored(const fs::path& data, const char* key) {
  std::string problem;
  auto value = game_run::ReadStored(data / "prefs.db", key, &problem);
  EXPECT_TRUE(problem.empty()) << problem;
  return value ? value->text : std::string();
}

game_run::RunResult Play(const fs::path& dir, const fs::path& data, const std::string& name, const std::string& script) {
  fs::path file = dir / (name + ".txt");
  std::ofstream(file) << script;
  return RunGame({"--game", "sudoku", "--offscreen", "--verbose", "--seed", "7", "--data-dir", data.string(),
                  "--script", file.string()},
                 dir / (name + ".err"));
}

TEST(SudokuEndToEnd, MovesSurviveARestart) {
  test_support::ScratchDir dir("sudoku_e2e");
  const fs::path data = dir.Path() / "data";

  // The first start chooses a puzzle and saves it before any move.
  game_run::RunResult first = Play(dir.Path(), data, "start", ScriptLine(0.3, "quit"));
  ASSERT_EQ(first.exitCode, 0) << first.stderrText;
  std::string why;
  auto records = Sudoku::ReadRecords(Stored(data, "MAP_DATA_KEY"), &why);
  ASSERT_TRUE(records) << why;
  std::vector<int> open;
  for (int cell = 0; cell < Sudoku::kCells && open.size() < 2; ++cell)
    if ((*records)[cell].v == 0) open.push_back(cell);
  ASSERT_EQ(open.size(), 2u);
  const int a = open[0], b = open[1];
  const int digitA = (*records)[a].t, digitB = (*records)[b].t;

  // Back to that game; two right digits and a flag on the second cell.
  auto number = [](int digit) { return OnScreen({(digit - 5) * kNumberStep, kNumberY}); };
  std::string moves = Tap(0.3, OnScreen(kContinue));
  moves += Tap(1.0, CellOnScreen(a)) + Tap(1.2, number(digitA));
  moves += Tap(1.5, CellOnScreen(b)) + Tap(1.7, number(digitB));
  moves += Tap(2.0, OnScreen({-0.5f * kTaskStep, kTaskY}));  // flag
  moves += ScriptLine(2.6, "quit");
  game_run::RunResult played = Play(dir.Path(), data, "moves", moves);
  ASSERT_EQ(played.exitCode, 0) << played.stderrText;
  const std::string expectedMoves = Sudoku::ActionsJson({{a, digitA}, {b, digitB}});
  EXPECT_EQ(Stored(data, "USER_ACTIONS_KEY"), expectedMoves);
  EXPECT_GE(std::stoi(Stored(data, "TIME_PLAYED_KEY")), 1);  // saved at quitting

  // A second start restores them: the same moves, digits and flag, not a new game.
  game_run::RunResult again = Play(dir.Path(), data, "again", Tap(0.3, OnScreen(kContinue)) + ScriptLine(0.8, "quit"));
  ASSERT_EQ(again.exitCode, 0) << again.stderrText;
  EXPECT_NE(again.stderrText.find("display map Restore"), std::string::npos);
  EXPECT_EQ(Stored(data, "USER_ACTIONS_KEY"), expectedMoves);
  auto restored = Sudoku::ReadRecords(Stored(data, "MAP_DATA_KEY"), &why);
  ASSERT_TRUE(restored) << why;
  EXPECT_EQ((*restored)[a].v, digitA);
  EXPECT_EQ((*restored)[a].nt, Sudoku::NumberType::Selected);
  EXPECT_EQ((*restored)[b].v, digitB);
  EXPECT_EQ((*restored)[b].f, 1);
  for (int cell = 0; cell < Sudoku::kCells; ++cell)
    if ((*records)[cell].v != 0) {
      EXPECT_EQ((*restored)[cell].v, (*records)[cell].v) << cell;
    }
}

}  // namespace
