// End to end: the real game started with --game sudoku plays two digits and a flag on
// the board it chose, quits, and a second start finds them where they were left.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/game_run.h"
#include "app/sudoku_run.h"
#include "engine/camera.h"
#include "support/scratch_dir.h"
#include "sudoku/records.h"

namespace {

namespace fs = std::filesystem;
using game_run::PointAction;
using game_run::ScriptLine;
using sudoku_run::CellOnScreen;
using sudoku_run::kWindow;
using sudoku_run::Play;
using sudoku_run::Stored;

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

std::string Tap(double at, engine::Vec2 point) {
  return ScriptLine(at, PointAction("down", point)) + ScriptLine(at + 0.05, PointAction("up", point));
}

TEST(SudokuEndToEnd, MovesSurviveARestart) {
  test_support::ScratchDir dir("sudoku_e2e");
  const fs::path data = dir.Path() / "data";

  // The first start chooses a puzzle and saves it before any move.
  std::string why;
  auto chosen = sudoku_run::StartAndReadBoard(dir.Path(), data, &why);
  ASSERT_TRUE(chosen) << why;
  const Sudoku::Records* records = &chosen->records;
  const int a = chosen->a, b = chosen->b;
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
