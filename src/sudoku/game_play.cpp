// The player's moves: selection, the same-digit check, writing and erasing with the
// candidate lists, notes, automatic candidates, hints, undo, flags and completion.
#include <algorithm>

#include "engine/context.h"
#include "state/format.h"
#include "state/settings.h"
#include "sudoku/game.h"
#include "sudoku/sudoku_reports.h"

namespace Sudoku {

namespace {

// Maps digits 1 to 9 to bits 0 to 8, so 1 gives 0x001 and 9 gives 0x100. The digit must not be 0,
// which is why callers test for an empty cell first.
uint16_t Bit(int digit) { return static_cast<uint16_t>(1u << (digit - 1)); }

// The related cells of a selection: the cell, then for i = 0 to 8 the cell of row i in
// its column, the cell of column i in its row and the i-th cell of its box, each
// skipped when it is the cell itself or already listed.
std::vector<int> RelatedOf(int cell) {
  int row = RowOf(cell), column = ColumnOf(cell);
  // The cell itself stays at index 0; loops over the peers alone start at index 1.
  std::vector<int> related{cell};
  for (int i = 0; i < kSize; ++i) {
    if (i != row) related.push_back(CellOfColumn(column, i));
    if (i != column) related.push_back(CellOfRow(row, i));
    int inBox = CellOfBox(BoxOf(cell), i);
    // Box cells in the same row or column are already listed, so a box adds four: for cell 40
    // these are 30, 32, 48 and 50, making 21 entries in all.
    if (RowOf(inBox) != row && ColumnOf(inBox) != column) related.push_back(inBox);
  }
  return related;
}

}  // namespace

bool Game::IsRelated(int cell) const {
  return std::find(_relatedCells.begin(), _relatedCells.end(), cell) != _relatedCells.end();
}

bool Game::IsCandidate(int cell, int digit) const {
  uint16_t bit = Bit(digit);
  // The AND keeps the bit only if row, column and box all still miss the digit.
  return (_rowCandidates[RowOf(cell)] & _columnCandidates[ColumnOf(cell)] & _boxCandidates[BoxOf(cell)] & bit) != 0;
}

// Sets the bits without looking for another holder of the digit, which relies on WriteNumber
// refusing a digit that a peer already holds.
void Game::PutBack(int cell, int digit) {
  ctx_.log.Info("managa candidate " + std::to_string(cell) + " " + std::to_string(digit));
  _rowCandidates[RowOf(cell)] |= Bit(digit);
  _columnCandidates[ColumnOf(cell)] |= Bit(digit);
  _boxCandidates[BoxOf(cell)] |= Bit(digit);
}

void Game::TakeOut(int cell, int digit) {
  uint16_t keep = static_cast<uint16_t>(~Bit(digit));
  _rowCandidates[RowOf(cell)] &= keep;
  _columnCandidates[ColumnOf(cell)] &= keep;
  _boxCandidates[BoxOf(cell)] &= keep;
}

void Game::ReleaseMarks() {
  states_.fill(CellState::None);
  _sameNumberCells.clear();
}

void Game::SelectCell(int cell) {
  if (cell < 0 || cell >= kCells || !IsPlaying()) return;
  _userTouched = true;
  // Pressing the selected cell again still starts the clock through _userTouched, but keeps the
  // marks and raises no event.
  if (cell == _currentCell) return;
  ReleaseMarks();
  _currentCell = cell;
  // Must be set before SameNumberCheck, which searches these peers for the cell's digit.
  _relatedCells = RelatedOf(cell);
  SameNumberCheck(_mapDatas[cell].v);
  states_[cell] = CellState::Selected;
  for (size_t k = 1; k < _relatedCells.size(); ++k) states_[_relatedCells[k]] = CellState::Related;
  Raise(GameEvent::CellSelected, cell);
}

// Marks the cells holding the number, judged from the selected cell: peers as Conflict (returns
// false), otherwise cells elsewhere as Same (returns true). The marks stay until the next check or
// selection.
bool Game::SameNumberCheck(int number) {
  // Takes back the marks of the previous check, giving peers their Related state again.
  for (int cell : _sameNumberCells) states_[cell] = IsRelated(cell) ? CellState::Related : CellState::None;
  _sameNumberCells.clear();
  // Number 0 is an erasure or an empty cell and cannot conflict.
  if (_currentCell < 0 || number <= 0) return true;
  for (size_t k = 1; k < _relatedCells.size(); ++k) {
    int peer = _relatedCells[k];
    if (_mapDatas[peer].v == number) _sameNumberCells.push_back(peer);
  }
  if (!_sameNumberCells.empty()) {
    for (int cell : _sameNumberCells) states_[cell] = CellState::Conflict;
    return false;
  }
  // Reached only when no peer holds the number, so every match lies outside the row, column and
  // box.
  for (int cell = 0; cell < kCells; ++cell) {
    if (cell != _currentCell && _mapDatas[cell].v == number) {
      _sameNumberCells.push_back(cell);
      states_[cell] = CellState::Same;
    }
  }
  return true;
}

// The one path for writing, erasing, hints and undo. The cell must be the selected one, because
// SameNumberCheck compares against the selection's peers; Hint and Undo therefore select first.
// Returns true only when the record changed.
bool Game::WriteNumber(int cell, int number, NumberType type, bool addAction, bool undoAction) {
  Cell& record = _mapDatas[cell];
  if (type != NumberType::Hinted && record.v == number) return false;
  if (!SameNumberCheck(number)) {
    // The lock makes IsPlaying false, so moves are refused until Update has counted it down.
    // Record, candidates and undo list stay as they were.
    conflictLock_ = ConflictLockSeconds;
    Raise(GameEvent::ConflictFound, cell, number, _sameNumberCells);
    return false;
  }
  // The old digit has to be freed before SetParams overwrites it. Replacing 4 with 7 puts 4 back
  // and takes 7 out of the cell's row, column and box.
  if (record.v != 0) PutBack(cell, record.v);
  if (number != 0) TakeOut(cell, number);
  // The last argument clears the cell's flag, so a flag does not outlive a write or an erasure.
  record.SetParams(number, type, 0);
  SaveRecords();
  // The move is recorded before it is reported, so the controls redrawn for the report
  // see it (the undo button is enabled by the first move).
  if (type != NumberType::Hinted && !undoAction) RecordAction({cell, number}, addAction);
  Raise(GameEvent::CellWritten, cell, number);
  if (magic_) Raise(GameEvent::NotesChanged, -1, 0, _relatedCells);
  CheckCompletion(cell);
  return true;
}

// Erasures are moves too, stored with digit 0. A move equal to the last one is not stored twice.
void Game::RecordAction(Action action, bool add) {
  if (add) {
    if (_userActions.empty() || !(_userActions.back() == action)) _userActions.push_back(action);
  } else if (!_userActions.empty() && _userActions.back() == action) {
    _userActions.pop_back();
  }
  SaveActions();
}

void Game::ChooseNumber(int number) {
  if (_currentCell < 0 || !IsPlaying() || number < 1 || number > 9) return;
  Cell& record = _mapDatas[_currentCell];
  if (!_isNoting) {
    // A given or a hinted digit stays as it is.
    if (!record.IsWritable()) return;
    WriteNumber(_currentCell, number, NumberType::Selected, true, false);
    if (magic_) {
      MarkAided();
      ctx_.log.Info("Used tool " + Corvane::FormatArgText(_useTool));
    }
    return;
  }
  ToggleNote(number);
}

void Game::ChooseNote(int number) {
  if (_currentCell < 0 || !IsPlaying() || magic_ || number < 1 || number > 9) return;
  ToggleNote(number);
}

// Needs a selected cell, which both callers check. Digits are kept in the order they were pressed,
// and note changes are not added to the undo list.
void Game::ToggleNote(int number) {
  Cell& record = _mapDatas[_currentCell];
  ctx_.log.Info("Cell " + std::to_string(_currentCell) + " false " + std::to_string(number));
  auto it = std::find(record.c.begin(), record.c.end(), number);
  if (it != record.c.end()) {
    record.c.erase(it);
  } else {
    record.c.push_back(number);
  }
  Raise(GameEvent::NotesChanged, -1, 0, {_currentCell});
  SaveRecords();
}

void Game::Remove() {
  if (_currentCell < 0 || !IsPlaying() || !_mapDatas[_currentCell].IsWritable()) return;
  // The cell returns to the form of an empty cell in a new game: Entry with digit 0. Erasing an
  // empty cell changes nothing and records no move.
  WriteNumber(_currentCell, 0, NumberType::Entry, true, false);
}

void Game::Flag() {
  if (_currentCell < 0 || !IsPlaying() || !_mapDatas[_currentCell].IsWritable()) return;
  Cell& record = _mapDatas[_currentCell];
  record.f = record.f ? 0 : 1;
  SaveRecords();
  Raise(GameEvent::CellFlagged, _currentCell);
}

void Game::Note() {
  if (solved_) return;
  _isNoting = !_isNoting;
  Raise(GameEvent::NotingToggled);
}

void Game::Magic() {
  if (solved_) return;
  magic_ = !magic_;
  settings_.MAGIC_ENABLED(magic_);
  // Automatic candidates replace the hand-made notes, so notes mode ends with the switch.
  if (_isNoting) {
    _isNoting = false;
    Raise(GameEvent::NotingToggled);
  }
  // Switching on after more than five recorded moves marks the game as aided: five moves do not,
  // six do.
  if (magic_ && _userActions.size() > 5 && MarkAided()) ctx_.log.Info("Use tool " + Corvane::FormatArgText(_useTool));
  Raise(GameEvent::MagicToggled);
  // NotesOf changes its source for the whole board, so every cell is reported. The hand-made lists
  // stay in the records and show again when the mode is switched off.
  std::vector<int> all(kCells);
  for (int cell = 0; cell < kCells; ++cell) all[cell] = cell;
  Raise(GameEvent::NotesChanged, -1, 0, std::move(all));
}

void Game::Hint() {
  if (!IsPlaying()) return;
  // An empty cell counts as wrong too, since its 0 differs from the solution digit.
  auto wrong = [this](int cell) { return _mapDatas[cell].IsWritable() && _mapDatas[cell].v != _mapDatas[cell].t; };
  int target = _currentCell;
  // The selected cell gets the hint if it needs one; otherwise a random wrong cell does.
  if (target < 0 || !wrong(target)) {
    std::vector<int> choices;
    for (int cell = 0; cell < kCells; ++cell) {
      if (wrong(cell)) choices.push_back(cell);
    }
    if (choices.empty()) return;
    target = choices[ctx_.random.Range(0, static_cast<int>(choices.size()))];
  }
  SelectCell(target);
  int digit = _mapDatas[target].t;
  // A peer wrongly holding the solution digit makes this a conflict: no hint is given and the game
  // is not marked as aided.
  if (!WriteNumber(target, digit, NumberType::Hinted, false, false)) return;
  Raise(GameEvent::HintGiven, target, digit);
  MarkAided();
}

void Game::Undo() {
  if (!IsPlaying()) return;
  Action undone;
  do {
    if (_userActions.empty()) return;
    undone = _userActions.back();
    _userActions.pop_back();
    SaveActions();
  } while (_mapDatas[undone.i].nt == NumberType::Hinted);
  // Finds what the cell held before the undone move. With moves {10,4}, {22,7}, {10,6}, undoing
  // removes {10,6} and writes 4 back into cell 10; with no earlier move the cell is emptied.
  auto earlier = std::find_if(_userActions.rbegin(), _userActions.rend(),
                              [&undone](const Action& action) { return action.i == undone.i; });
  SelectCell(undone.i);
  if (earlier != _userActions.rend()) {
    // The earlier move is the player's own, also when it was an erasure.
    if (WriteNumber(undone.i, earlier->v, NumberType::Selected, false, true)) {
      Raise(GameEvent::MoveUndone, undone.i, earlier->v);
    }
  } else {
    WriteNumber(undone.i, 0, NumberType::Entry, false, true);
  }
}

void Game::CheckCompletion(int cell) {
  int row = RowOf(cell), column = ColumnOf(cell), box = BoxOf(cell);
  bool anyComplete = false;
  for (int group = 0; group < 3; ++group) {
    std::vector<int> cells;
    for (int i = 0; i < kSize; ++i) {
      cells.push_back(group == 0 ? CellOfColumn(column, i) : group == 1 ? CellOfRow(row, i) : CellOfBox(box, i));
    }
    // Full means filled, not correct: a group is reported even if its digits differ from the
    // solution.
    bool full = std::all_of(cells.begin(), cells.end(), [this](int c) { return _mapDatas[c].v != 0; });
    if (!full) continue;
    anyComplete = true;
    Raise(GameEvent::GroupCompleted, -1, 0, std::move(cells));
  }
  // A solved board has all three groups full, so skipping the whole-board comparison here misses
  // nothing.
  if (!anyComplete) return;
  bool solved = std::all_of(_mapDatas.begin(), _mapDatas.end(), [](const Cell& c) { return c.v == c.t; });
  if (!solved) return;
  // Stops further moves and makes Update count towards the next puzzle.
  solved_ = true;
  sinceSolved_ = 0;
  int difficult = settings_.DIFFICULT();
  ctx_.Get<SudokuReports>().SaveReport(difficult >= 0 && difficult < 4 ? difficult : 0, !_useTool);
  // Stores the final time. The solved board stays in the save, where RestoreSaved recognises it
  // and moves on without reporting it again.
  Quit();
  Raise(GameEvent::BoardSolved);
}

std::vector<int> Game::NotesOf(int cell) const {
  const Cell& record = _mapDatas[cell];
  if (record.v != 0) return {};
  if (!magic_) return record.c;
  std::vector<int> notes;
  for (int digit = 1; digit <= 9; ++digit) {
    if (IsCandidate(cell, digit)) notes.push_back(digit);
  }
  return notes;
}

std::array<bool, 9> Game::NumberButtons() const {
  std::array<bool, 9> enabled;
  enabled.fill(true);
  if (_currentCell < 0 || !magic_) return enabled;
  bool writable = _mapDatas[_currentCell].IsWritable();
  // The cell's own digit is no candidate, as TakeOut removed it: a cell holding 5 has button index
  // 4 disabled.
  for (int digit = 1; digit <= 9; ++digit) enabled[digit - 1] = writable && IsCandidate(_currentCell, digit);
  return enabled;
}

// Follows the records and the undo list only; pause and the conflict lock do not change the
// buttons.
TaskButtons Game::TaskButtonStates() const {
  TaskButtons buttons;
  buttons.undo = !_userActions.empty();
  bool writable = _currentCell >= 0 && _mapDatas[_currentCell].IsWritable();
  buttons.erase = writable && _mapDatas[_currentCell].v != 0;
  buttons.flag = writable;
  buttons.notes = !magic_;
  return buttons;
}

}  // namespace Sudoku
