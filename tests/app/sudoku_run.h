// Helpers of the Sudoku end-to-end tests: the real game run with --game sudoku on a
// data folder, its store read back, and where the game draws a cell.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "app/game_run.h"
#include "engine/camera.h"
#include "engine/context.h"
#include "shell/theme.h"
#include "sudoku/board_view.h"
#include "sudoku/game.h"
#include "sudoku/records.h"
#include "sudoku/sudoku_cell.h"

namespace sudoku_run {

namespace fs = std::filesystem;

constexpr engine::ScreenSize kWindow{540, 960};  // the game's default window

// Where the game draws a cell in the default window, from the game's own layout.
inline engine::Vec2 CellOnScreen(int cell) {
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

// A stored value's text; empty when it is not stored.
inline std::string Stored(const fs::path& data, const char* key) {
  std::string problem;
  auto value = game_run::ReadStored(data / "prefs.db", key, &problem);
  EXPECT_TRUE(problem.empty()) << problem;
  return value ? value->text : std::string();
}

// Runs the game (seed 7) on the data folder with the script, kept as dir/NAME.txt.
inline game_run::RunResult Play(const fs::path& dir, const fs::path& data, const std::string& name,
                                const std::string& script) {
  fs::path file = dir / (name + ".txt");
  std::ofstream(file) << script;
  return game_run::RunGame({"--game", "sudoku", "--offscreen", "--verbose", "--seed", "7", "--data-dir", data.string(),
                            "--script", file.string()},
                           dir / (name + ".err"));
}

// The board a first start chose and saved before any move, with its first two open
// cells; `problem` says what went wrong when there is none.
struct ChosenBoard {
  Sudoku::Records records;
  int a = -1, b = -1;
};
inline std::optional<ChosenBoard> StartAndReadBoard(const fs::path& dir, const fs::path& data, std::string* problem) {
  game_run::RunResult first = Play(dir, data, "start", game_run::ScriptLine(0.3, "quit"));
  if (first.exitCode != 0) {
    *problem = "the first start failed: " + first.stderrText;
    return std::nullopt;
  }
  auto records = Sudoku::ReadRecords(Stored(data, "MAP_DATA_KEY"), problem);
  if (!records) return std::nullopt;
  ChosenBoard chosen{*records};
  for (int cell = 0; cell < Sudoku::kCells; ++cell) {
    if (chosen.records[cell].v != 0) continue;
    (chosen.a < 0 ? chosen.a : chosen.b) = cell;
    if (chosen.b >= 0) return chosen;
  }
  *problem = "the board has fewer than two open cells";
  return std::nullopt;
}

}  // namespace sudoku_run
