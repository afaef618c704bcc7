// End to end by keyboard: the real game started with --game sudoku goes on with the
// board it chose (CONTINUE is tapped on the title: the title's keys are the menus'),
// then plays by keys alone: the arrows select a cell, a digit writes it, Ctrl+Z undoes
// it, Shift+digit notes another cell and F flags it. The store and the screenshots
// must show each step.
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
using game_run::ScriptLine;

constexpr engine::ScreenSize kWindow{540, 960};  // the game's default window
constexpr engine::Vec2 kContinue{270, 760};      // the title's CONTINUE, window pixels
constexpr double kStep = 0.05;                   // between keys
constexpr double kSettle = 0.6;                  // a digit's fade, before a screenshot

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

game_run::PixelBox AroundCell(int cell) {
  const engine::Vec2 c = CellOnScreen(cell);
  const int x = static_cast<int>(c.x), y = static_cast<int>(c.y);
  return {x - 20, y - 20, x + 20, y + 20};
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
  return game_run::RunGame({"--game", "sudoku", "--offscreen", "--seed", "7", "--data-dir", data.string(), "--script",
                            file.string()},
                           dir / (name + ".err"));
}

// Script lines pressing the keys one after the other from *t on.
std::string Keys(const std::vector<std::string>& keys, double* t) {
  std::string lines;
  for (const std::string& key : keys) {
    lines += ScriptLine(*t, "key " + key);
    *t += kStep;
  }
  return lines;
}

// The arrows from the cell `from` (-1: nothing selected yet) to `to`.
std::vector<std::string> ArrowsTo(int from, int to) {
  std::vector<std::string> keys;
  if (from < 0) {
    keys.push_back("down");  // the first arrow selects the top-left cell
    from = 0;
  }
  for (int r = from / 9; r < to / 9; ++r) keys.push_back("down");
  for (int r = from / 9; r > to / 9; --r) keys.push_back("up");
  for (int c = from % 9; c < to % 9; ++c) keys.push_back("right");
  for (int c = from % 9; c > to % 9; --c) keys.push_back("left");
  return keys;
}

TEST(SudokuKeysEndToEnd, ACellWrittenAndUndoneByKeys) {
  test_support::ScratchDir dir("sudoku_keys_e2e");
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
  const int digitA = (*records)[a].t, noteB = (*records)[b].t;

  const fs::path selected = dir.Path() / "selected.png", written = dir.Path() / "written.png",
                 undone = dir.Path() / "undone.png";
  std::string script = ScriptLine(0.3, PointAction("down", kContinue)) + ScriptLine(0.35, PointAction("up", kContinue));
  double t = 1.0;
  script += Keys(ArrowsTo(-1, a), &t);
  script += ScriptLine(t + kSettle, "screenshot " + selected.string());
  t += kSettle + kStep;
  script += Keys({std::to_string(digitA)}, &t);
  script += ScriptLine(t + kSettle, "screenshot " + written.string());
  t += kSettle + kStep;
  script += Keys({"ctrl+z"}, &t);
  script += ScriptLine(t + kSettle, "screenshot " + undone.string());
  t += kSettle + kStep;
  std::vector<std::string> toB = ArrowsTo(a, b);
  toB.push_back("shift+" + std::to_string(noteB));
  toB.push_back("f");
  script += Keys(toB, &t);
  script += ScriptLine(t + 0.1, "quit");
  game_run::RunResult played = Play(dir.Path(), data, "keys", script);
  ASSERT_EQ(played.exitCode, 0) << played.stderrText;

  // Written, then undone: no move left, the cell empty again.
  EXPECT_EQ(Stored(data, "USER_ACTIONS_KEY"), Sudoku::ActionsJson({}));
  auto after = Sudoku::ReadRecords(Stored(data, "MAP_DATA_KEY"), &why);
  ASSERT_TRUE(after) << why;
  EXPECT_EQ((*after)[a].v, 0);
  EXPECT_EQ((*after)[b].v, 0);
  EXPECT_EQ((*after)[b].c, std::vector<int>{noteB});
  EXPECT_EQ((*after)[b].f, 1);

  // The digit showed in its cell and went again with the undo.
  game_run::Picture before = game_run::LoadPicture(selected), mid = game_run::LoadPicture(written),
                    end = game_run::LoadPicture(undone);
  const game_run::PixelBox cell = AroundCell(a);
  EXPECT_GT(game_run::DifferingPixels(before, mid, cell), 40);
  EXPECT_EQ(game_run::DifferingPixels(before, end, cell), 0);
}

}  // namespace
