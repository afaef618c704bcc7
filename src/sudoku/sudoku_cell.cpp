/*
 * Draws one board cell as a background, a digit, nine small notes and a flag, and animates changes
 * to them. Build creates these nodes and keeps pointers to them, so it has to run before the
 * methods that draw. SetNumber, SetState and the note methods change the cell's stored state along
 * with the picture, while conflictState and Complete play passing effects and then put the picture
 * back. Each animation is targeted at the node it changes, so that a new one can kill the one
 * still running there.
 */
#include "sudoku/sudoku_cell.h"

#include <string>

#include "engine/context.h"
#include "engine/node.h"
#include "engine/shapes.h"
#include "sudoku/cell_colors.h"

namespace Sudoku {

namespace {

// World sizes and drawing orders of the cell's pictures.
constexpr float kCellSide = 1.0f;
constexpr float kDigitSize = 0.66f;
constexpr float kNoteSize = 0.27f;
// Note centres lie at -0.3, 0 and 0.3, so the outer ones stay within the half side of 0.5.
constexpr float kNoteStep = 0.3f;
constexpr int kBackgroundOrder = 10;
constexpr int kDigitOrder = 30;
constexpr const char* kFlagGlyph = "\xEF\x80\xA4";  // flag U+F024

std::string Glyph(int number) { return number > 0 ? std::to_string(number) : std::string(); }

}  // namespace

void SudokuCell::Build() {
  engine::Node& node = GetNode();
  node.tag = kTag;
  node.collider = engine::Collider{{kCellSide, kCellSide}, {}};
  SudokuColors& colors = ctx_.Get<SudokuColors>();

  background = &node.AddChild("Background");
  background->sprite = engine::Sprite{engine::shapes::kSquare, colors.CellColors(CellColor::RELEASE_COLOR),
                                      {kCellSide, kCellSide}, kBackgroundOrder};
  numberRenderer = &node.AddChild("Number");
  numberRenderer->position = {0, -0.02f, 0};
  numberRenderer->text = engine::Text{"", kDigitSize, colors.NumberColors(NumberColor::CONST_COLOR),
                                      engine::TextAlign::Center, true, false, kDigitOrder};
  noteBox = &node.AddChild("Notes");
  for (int k = 1; k <= 9; ++k) {
    engine::Node& note = noteBox->AddChild("Note " + std::to_string(k));
    // Lays the notes out three to a row: k = 1 lands at (-0.3, 0.3), and k = 6 gives 5 % 3 - 1 = 1
    // and 1 - 5 / 3 = 0, so (0.3, 0).
    note.position = {static_cast<float>((k - 1) % 3 - 1) * kNoteStep, static_cast<float>(1 - (k - 1) / 3) * kNoteStep,
                     0};
    note.text = engine::Text{std::to_string(k), kNoteSize, colors.NumberColors(NumberColor::CONST_COLOR).WithAlpha(0.8f),
                             engine::TextAlign::Center, true, false, kDigitOrder};
    note.SetActive(false);
    notes[k - 1] = &note;
  }
  flag = &node.AddChild("Flag");
  flag->position = {0.33f, 0.32f, 0};
  flag->text = engine::Text{kFlagGlyph, 0.2f, colors.CellColors(CellColor::NOTE_ON).WithAlpha(1),
                            engine::TextAlign::Center, false, true, kDigitOrder + 1};
  flag->SetActive(false);
}

// The tweens hold raw pointers to the child nodes, and some callbacks hold `this`, so none may run
// on after the cell is gone.
void SudokuCell::OnDestroy() {
  ctx_.tweens.Kill(this);
  ctx_.tweens.Kill(background);
  ctx_.tweens.Kill(numberRenderer);
}

void SudokuCell::SetParam(int row, int column, int box) {
  Row = row;
  Column = column;
  Box = box;
}

void SudokuCell::ShowGlyph(int number) { numberRenderer->text->text = Glyph(number); }

// Switches only the box. Each note keeps its own active flag, so the same notes come back when the
// box is shown again.
void SudokuCell::ShowNotes(bool shown) {
  noteBox->SetActive(shown);
}

// Starts from the digit's present alpha. The kill also ends a conflict blink, which has the same
// target, so its last step cannot put an old colour back over a new digit.
void SudokuCell::FadeDigit(float alpha, float delay) {
  engine::Node* digit = numberRenderer;
  ctx_.tweens.Kill(digit);
  ctx_.tweens
      .To<float>([digit] { return digit->text->color.a; }, [digit](float a) { digit->text->color.a = a; }, alpha,
                 kDigitFadeSeconds)
      .SetEase(engine::Ease::Linear)
      .SetDelay(delay)
      .SetTarget(digit);
}

// Hides the notes for every type but Conflict, even when the number is 0, so noteNumbers has to be
// called afterwards for an empty cell to show its notes.
void SudokuCell::SetNumber(int number, NumberType type) {
  _number = number;
  ShowGlyph(number);
  canSetNumber = type == NumberType::Selected || number == 0;
  Hinted = type == NumberType::Hinted;
  SudokuColors& colors = ctx_.Get<SudokuColors>();
  auto colour = [this](engine::Color c) {
    c.a = numberRenderer->text->color.a;  // the fade takes the alpha from here
    numberRenderer->text->color = c;
  };
  switch (type) {
    case NumberType::Selected:
      colour(colors.NumberColors(NumberColor::SELECTED_COLOR));
      ShowNotes(false);
      FadeDigit(1);
      break;
    case NumberType::Hinted:
      colour(colors.NumberColors(NumberColor::HINTED_COLOR));
      ShowNotes(false);
      FadeDigit(kHintedAlpha);
      break;
    case NumberType::Entry:
      colour(colors.NumberColors(NumberColor::CONST_COLOR));
      // An empty cell ends at alpha 0, so the next digit written there fades in from nothing.
      FadeDigit(number != 0 ? 1.0f : 0.0f);
      ShowNotes(false);
      break;
    // Keeps the colour, alpha and notes as they are; only the glyph and the flags set above
    // change.
    case NumberType::Conflict: break;
  }
}

engine::Color SudokuCell::StateColor(CellState state) {
  SudokuColors& colors = ctx_.Get<SudokuColors>();
  switch (state) {
    case CellState::Selected: return colors.CellColors(CellColor::SELECTED_COLOR);
    case CellState::Related: return colors.CellColors(CellColor::RELATED_COLOR);
    case CellState::Same: return colors.CellColors(CellColor::SAME_COLOR);
    case CellState::Conflict: return colors.CellColors(CellColor::CONFLICTED_COLOR);
    // None and Complete both rest on the release colour.
    default: return colors.CellColors(CellColor::RELEASE_COLOR);
  }
}

// Does not stop a tween already running on the background; SetState kills that before it calls
// this.
void SudokuCell::TweenBackground(engine::Color to, float seconds, float delay) {
  engine::Node* back = background;
  ctx_.tweens
      .To<engine::Color>([back] { return back->sprite->tint; }, [back](engine::Color c) { back->sprite->tint = c; },
                         to, seconds)
      .SetEase(engine::Ease::Linear)
      .SetDelay(delay)
      .SetTarget(back);
}

// With `release` set, the `state` argument is ignored and the cell goes back to None at once.
void SudokuCell::SetState(CellState state, bool release) {
  ctx_.tweens.Kill(background);
  if (release) {
    _state = CellState::None;
    background->sprite->tint = StateColor(CellState::None);
    return;
  }
  // Has to be read before the tint is overwritten: a conflict shows its colour at once, waits
  // kConflictBackSeconds, then fades back to this one.
  engine::Color before = background->sprite->tint;
  _state = state;
  background->sprite->tint = StateColor(state);
  if (state == CellState::Conflict) TweenBackground(before, kConflictTweenSeconds, kConflictBackSeconds);
}

// Shows a digit that clashes without storing it: `_number` stays as it was. For an empty cell and
// number 5, a 5 blinks twice in the conflict colour, then the glyph is cleared and the notes
// return.
void SudokuCell::conflictState(int number) {
  engine::Color remembered = numberRenderer->text->color;
  // A fade may be under way, so the alpha read here could be partial; the digit has to come back
  // fully opaque.
  remembered.a = 1;
  numberRenderer->text->text = Glyph(number);
  numberRenderer->text->color = ctx_.Get<SudokuColors>().NumberColors(NumberColor::CONFLICTED_COLOR);
  ctx_.log.Info("Conflict cell " + std::to_string(Index()) + " " + std::to_string(remembered.r) + "," +
                std::to_string(remembered.g) + "," + std::to_string(remembered.b));
  ShowNotes(false);
  engine::Node* digit = numberRenderer;
  ctx_.tweens.Kill(digit);
  auto alphaTo = [digit](float to) {
    return engine::TweenManager::Make<float>([digit] { return digit->text->color.a; },
                                             [digit](float a) { digit->text->color.a = a; }, to, kDigitFadeSeconds);
  };
  engine::Sequence& blink = ctx_.tweens.NewSequence();
  blink.AppendInterval(0.3f);
  for (int time = 0; time < 2; ++time) blink.Append(alphaTo(0)).Append(alphaTo(1));
  blink.AppendInterval(0.4f);
  // Reads `_number` when the blink ends, not when it starts, so the glyph and the notes follow the
  // number held by then.
  blink.AppendCallback([this, digit, remembered] {
    digit->text->text = Glyph(_number);
    digit->text->color = remembered;
    ShowNotes(_number <= 0);
  });
  blink.SetTarget(digit);
}

// Dims the background briefly and then restores it. `index` staggers the cells into a wave: index
// 3 starts after 0.3 seconds.
void SudokuCell::Complete(int index) {
  engine::Color flash = background->sprite->tint;
  flash.a = std::max(0.0f, flash.a - 0.12f);
  engine::Node* back = background;
  ctx_.tweens.Kill(back);
  ctx_.tweens
      .To<engine::Color>([back] { return back->sprite->tint; }, [back](engine::Color c) { back->sprite->tint = c; },
                         flash, 0.15f)
      .SetDelay(static_cast<float>(index) * 0.1f)
      .SetTarget(back)
      .OnComplete([this] { background->sprite->tint = StateColor(_state); });
}

// Replaces the whole set of notes; null clears it. Values outside 1-9 are skipped and repeats do
// no harm, as each digit only sets its own flag.
void SudokuCell::noteNumbers(const std::vector<int>* numbers) {
  noted_.fill(false);
  if (numbers)
    for (int k : *numbers)
      if (k >= 1 && k <= 9) noted_[k - 1] = true;
  for (int k = 0; k < 9; ++k) notes[k]->SetActive(noted_[k]);
  ShowNotes(_number <= 0);
}

// Changes one note and leaves the box alone, so on a cell with a digit the note stays hidden until
// the box is shown.
void SudokuCell::noteNumber(int number, bool noted) {
  if (number < 1 || number > 9) return;
  noted_[number - 1] = noted;
  notes[number - 1]->SetActive(noted);
}

// -1 toggles the flag, 1 sets it and any other value clears it.
void SudokuCell::Flagged(int value) {
  isFlag = value == -1 ? !isFlag : value == 1;
  flag->SetActive(isFlag);
}

}  // namespace Sudoku
