// Getting the level a play state asks for, with its fallbacks: the level file (or, in
// endless mode, the stored board), else a generated board, else a shipped level of the
// same size, else a plain built-in board. It shows the level in the board's model and
// reports a board made in place of a level; it stores nothing itself.
#pragma once

#include <functional>
#include <string>

#include "lines/generator/generation_driver.h"
#include "lines/rules/line_board.h"
#include "state/play_state.h"

namespace engine {
class Context;
}

namespace Corvane::Pipeway {

class BoardStore;

// What the last CreateMap needed (read by benchmarks and tests).
struct BoardGeneratorStats {
  int attempts = 0;            // generation attempts run
  bool extraAttempts = false;  // the first 50 attempts all failed
  bool shippedLevel = false;   // no attempt passed in time: a shipped level was shown
  bool plainBoard = false;     // no shipped level either: a plain built-in board was shown
};

class LevelSource {
 public:
  // board and play are the board's own, read as they change; levelMade hears of each
  // board made in place of a level (generated, shipped of the same size, plain).
  LevelSource(engine::Context& context, LineBoard& board, const PlayState& play, std::function<void()> levelMade)
      : ctx(context), board_(board), play_(play), levelMade_(std::move(levelMade)) {}

  // The stored endless board is read through the store; without one there is none.
  void UseStore(const BoardStore* store) { store_ = store; }

  // The level text of a daily or custom board (a play state with a PUZZLE code).
  void UsePuzzleText(std::string text) { puzzleText_ = std::move(text); }

  void InstanceMap();
  void LoadMap(bool infinite);
  // Generates and shows a board; falls back to a shipped level of the same size, then
  // to a plain board, when no attempt passes within the policy.
  void CreateMap(const GenerationPolicy& policy = {});
  const BoardGeneratorStats& GeneratorStats() const { return generatorStats; }

 private:
  BoardModel& Model() const { return board_.model; }
  void ApplyLevel(const LevelData& level);
  void LoadPuzzle();
  // Shows a shipped level of the board's mode and size in place of a generated one;
  // false when none can be read.
  bool ShowShippedLevel();
  // A board was made in place of a level: the store may keep it.
  void ReportLevelMade() {
    if (levelMade_) levelMade_();
  }

  engine::Context& ctx;
  LineBoard& board_;
  const PlayState& play_;
  std::function<void()> levelMade_;
  const BoardStore* store_ = nullptr;
  BoardGeneratorStats generatorStats;
  std::string puzzleText_;
};

}  // namespace Corvane::Pipeway
