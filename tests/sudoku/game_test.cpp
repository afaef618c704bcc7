// Play rules on the first Easy board. Its row 0 reads 9 . . 8 3 . 1 5 7 with the
// solution 9 4 6 8 3 2 1 5 7: cell 1 may take 2, 4 or 6 (truth 4), cell 5 only 2.
#include "sudoku/game.h"

#include <gtest/gtest.h>

#include "game_fixture.h"
#include "sudoku/sudoku_reports.h"

namespace {

using Sudoku::CellState;
using Sudoku::GameEvent;
using Sudoku::NumberType;
using sudoku_test::GameTest;
using sudoku_test::kPuzzle;

TEST_F(GameTest, SelectionMarksRelatedCellsInTheirOrderAndSameDigits) {
  StartOn(kPuzzle);
  game->SelectCell(0);
  const std::vector<int> related = {0, 9, 1, 18, 2, 27, 3, 36, 4, 10, 45, 5, 11, 54, 6, 63, 7, 19, 72, 8, 20};
  EXPECT_EQ(game->RelatedCells(), related);
  EXPECT_EQ(game->StateOf(0), CellState::Selected);
  EXPECT_EQ(game->StateOf(20), CellState::Related);
  for (int cell = 1; cell < Sudoku::kCells; ++cell) {
    bool peer = std::find(related.begin(), related.end(), cell) != related.end();
    if (peer) continue;
    EXPECT_EQ(game->StateOf(cell), Shown(cell) == 9 ? CellState::Same : CellState::None) << cell;
  }
  // A new selection releases the old marks.
  game->SelectCell(80);
  EXPECT_EQ(game->StateOf(0), CellState::None);
  EXPECT_EQ(game->StateOf(80), CellState::Selected);
}

TEST_F(GameTest, ConflictRefusesTheDigitAndLocksInputFor2_6Seconds) {
  StartOn(kPuzzle);
  std::string savedBoard = settings().MAP_DATA();
  std::string savedMoves = settings().USER_ACTIONS();
  Write(1, 9);
  ASSERT_EQ(Count(GameEvent::ConflictFound), 1);
  EXPECT_EQ(events.back().cells, std::vector<int>{0});
  EXPECT_EQ(game->StateOf(0), CellState::Conflict);
  EXPECT_EQ(Shown(1), 0);
  EXPECT_EQ(settings().MAP_DATA(), savedBoard);
  EXPECT_EQ(settings().USER_ACTIONS(), savedMoves);
  EXPECT_FALSE(game->IsPlaying());
  game->Update(2.5);
  game->ChooseNumber(4);
  EXPECT_EQ(Shown(1), 0);
  game->Update(0.2);
  game->ChooseNumber(4);
  EXPECT_EQ(Shown(1), 4);
}

TEST_F(GameTest, ConflictLockEndingWhilePausedKeepsInputOff) {
  StartOn(kPuzzle);
  Write(1, 9);
  game->Pause(true);
  game->Update(3.0);
  EXPECT_FALSE(game->IsPlaying());
  game->ChooseNumber(4);
  EXPECT_EQ(Shown(1), 0);
  game->Continue();
  EXPECT_TRUE(game->IsPlaying());
}

TEST_F(GameTest, MovesAreRecordedOncePerChange) {
  struct Case {
    std::vector<int> digits;
    size_t moves;
  };
  const Case cases[] = {
      {{6, 6}, 1},     // the same digit twice changes nothing
      {{2, 6, 2}, 3},  // back to an earlier digit is a move of its own
  };
  for (const Case& test : cases) {
    StartOn(kPuzzle);
    for (int digit : test.digits) Write(1, digit);
    EXPECT_EQ(game->UserActions().size(), test.moves);
    EXPECT_EQ(Shown(1), test.digits.back());
    auto stored = Sudoku::ReadActions(settings().USER_ACTIONS(), game->MapDatas(), nullptr);
    ASSERT_TRUE(stored);
    EXPECT_EQ(*stored, game->UserActions());
  }
}

TEST_F(GameTest, GivensAndHintedDigitsCannotBeOverwritten) {
  StartOn(kPuzzle);
  Write(0, 4);  // 4 is not in row 0, column 0 or box 0: only the rule keeps the given
  EXPECT_EQ(Shown(0), 9);
  EXPECT_TRUE(game->UserActions().empty());
  game->Remove();
  EXPECT_EQ(Shown(0), 9);
  // A hinted digit stays too.
  Write(1, 6);
  game->Hint();
  ASSERT_EQ(game->MapDatas()[1].nt, NumberType::Hinted);
  game->ChooseNumber(2);
  game->Remove();
  EXPECT_EQ(Shown(1), 4);
}

TEST_F(GameTest, UndoBringsBackTheEarlierDigitThenEmptiesTheCell) {
  StartOn(kPuzzle);
  Write(1, 6);
  Write(1, 4);
  game->Undo();
  EXPECT_EQ(Shown(1), 6);
  EXPECT_EQ(game->MapDatas()[1].nt, NumberType::Selected);
  EXPECT_EQ(Count(GameEvent::MoveUndone), 1);
  game->Undo();
  EXPECT_EQ(Shown(1), 0);
  EXPECT_EQ(game->MapDatas()[1].nt, NumberType::Entry);
  EXPECT_TRUE(game->UserActions().empty());
  game->Undo();  // nothing left: nothing happens
  EXPECT_EQ(Shown(1), 0);
}

// Undo back to an earlier move on the cell writes it as the player's own, also an
// erasure; only with no earlier move does the cell go back to an empty given.
TEST_F(GameTest, UndoBackToAnEarlierMoveWritesItAsThePlayers) {
  StartOn(kPuzzle);
  Write(1, 6);
  game->Remove();
  Write(1, 4);
  struct Step {
    int shown;
    NumberType type;
  };
  for (const Step& step : {Step{0, NumberType::Selected}, Step{6, NumberType::Selected}, Step{0, NumberType::Entry}}) {
    game->Undo();
    EXPECT_EQ(Shown(1), step.shown);
    EXPECT_EQ(game->MapDatas()[1].nt, step.type) << step.shown;
    auto stored = Sudoku::ReadRecords(settings().MAP_DATA(), nullptr);
    ASSERT_TRUE(stored);
    EXPECT_EQ((*stored)[1].nt, step.type);
  }
  EXPECT_TRUE(game->UserActions().empty());
}

// With automatic candidates on, every digit written says that an aid is in use; with
// them off none does.
TEST_F(GameTest, EveryWriteWithAutomaticCandidatesOnLogsTheAid) {
  std::vector<std::string> aidLines;
  ctx.log.Subscribe([&aidLines](engine::LogKind, const std::string& text) {
    if (text.rfind("Used tool ", 0) == 0) aidLines.push_back(text);
  });
  StartOn(kPuzzle);
  Write(1, 6);
  EXPECT_TRUE(aidLines.empty());
  game->Magic();
  Write(1, 4);
  Write(5, 2);
  EXPECT_EQ(aidLines, (std::vector<std::string>{"Used tool True", "Used tool True"}));
  EXPECT_EQ(settings().USED_TOOL(), 1);
}

TEST_F(GameTest, HintIsNotAMove) {
  StartOn(kPuzzle);
  Write(5, 2);  // the move before
  Write(1, 6);  // a wrong digit on cell A
  game->Hint();  // A is selected, writable and wrong: A gets its true digit
  EXPECT_EQ(Shown(1), 4);
  EXPECT_EQ(game->MapDatas()[1].nt, NumberType::Hinted);
  EXPECT_EQ(game->UserActions().size(), 2u);
  EXPECT_EQ(Count(GameEvent::HintGiven), 1);
  game->Undo();
  EXPECT_EQ(Shown(1), 4);  // A keeps the hint; its move is dropped
  EXPECT_EQ(Shown(5), 0);  // and the move before it is undone
  EXPECT_TRUE(game->UserActions().empty());
  EXPECT_EQ(settings().USED_TOOL(), 1);
}

// Hints go to a writable cell with a wrong digit: never to a given or a right digit.
TEST_F(GameTest, HintNeverRewritesAGivenOrARightDigit) {
  for (int selected : {0, 5}) {
    StartOn(kPuzzle);
    Write(5, 2);  // right
    game->SelectCell(selected);
    game->Hint();
    ASSERT_EQ(Count(GameEvent::HintGiven), 1);
    int hinted = events.back().cell;
    EXPECT_NE(hinted, 0);
    EXPECT_NE(hinted, 5);
    EXPECT_EQ(kPuzzle[hinted], '0');
    EXPECT_EQ(game->MapDatas()[0].nt, NumberType::Entry);
    EXPECT_EQ(game->MapDatas()[5].nt, NumberType::Selected);
    game->Replay(-1);
    for (int cell = 0; cell < Sudoku::kCells; ++cell) EXPECT_EQ(Shown(cell), kPuzzle[cell] - '0') << cell;
    events.clear();
  }
}

TEST_F(GameTest, AutomaticCandidatesOfACellWithOneDigitLeftInItsRow) {
  // Row 0 holds everything but the 4 of cell 1.
  std::string puzzle = kPuzzle;
  for (int cell = 0; cell < 9; ++cell) puzzle[cell] = sudoku_test::kSolution[cell];
  puzzle[1] = '0';
  StartOn(puzzle);
  game->Magic();
  game->SelectCell(1);
  EXPECT_EQ(game->NotesOf(1), std::vector<int>{4});
  auto buttons = game->NumberButtons();
  for (int digit = 1; digit <= 9; ++digit) EXPECT_EQ(buttons[digit - 1], digit == 4) << digit;
  // A given with automatic candidates on: every button off, and no notes.
  game->SelectCell(0);
  for (bool enabled : game->NumberButtons()) EXPECT_FALSE(enabled);
  EXPECT_TRUE(game->NotesOf(0).empty());
}

TEST_F(GameTest, NotesToggleInTheRecordAndAreSaved) {
  StartOn(kPuzzle);
  game->SelectCell(1);
  game->Note();
  game->ChooseNumber(6);
  game->ChooseNumber(2);
  game->ChooseNumber(6);
  EXPECT_EQ(Shown(1), 0);
  EXPECT_EQ(game->NotesOf(1), std::vector<int>{2});
  auto stored = Sudoku::ReadRecords(settings().MAP_DATA(), nullptr);
  ASSERT_TRUE(stored);
  EXPECT_EQ((*stored)[1].c, std::vector<int>{2});
  // Automatic candidates leave notes mode and show the candidates instead.
  game->Magic();
  EXPECT_FALSE(game->IsNoting());
  EXPECT_EQ(game->NotesOf(1), (std::vector<int>{2, 4, 6}));
}

// Switching automatic candidates on marks the game as aided only past 5 moves.
TEST_F(GameTest, AutomaticCandidatesCountAsAnAidAfterSixMoves) {
  const int openCells[] = {1, 2, 5, 10, 13, 17};
  for (int moves : {5, 6}) {
    StartOn(kPuzzle);
    for (int k = 0; k < moves; ++k) Write(openCells[k], sudoku_test::kSolution[openCells[k]] - '0');
    ASSERT_EQ(game->UserActions().size(), static_cast<size_t>(moves));
    game->Magic();
    EXPECT_EQ(settings().USED_TOOL(), moves == 6 ? 1 : 0) << moves;
    EXPECT_EQ(game->UseTool(), moves == 6) << moves;
    game->Magic();  // off again for the next case
  }
}

TEST_F(GameTest, TaskButtonsFollowTheSelection) {
  StartOn(kPuzzle);
  EXPECT_FALSE(game->TaskButtonStates().undo);
  game->SelectCell(0);
  EXPECT_FALSE(game->TaskButtonStates().flag);
  Write(1, 6);
  auto buttons = game->TaskButtonStates();
  EXPECT_TRUE(buttons.undo && buttons.erase && buttons.flag && buttons.notes);
  game->Flag();
  EXPECT_EQ(game->MapDatas()[1].f, 1);
}

TEST_F(GameTest, TheReportOfTheFirstMoveAlreadyEnablesUndo) {
  StartOn(kPuzzle);
  // The controls are redrawn when a move is reported; undo must be enabled by then.
  std::vector<bool> undoAtReport;
  game->onEvent = [&](const Sudoku::Event& event) {
    if (event.kind == GameEvent::CellWritten) undoAtReport.push_back(game->TaskButtonStates().undo);
  };
  Write(1, 6);
  game->Undo();  // the report of the undo sees no move left
  EXPECT_EQ(undoAtReport, (std::vector<bool>{true, false}));
}

TEST_F(GameTest, CompletingARowFlashesItInOrder) {
  std::string puzzle = kPuzzle;
  for (int cell = 0; cell < 9; ++cell) puzzle[cell] = sudoku_test::kSolution[cell];
  puzzle[1] = '0';
  StartOn(puzzle);
  Write(1, 4);
  ASSERT_EQ(Count(GameEvent::GroupCompleted), 1);
  const auto& completed = events.back();
  EXPECT_EQ(completed.cells, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_FALSE(game->IsSolved());
}

TEST_F(GameTest, SolvedBoardStopsInputAndStartsTheNextPuzzleOnce) {
  StartOn(sudoku_test::AllBut({1, 2}));
  Write(1, 4);
  Write(2, 6);
  ASSERT_EQ(Count(GameEvent::BoardSolved), 1);
  EXPECT_FALSE(game->IsPlaying());
  auto board = game->MapDatas();
  game->Hint();
  game->Undo();
  game->Remove();
  Write(2, 1);
  EXPECT_EQ(game->MapDatas(), board);
  EXPECT_EQ(Count(GameEvent::BoardSolved), 1);
  game->Update(6.9);
  EXPECT_EQ(Count(GameEvent::NextPuzzleStarted), 0);
  game->Update(0.2);
  EXPECT_EQ(Count(GameEvent::NextPuzzleStarted), 1);
  EXPECT_EQ(game->LastShown(), Sudoku::GameType::New);
  EXPECT_TRUE(game->IsPlaying());
  game->Update(10);
  EXPECT_EQ(Count(GameEvent::NextPuzzleStarted), 1);
}

// A popup over the solved card holds its time: the 7 s run only while nothing covers it.
TEST_F(GameTest, SolvedCardWaitsWhileAPopupCoversIt) {
  StartOn(sudoku_test::AllBut({1, 2}));
  Write(1, 4);
  Write(2, 6);
  ASSERT_EQ(Count(GameEvent::BoardSolved), 1);
  game->Update(1.0);
  game->Update(20, /*popupShowed=*/true);
  EXPECT_EQ(Count(GameEvent::NextPuzzleStarted), 0);
  game->Update(5.9);
  EXPECT_EQ(Count(GameEvent::NextPuzzleStarted), 0);
  game->Update(0.2);
  EXPECT_EQ(Count(GameEvent::NextPuzzleStarted), 1);
}

// One report per solved board, under the Sudoku's own keys; the badge means no aid.
TEST_F(GameTest, SolvedBoardIsReportedWithTheBadgeWhenNoAidWasUsed) {
  struct Case {
    bool hint;
    int badges;
  };
  for (const Case test : {Case{false, 1}, Case{true, 0}}) {
    engine::Context fresh;
    fresh.log.toStderr = false;
    sudoku_test::SaveGame(fresh, sudoku_test::AllBut({1, 2}));
    fresh.Get<Corvane::Settings>().DIFFICULT(2);
    Sudoku::Game solving(fresh);
    solving.Start();
    solving.SelectCell(1);
    if (test.hint) {
      solving.Hint();
    } else {
      solving.ChooseNumber(4);
    }
    solving.SelectCell(2);
    solving.ChooseNumber(6);
    ASSERT_TRUE(solving.IsSolved());
    auto report = fresh.Get<Sudoku::SudokuReports>().Report(2);
    EXPECT_EQ(report.p, 1);
    EXPECT_EQ(report.r, 1);
    EXPECT_EQ(report.b, test.badges);
    EXPECT_FALSE(fresh.prefs->HasKey("REPORT_KEY_2"));
  }
}

TEST_F(GameTest, ClockRunsOnceTouchedAndShowsMinutesAndSeconds) {
  StartOn(kPuzzle);
  game->Update(5);
  EXPECT_EQ(game->TimePlayed(), 0);
  game->SelectCell(1);
  for (int frame = 0; frame < 65; ++frame) game->Update(1.0);
  EXPECT_EQ(game->TimeText(), "01:05");
  game->Update(1.0, /*popupShowed=*/true);
  EXPECT_EQ(game->TimeText(), "01:05");
  game->Pause(true);
  game->Update(1.0);
  EXPECT_EQ(game->TimeText(), "01:05");
}

TEST_F(GameTest, ReplayWithANegativeValueKeepsOnlyTheGivens) {
  StartOn(kPuzzle);
  Write(5, 2);
  game->SelectCell(2);
  game->Note();
  game->ChooseNumber(6);
  game->Note();
  game->SelectCell(1);
  game->Hint();
  game->Update(30);
  game->Replay(-1);
  EXPECT_EQ(game->LastShown(), Sudoku::GameType::Replay);
  for (int cell = 0; cell < Sudoku::kCells; ++cell) {
    EXPECT_EQ(Shown(cell), kPuzzle[cell] - '0') << cell;
    EXPECT_EQ(game->MapDatas()[cell].t, sudoku_test::kSolution[cell] - '0') << cell;
    EXPECT_TRUE(game->MapDatas()[cell].c.empty()) << cell;
  }
  EXPECT_TRUE(game->UserActions().empty());
  EXPECT_EQ(settings().USED_TOOL(), 0);
  EXPECT_EQ(settings().TIME_PLAYED(), 0);
  EXPECT_EQ(game->TimePlayed(), 0);
}

}  // namespace
