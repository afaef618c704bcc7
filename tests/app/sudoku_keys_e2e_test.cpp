// End to end by keyboard: the real game started with --game sudoku goes on with the
// board it chose (CONTINUE is tapped on the title: the title's keys are the menus'),
// then plays by keys alone: the arrows select a cell, a digit writes it, Ctrl+Z undoes
// it, Shift+digit notes another cell and F flags it. The store and the screenshots
// must show each step.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/game_run.h"
#include "app/sudoku_run.h"
#include "support/scratch_dir.h"
#include "sudoku/records.h"

namespace {

namespace fs = std::filesystem;
using game_run::PointAction;
using game_run::ScriptLine;
using sudoku_run::CellOnScreen;
using sudoku_run::Play;
using sudoku_run::Stored;

constexpr engine::Vec2 kContinue{270, 760};  // the title's CONTINUE, window pixels
constexpr double kStep = 0.05;               // between keys
constexpr double kSettle = 0.6;              // a digit's fade, before a screenshot

game_run::PixelBox AroundCell(int cell) {
  const engine::Vec2 c = CellOnScreen(cell);
  const int x = static_cast<int>(c.x), y = static_cast<int>(c.y);
  return {x - 20, y - 20, x + 20, y + 20};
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
  std::string why;
  auto chosen = sudoku_run::StartAndReadBoard(dir.Path(), data, &why);
  ASSERT_TRUE(chosen) << why;
  const int a = chosen->a, b = chosen->b;
  const int digitA = chosen->records[a].t, noteB = chosen->records[b].t;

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

// From the title to a solved board by keys alone: the first start chose a board and
// saved it (with every cell's right digit); the second goes on with it through the
// title's CONTINUE by the menus' keys and writes every open cell by arrows and digits.
TEST(SudokuKeysEndToEnd, FromTheTitleABoardIsSolvedByKeysAlone) {
  test_support::ScratchDir dir("sudoku_keys_solve_e2e");
  const fs::path data = dir.Path() / "data";
  std::string why;
  auto chosen = sudoku_run::StartAndReadBoard(dir.Path(), data, &why);
  ASSERT_TRUE(chosen) << why;

  // Title: the first arrow shows the focus ring on the main button, CONTINUE.
  std::string script;
  double t = 1.0;
  script += Keys({"down", "enter"}, &t);
  t += 1.0;  // the board slides in
  int at = -1;
  for (int cell = 0; cell < Sudoku::kCells; ++cell) {
    if (chosen->records[cell].v != 0) continue;
    std::vector<std::string> keys = ArrowsTo(at, cell);
    keys.push_back(std::to_string(chosen->records[cell].t));
    script += Keys(keys, &t);
    at = cell;
  }
  const fs::path solved = dir.Path() / "solved.png";
  script += ScriptLine(t + 0.5, "screenshot " + solved.string());
  script += ScriptLine(t + 0.6, "quit");
  game_run::RunResult played = Play(dir.Path(), data, "solve", script);
  ASSERT_EQ(played.exitCode, 0) << played.stderrText;

  // A solved board is reported under its difficulty's key.
  std::string reports;
  for (int difficulty = 0; difficulty < 4; ++difficulty)
    reports += Stored(data, ("SUDOKU_REPORT_KEY_" + std::to_string(difficulty)).c_str());
  EXPECT_FALSE(reports.empty()) << "no Sudoku report was stored: the board was not solved\n" << played.stderrText;
}

}  // namespace
