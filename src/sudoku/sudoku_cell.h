// The picture of one board cell (engine nodes): its background coloured by its state,
// the big digit, nine note digits in a 3 x 3 box, the flag mark, and their short
// animations (digit fades, the conflict blink, the completion wave). It shows what it
// is told; the rules stay in Game.
#pragma once

#include <array>
#include <vector>

#include "engine/behaviour.h"
#include "engine/math.h"
#include "sudoku/records.h"

namespace engine {
class Context;
class Node;
}  // namespace engine

namespace Sudoku {

class SudokuCell : public engine::Behaviour {
 public:
  static constexpr const char* kTag = "Cell";
  static constexpr float kDigitFadeSeconds = 0.25f;
  static constexpr float kConflictBackSeconds = 2.4f;  // then a 0.2 s tween back
  static constexpr float kConflictTweenSeconds = 0.2f;
  static constexpr float kHintedAlpha = 0.56f;

  explicit SudokuCell(engine::Context& ctx) : ctx_(ctx) {}

  // Builds the cell's pictures under its node (once, before the first use).
  void Build();

  engine::Node* background = nullptr;
  engine::Node* numberRenderer = nullptr;
  std::array<engine::Node*, 9> notes{};  // notes[k - 1] shows note digit k
  engine::Node* noteBox = nullptr;
  engine::Node* flag = nullptr;

  int Row = -1, Column = -1, Box = -1;
  int Index() const { return Row * 9 + Column; }
  bool canSetNumber = true;
  bool Hinted = false;
  int Number() const { return _number; }
  CellState State() const { return _state; }
  bool IsFlag() const { return isFlag; }

  void SetParam(int row, int column, int box);
  void SetNumber(int number, NumberType type);
  void SetState(CellState state, bool release);
  void conflictState(int number);
  void Complete(int index);
  void noteNumbers(const std::vector<int>* numbers);
  void noteNumber(int number, bool noted);
  void Flagged(int flag);

  void OnDestroy() override;

 private:
  engine::Color StateColor(CellState state);
  void ShowGlyph(int number);
  void ShowNotes(bool shown);
  void FadeDigit(float alpha, float delay = 0);
  void TweenBackground(engine::Color to, float seconds, float delay);

  engine::Context& ctx_;
  int _number = -1;
  CellState _state = CellState::None;
  bool isFlag = false;
  std::array<bool, 9> noted_{};
};

}  // namespace Sudoku
