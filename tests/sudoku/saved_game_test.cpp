// The saved game: a restart finds the game where it was left, a bad saved game is
// dropped for a new one, and a kill at any write never leaves half a game.
#include <unistd.h>

#include <filesystem>
#include <gtest/gtest.h>

#include "game_fixture.h"
#include "platform/desktop/sqlite_preferences.h"
#include "sudoku/sudoku_reports.h"

namespace {

using Sudoku::GameType;
using sudoku_test::GameTest;
using sudoku_test::kPuzzle;

class ScratchFile {
 public:
  ScratchFile()
      : path_(std::filesystem::temp_directory_path() /
              ("sudoku_tests_" + std::to_string(getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".db")) {
    Remove();
  }
  ~ScratchFile() { Remove(); }
  const std::filesystem::path& Path() const { return path_; }

 private:
  void Remove() {
    std::error_code ec;
    for (const char* end : {"", "-wal", "-shm"}) std::filesystem::remove(path_.string() + end, ec);
  }
  std::filesystem::path path_;
};

// Plays a few moves of every kind on the first Easy board.
void PlaySomeMoves(Sudoku::Game& game) {
  game.SelectCell(5);
  game.ChooseNumber(2);
  game.SelectCell(1);
  game.ChooseNumber(6);
  game.Flag();
  game.SelectCell(2);
  game.Note();
  game.ChooseNumber(6);
  game.ChooseNumber(4);
  game.Note();
  game.SelectCell(10);
  game.Hint();
}

TEST(SudokuSavedGame, RestartRestoresDigitsTypesFlagsNotesMovesAndTime) {
  ScratchFile file;
  Sudoku::Records played;
  Sudoku::Actions moves;
  {
    engine::Context ctx;
    ctx.log.toStderr = false;
    ctx.prefs = platform_desktop::OpenSqlitePreferences(file.Path(), ctx.log);
    sudoku_test::SaveGame(ctx, kPuzzle);
    Sudoku::Game game(ctx);
    game.Start();
    PlaySomeMoves(game);
    for (int frame = 0; frame < 25; ++frame) game.Update(1.0);
    game.Quit();
    played = game.MapDatas();
    moves = game.UserActions();
    ASSERT_EQ(played[1].f, 1);
    ASSERT_EQ(played[2].c, (std::vector<int>{6, 4}));
    ASSERT_EQ(played[10].nt, Sudoku::NumberType::Hinted);
    ASSERT_EQ(moves.size(), 2u);
  }
  engine::Context ctx;
  ctx.log.toStderr = false;
  ctx.prefs = platform_desktop::OpenSqlitePreferences(file.Path(), ctx.log);
  Sudoku::Game game(ctx);
  game.Start();
  EXPECT_EQ(game.LastShown(), GameType::Restore);
  EXPECT_EQ(game.MapDatas(), played);
  EXPECT_EQ(game.UserActions(), moves);
  EXPECT_EQ(game.TimePlayed(), 25);
  EXPECT_TRUE(game.UseTool());
  // The undo list works on the restored board.
  game.Undo();
  EXPECT_EQ(game.MapDatas()[1].v, 0);
}

TEST_F(GameTest, KillLosesAtMostTenSecondsOfTime) {
  StartOn(kPuzzle);
  game->SelectCell(1);
  for (int frame = 0; frame < 50; ++frame) game->Update(0.5);
  StartGame();  // no Quit: the app was killed
  EXPECT_GE(game->TimePlayed(), 15);
  EXPECT_LE(game->TimePlayed(), 25);
}

TEST_F(GameTest, NoSavedGameStartsANewOne) {
  StartGame();
  EXPECT_EQ(game->LastShown(), GameType::New);
  auto stored = Sudoku::ReadRecords(settings().MAP_DATA(), nullptr);
  ASSERT_TRUE(stored);
  EXPECT_EQ(*stored, game->MapDatas());
  EXPECT_EQ(settings().USER_ACTIONS(), R"({"Items":[]})");
}

// Anything wrong in the saved keys drops the whole saved game, with a log line, and a
// sound new game takes its place.
TEST_F(GameTest, BadSavedGameIsDroppedForANewGame) {
  const std::string goodBoard = Sudoku::RecordsJson(sudoku_test::RecordsOf(kPuzzle));
  Sudoku::Records wrongDigit = sudoku_test::RecordsOf(kPuzzle);
  struct Case {
    const char* name;
    std::string board;
    std::string moves;
    int time;
  };
  std::string fewer = goodBoard;
  fewer.erase(fewer.find("},{") + 1, fewer.find("},{", fewer.find("},{") + 1) - fewer.find("},{"));
  const Case cases[] = {
      {"not JSON", "{\"Items\":", "", 0},
      {"fewer than 81 records", fewer, "", 0},
      {"digit 10", std::string(goodBoard).replace(goodBoard.find("\"v\":9"), 5, "\"v\":10"), "", 0},
      {"bad number type", std::string(goodBoard).replace(goodBoard.find("\"nt\":0"), 6, "\"nt\":5"), "", 0},
      {"move index 81", goodBoard, R"({"Items":[{"i":81,"v":4}]})", 0},
      {"moves not JSON", goodBoard, "[[[", 0},
      {"negative time", goodBoard, "", -20},
  };
  for (const Case& test : cases) {
    std::vector<std::string> warnings;
    int id = ctx.log.Subscribe([&warnings](engine::LogKind kind, const std::string& text) {
      if (kind == engine::LogKind::Warning) warnings.push_back(text);
    });
    settings().MAP_DATA(test.board);
    settings().USER_ACTIONS(test.moves);
    settings().TIME_PLAYED(test.time);
    StartGame();
    ctx.log.Unsubscribe(id);
    EXPECT_EQ(game->LastShown(), GameType::New) << test.name;
    ASSERT_EQ(warnings.size(), 1u) << test.name;
    EXPECT_NE(warnings[0].find("Dropping the saved Sudoku game"), std::string::npos) << test.name;
    EXPECT_TRUE(Sudoku::ReadRecords(settings().MAP_DATA(), nullptr)) << test.name;
    EXPECT_EQ(settings().USER_ACTIONS(), R"({"Items":[]})") << test.name;
    EXPECT_EQ(settings().TIME_PLAYED(), 0) << test.name;
  }
}

// Killed in the wait after a solve: the next start goes on to a new board and does
// not count the solved one twice.
TEST_F(GameTest, SavedSolvedBoardStartsTheNextPuzzle) {
  StartOn(sudoku_test::AllBut({1}));
  Write(1, 4);
  ASSERT_TRUE(game->IsSolved());
  StartGame();
  EXPECT_EQ(game->LastShown(), GameType::New);
  EXPECT_EQ(ctx.Get<Sudoku::SudokuReports>().Report(0).p, 1);
}

// Writes stop landing after the first `budget` writes, as when the app is killed.
class KilledStore : public engine::PreferenceStore {
 public:
  KilledStore(std::unique_ptr<engine::PreferenceStore> inner, int budget) : inner_(std::move(inner)), budget_(budget) {}
  std::unique_ptr<engine::PreferenceStore> Release() { return std::move(inner_); }

  bool HasKey(const std::string& key) override { return inner_->HasKey(key); }
  int GetInt(const std::string& key, int fallback) override { return inner_->GetInt(key, fallback); }
  float GetFloat(const std::string& key, float fallback) override { return inner_->GetFloat(key, fallback); }
  std::string GetString(const std::string& key, const std::string& fallback) override {
    return inner_->GetString(key, fallback);
  }
  void SetInt(const std::string& key, int value) override {
    if (Lands()) inner_->SetInt(key, value);
  }
  void SetFloat(const std::string& key, float value) override {
    if (Lands()) inner_->SetFloat(key, value);
  }
  void SetString(const std::string& key, const std::string& value) override {
    if (Lands()) inner_->SetString(key, value);
  }
  void DeleteKey(const std::string& key) override {
    if (Lands()) inner_->DeleteKey(key);
  }
  void DeleteAll() override {
    if (Lands()) inner_->DeleteAll();
  }
  void Save() override {}

 private:
  bool Lands() { return budget_-- > 0; }
  std::unique_ptr<engine::PreferenceStore> inner_;
  int budget_;
};

// A new game killed after any number of its writes restarts as the old game whole,
// as the new game whole, or as a fresh game: never the old board with its time and
// moves wiped, nor the new board with the old moves.
TEST(SudokuSavedGame, KillDuringANewGameNeverLeavesHalfAGame) {
  for (int budget = 0; budget < 12; ++budget) {
    engine::Context before;
    before.log.toStderr = false;
    sudoku_test::SaveGame(before, kPuzzle);
    Sudoku::Game old(before);
    old.Start();
    PlaySomeMoves(old);
    for (int frame = 0; frame < 15; ++frame) old.Update(1.0);
    old.Quit();
    const Sudoku::Records oldBoard = old.MapDatas();
    const Sudoku::Actions oldMoves = old.UserActions();

    before.prefs = std::make_unique<KilledStore>(std::move(before.prefs), budget);
    old.Replay(Sudoku::Game::NextPuzzleAtStoredDifficulty);
    const Sudoku::Records newBoard = old.MapDatas();

    engine::Context after;
    after.log.toStderr = false;
    after.prefs = static_cast<KilledStore&>(*before.prefs).Release();
    Sudoku::Game restarted(after);
    restarted.Start();
    if (restarted.LastShown() == GameType::New) continue;  // no saved game: a fresh one
    bool oldWhole = restarted.MapDatas() == oldBoard && restarted.UserActions() == oldMoves &&
                    restarted.TimePlayed() == 15 && restarted.UseTool();
    bool newWhole = restarted.MapDatas() == newBoard && restarted.UserActions().empty() &&
                    restarted.TimePlayed() == 0 && !restarted.UseTool();
    EXPECT_TRUE(oldWhole || newWhole) << "killed after " << budget << " writes";
  }
}

}  // namespace
