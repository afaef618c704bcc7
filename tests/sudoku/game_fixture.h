// A Sudoku game on a known board. The board is put in the store as a saved game and
// the game starts by restoring it, so every test knows where each digit is.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/context.h"
#include "state/settings.h"
#include "sudoku/game.h"

namespace sudoku_test {

// The first Easy entry as stored (untransformed).
inline const std::string kPuzzle =
    "900830157503106280100740090000050830301004672200013009002070010000000060034060920";
inline const std::string kSolution =
    "946832157573196284128745396469257831351984672287613549692378415815429763734561928";

// The records of a board whose givens are `puzzle` (81 digits).
inline Sudoku::Records RecordsOf(const std::string& puzzle, const std::string& solution = kSolution) {
  Sudoku::Records records(Sudoku::kCells);
  for (int k = 0; k < Sudoku::kCells; ++k) {
    records[k].SetParams(puzzle[k] - '0', Sudoku::NumberType::Entry, 0, nullptr, solution[k] - '0');
  }
  return records;
}

// kPuzzle with every cell but `open` filled from the solution.
inline std::string AllBut(const std::vector<int>& open) {
  std::string puzzle = kSolution;
  for (int cell : open) puzzle[cell] = '0';
  return puzzle;
}

inline void SaveGame(engine::Context& ctx, const std::string& puzzle) {
  auto& settings = ctx.Get<Corvane::Settings>();
  settings.MAP_DATA(Sudoku::RecordsJson(RecordsOf(puzzle)));
  settings.USER_ACTIONS("");
  settings.TIME_PLAYED(0);
  settings.USED_TOOL(0);
}

class GameTest : public ::testing::Test {
 protected:
  GameTest() { ctx.log.toStderr = false; }

  // Starts the game on a saved board and records its events.
  void StartOn(const std::string& puzzle) {
    SaveGame(ctx, puzzle);
    StartGame();
  }
  void StartGame() {
    game = std::make_unique<Sudoku::Game>(ctx);
    game->onEvent = [this](const Sudoku::Event& event) { events.push_back(event); };
    game->Start();
  }
  Corvane::Settings& settings() { return ctx.Get<Corvane::Settings>(); }

  int Count(Sudoku::GameEvent kind) const {
    int count = 0;
    for (const auto& event : events) count += event.kind == kind;
    return count;
  }
  // Selects a cell and writes a digit.
  void Write(int cell, int digit) {
    game->SelectCell(cell);
    game->ChooseNumber(digit);
  }
  int Shown(int cell) const { return game->MapDatas()[cell].v; }

  engine::Context ctx;
  std::unique_ptr<Sudoku::Game> game;
  std::vector<Sudoku::Event> events;
};

}  // namespace sudoku_test
