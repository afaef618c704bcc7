// The rules of one Sudoku game under way, with no scene: selection and its related
// cells, writing and erasing with the candidate lists, conflicts, notes, automatic
// candidates, hints, undo, flags, completion of rows, columns and boxes, the solved
// board and the next puzzle, pause, the clock and the saved game.
//
// The caller (the board view and its behaviour) feeds it touches, button presses and
// frame time, reads its state to draw, and listens to its events, which are named in
// the past tense and say what happened (a view plays the matching sound and
// animation). Time is pushed in through Update, so tests drive it by hand.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "sudoku/board.h"
#include "sudoku/records.h"
#include "sudoku/solver.h"

namespace engine {
class Context;
}
namespace Corvane {
class Settings;
}

namespace Sudoku {

enum class GameEvent {
  GameShown,          // a new, replayed or restored board is in place
  CellSelected,       // cell
  CellWritten,        // cell, digit (0: emptied)
  ConflictFound,      // cell, digit refused; cells: the peers already holding it
  NotesChanged,       // cells whose notes may look different
  CellFlagged,        // cell
  NotingToggled,
  MagicToggled,
  HintGiven,          // cell, digit
  MoveUndone,         // cell, digit brought back (the erase cue)
  GroupCompleted,     // cells: a complete row, column or box in group order
  BoardSolved,        // input stops; the next puzzle follows after NextPuzzleSeconds
  NextPuzzleStarted,  // the new puzzle after a solve: the rate prompt's chance
  PauseChanged,
};

struct Event {
  GameEvent kind;
  int cell = -1;
  int digit = 0;
  std::vector<int> cells;
};

struct TaskButtons {
  bool undo = false;
  bool erase = false;
  bool flag = false;
  bool notes = false;
};

class Game {
 public:
  static constexpr double ConflictLockSeconds = 2.6;
  static constexpr double NextPuzzleSeconds = 7.0;  // from the solve to the next puzzle
  static constexpr double TimeSaveSeconds = 10.0;
  static constexpr int NextPuzzleAtStoredDifficulty = 55;  // the Replay value
  static const std::array<const char*, 4> difficults;

  explicit Game(engine::Context& ctx);

  std::function<void(const Event&)> onEvent;

  // First frame: the saved game when there is a sound one, else a new puzzle.
  void Start();
  // One frame: the conflict lock, the wait after a solve and the clock (which runs
  // once the player touched the board, while input is taken and no popup is open).
  void Update(double dt, bool popupShowed = false);
  // The app is quitting: store the time played.
  void Quit();

  // Controls.
  void SelectCell(int cell);
  void ChooseNumber(int number);
  // Toggles a note digit in the selected cell whether or not notes mode is on (the
  // Shift+digit key); nothing while automatic candidates fill the notes.
  void ChooseNote(int number);
  void Remove();
  void Flag();
  void Note();
  void Magic();
  void Hint();
  void Undo();
  void Pause(bool pause);
  void Continue();
  void Replay(int difficult);
  void NextCheckLevel();

  // State for the view.
  const Records& MapDatas() const { return _mapDatas; }
  const Actions& UserActions() const { return _userActions; }
  CellState StateOf(int cell) const { return states_[cell]; }
  int CurrentCell() const { return _currentCell; }
  const std::vector<int>& RelatedCells() const { return _relatedCells; }
  // The notes a cell shows: none when it holds a digit; with automatic candidates on,
  // the digits its row, column and box still miss; else its note list.
  std::vector<int> NotesOf(int cell) const;
  // Button k - 1 writes digit k.
  std::array<bool, 9> NumberButtons() const;
  TaskButtons TaskButtonStates() const;
  bool IsNoting() const { return _isNoting; }
  bool IsPlaying() const;
  bool IsPaused() const { return paused_; }
  bool IsSolved() const { return solved_; }
  bool UseTool() const { return _useTool; }
  bool MagicEnabled() const { return magic_; }
  double TimePlayed() const { return _timePlayed; }
  std::string TimeText() const;
  std::string difficultString() const;
  GameType LastShown() const { return shownType_; }

 private:
  void ChooseNewPuzzle();
  void ShowGame(GameType type);
  void StartNewSave();
  bool RestoreSaved();
  void SaveRecords();
  void SaveActions();
  // Marks the game as aided (USED_TOOL 1) unless it already is; true when it was not.
  bool MarkAided();

  void ToggleNote(int number);
  bool SameNumberCheck(int number);
  bool WriteNumber(int cell, int number, NumberType type, bool addAction, bool undoAction);
  void RecordAction(Action action, bool add);
  void CheckCompletion(int cell);
  void ReleaseMarks();
  bool IsRelated(int cell) const;
  bool IsCandidate(int cell, int digit) const;
  void PutBack(int cell, int digit);
  void TakeOut(int cell, int digit);
  void Raise(GameEvent kind, int cell = -1, int digit = 0, std::vector<int> cells = {});

  engine::Context& ctx_;
  Corvane::Settings& settings_;
  Board _board;
  Solver solver;
  Grid puzzle{};
  Grid solution{};

  Records _mapDatas = Records(kCells);
  Actions _userActions;
  std::array<CellState, kCells> states_{};
  int _currentCell = -1;
  std::vector<int> _relatedCells;
  std::vector<int> _sameNumberCells;
  // Digits not yet placed in each row, column and box, one bit per digit.
  std::array<uint16_t, kSize> _rowCandidates{}, _columnCandidates{}, _boxCandidates{};

  bool _isNoting = false;
  bool _userTouched = false;
  bool _useTool = false;
  bool magic_ = false;
  bool paused_ = false;
  bool solved_ = false;
  bool shown_ = false;
  double conflictLock_ = 0;
  double sinceSolved_ = 0;
  double _timePlayed = 0;
  double _timeSaved = 0;
  int _currentCheck = 0;
  GameType shownType_ = GameType::New;
};

}  // namespace Sudoku
