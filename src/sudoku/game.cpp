// The game's lifecycle: start, new, replayed and restored boards, the saved game, the
// clock, pause and the wait after a solve.
#include "sudoku/game.h"

#include "engine/context.h"
#include "state/settings.h"
#include "state/time_utils.h"
#include "sudoku/puzzle_choice.h"

namespace Sudoku {

namespace {
constexpr uint16_t kAllDigits = 0x1FF;
}

const std::array<const char*, 4> Game::difficults = {"Easy", "Medium", "Hard", "Expert"};

Game::Game(engine::Context& ctx) : ctx_(ctx), settings_(ctx.Get<Corvane::Settings>()), _board(ctx.random) {}

void Game::Raise(GameEvent kind, int cell, int digit, std::vector<int> cells) {
  if (onEvent) onEvent(Event{kind, cell, digit, std::move(cells)});
}

void Game::Start() {
  magic_ = settings_.MAGIC_ENABLED();
  if (!settings_.MAP_DATA().empty() && RestoreSaved()) return;
  ChooseNewPuzzle();
}

// Restores the saved game only when every key reads back sound; otherwise the saved
// game is dropped (with the reason and the text in the log) and false is returned.
bool Game::RestoreSaved() {
  std::string mapText = settings_.MAP_DATA();
  std::string actionText = settings_.USER_ACTIONS();
  std::string why;
  auto records = ReadRecords(mapText, &why);
  std::optional<Actions> actions;
  if (records) {
    actions = ReadActions(actionText, *records, &why);
    if (!actions) mapText = actionText;
  }
  int time = settings_.TIME_PLAYED();
  if (records && actions && time < 0) {
    why = "negative time played";
    mapText = std::to_string(time);
  }
  if (!records || !actions || time < 0) {
    ctx_.log.Warning("Dropping the saved Sudoku game (" + why + "): " + mapText);
    settings_.MAP_DATA("");
    settings_.USER_ACTIONS("");
    return false;
  }
  bool solvedAlready = true;
  for (const Cell& cell : *records) solvedAlready = solvedAlready && cell.v == cell.t;
  if (solvedAlready) {
    // Killed in the wait after a solve: its report is already recorded, go on.
    ctx_.log.Info("The saved Sudoku board is solved; starting the next one");
    return false;
  }
  _mapDatas = std::move(*records);
  _userActions = std::move(*actions);
  ShowGame(GameType::Restore);
  return true;
}

void Game::ChooseNewPuzzle() {
  ChosenPuzzle chosen = ChoosePuzzle(settings_, _board, solver, ctx_.random, ctx_.log, _currentCheck);
  puzzle = chosen.puzzle;
  solution = chosen.solution;
  ShowGame(GameType::New);
}

// The keys of a new or replayed game, ordered so that a kill between any two writes
// leaves either the old game whole or no saved game: the board goes first (emptied),
// then the keys that belong to it, then the new board.
void Game::StartNewSave() {
  settings_.MAP_DATA("");
  settings_.USER_ACTIONS(ActionsJson({}));
  settings_.TIME_PLAYED(0);
  settings_.USED_TOOL(0);
}

void Game::ShowGame(GameType type) {
  _rowCandidates.fill(kAllDigits);
  _columnCandidates.fill(kAllDigits);
  _boxCandidates.fill(kAllDigits);
  _currentCell = -1;
  _relatedCells.clear();
  _sameNumberCells.clear();
  states_.fill(CellState::None);
  paused_ = false;
  solved_ = false;
  shown_ = true;
  conflictLock_ = 0;
  sinceSolved_ = 0;
  _userTouched = false;
  shownType_ = type;

  if (type == GameType::Restore) {
    _timePlayed = settings_.TIME_PLAYED();
  } else {
    _userActions.clear();
    StartNewSave();
    _timePlayed = 0;
  }
  _timeSaved = _timePlayed;
  _useTool = settings_.USED_TOOL() == 1;
  ctx_.log.Info(std::string("display map ") + GameTypeName(type));

  for (int cell = 0; cell < kCells; ++cell) {
    Cell& record = _mapDatas[cell];
    int digit = 0;
    if (type == GameType::Restore) {
      digit = record.v;
    } else if (type == GameType::Replay) {
      digit = record.nt == NumberType::Entry ? record.v : 0;
      record.c.clear();
      record.SetParams(digit, NumberType::Entry, record.f);
    } else {
      record = Cell{};
      digit = puzzle[RowOf(cell)][ColumnOf(cell)];
      record.SetParams(digit, NumberType::Entry, 0, nullptr, solution[RowOf(cell)][ColumnOf(cell)]);
    }
    if (digit != 0) TakeOut(cell, digit);
  }
  if (type != GameType::Restore) SaveRecords();
  Raise(GameEvent::GameShown);
}

void Game::Replay(int difficult) {
  if (difficult < 0) {
    ShowGame(GameType::Replay);
    return;
  }
  if (difficult != NextPuzzleAtStoredDifficulty) settings_.DIFFICULT(difficult);
  ChooseNewPuzzle();
}

void Game::NextCheckLevel() {
  ++_currentCheck;
  ChooseNewPuzzle();
}

void Game::SaveRecords() { settings_.MAP_DATA(RecordsJson(_mapDatas)); }

void Game::SaveActions() { settings_.USER_ACTIONS(ActionsJson(_userActions)); }

bool Game::MarkAided() {
  if (_useTool) return false;
  _useTool = true;
  settings_.USED_TOOL(1);
  return true;
}

bool Game::IsPlaying() const { return shown_ && !paused_ && !solved_ && conflictLock_ <= 0; }

void Game::Update(double dt, bool popupShowed) {
  if (dt <= 0) return;
  if (conflictLock_ > 0) conflictLock_ -= dt;
  if (solved_) {
    // The solved card's time stands still while a popup covers it.
    if (!popupShowed) sinceSolved_ += dt;
    if (sinceSolved_ >= NextPuzzleSeconds) {
      Replay(NextPuzzleAtStoredDifficulty);
      Raise(GameEvent::NextPuzzleStarted);
    }
    return;
  }
  if (!IsPlaying() || popupShowed || !_userTouched) return;
  _timePlayed += dt;
  if (_timePlayed - _timeSaved > TimeSaveSeconds) {
    settings_.TIME_PLAYED(static_cast<int>(_timePlayed));
    _timeSaved = _timePlayed;
  }
}

void Game::Quit() {
  int seconds = static_cast<int>(_timePlayed);
  settings_.TIME_PLAYED(seconds);
  ctx_.log.Info("Save time " + std::to_string(seconds));
}

void Game::Pause(bool pause) {
  if (paused_ == pause) return;
  paused_ = pause;
  Raise(GameEvent::PauseChanged);
}

void Game::Continue() { Pause(false); }

std::string Game::TimeText() const { return Corvane::TimeUtils::ToTime(static_cast<int>(_timePlayed)); }

std::string Game::difficultString() const {
  int stored = settings_.DIFFICULT();
  return difficults[stored >= 0 && stored < 4 ? stored : 0];
}

}  // namespace Sudoku
