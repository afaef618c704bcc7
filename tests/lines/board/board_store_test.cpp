// The board writes no preference itself: what it does reaches the outside only as
// past-tense events, and its stored values are the store's answers to them, given
// before the hooks wired earlier (a coordinator's progress writes come after).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/context.h"
#include "engine/preferences.h"
#include "lines/rules/board_resume.h"
#include "lines/view/board_store.h"
#include "lines/view/game_controller.h"
#include "state/play_state.h"

namespace Corvane::Pipeway {
namespace {

// Memory preferences that note each write, in order.
class RecordingStore : public engine::PreferenceStore {
 public:
  // Entries read "set <key>", "delete <key>" or "delete all". Values are left out, so tests can
  // check which keys were touched and in what order, not what was stored.
  std::vector<std::string> writes;

  bool HasKey(const std::string& key) override { return inner_->HasKey(key); }
  int GetInt(const std::string& key, int def) override { return inner_->GetInt(key, def); }
  float GetFloat(const std::string& key, float def) override { return inner_->GetFloat(key, def); }
  std::string GetString(const std::string& key, const std::string& def) override { return inner_->GetString(key, def); }
  // The comma operator notes the write first and then passes it on, so later reads still see the
  // value. Setting a key to the value it already holds is noted too.
  void SetInt(const std::string& key, int v) override { Note("set " + key), inner_->SetInt(key, v); }
  void SetFloat(const std::string& key, float v) override { Note("set " + key), inner_->SetFloat(key, v); }
  void SetString(const std::string& key, const std::string& v) override { Note("set " + key), inner_->SetString(key, v); }
  void DeleteKey(const std::string& key) override { Note("delete " + key), inner_->DeleteKey(key); }
  void DeleteAll() override { Note("delete all"), inner_->DeleteAll(); }
  // Save is neither noted nor passed on, so a flush alone does not make writes non-empty.
  void Save() override {}

 private:
  void Note(std::string write) { writes.push_back(std::move(write)); }
  std::unique_ptr<engine::PreferenceStore> inner_ = engine::MakeMemoryPreferences();
};

struct ShapeCase {
  const char* name;
  int mode;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ShapeCase.
void PrintTo(const ShapeCase& shape, std::ostream* out) { *out << shape.name; }
const ShapeCase kShapes[] = {{"square", 1}, {"hex", 10}};

// Runs each test once per entry of kShapes, on a board whose preferences are a RecordingStore.
class BoardReports : public ::testing::TestWithParam<ShapeCase> {
 protected:
  BoardReports() {
    ctx.log.toStderr = false;
    ctx.screen = {720, 1280};
    auto recording = std::make_unique<RecordingStore>();
    // The raw pointer is taken before the move, which empties the unique_ptr. ctx owns the store,
    // so prefs is valid only while ctx.prefs holds it.
    prefs = recording.get();
    ctx.prefs = std::move(recording);
  }

  GameController& Make() {
    // Modes from 10 up get the hex board, so of kShapes mode 1 makes the square one and mode 10
    // the hex one.
    GameController& board = GetParam().mode >= 10 ? CreateHexBoard(ctx) : CreateSquareBoard(ctx);
    board.events.onLevelMade = [this] { heard.push_back("level made"); };
    board.events.onStrokeEnded = [this] { heard.push_back("stroke ended"); };
    board.events.onBoardSolved = [this](const BoardSolved&) { heard.push_back("solved"); };
    return board;
  }
  // The board is started with this same state that the tests build their keys from, so both must
  // come from here.
  const PlayState Endless() const { return PlayState{GetParam().mode, 1, 7, true}; }

  // An endless board: a hint, its undo, a restart, then hints to the solve, and the wait
  // for the next board.
  void PlayToTheNextBoard(GameController& board) {
    board.Start(Endless());
    // A fatal assertion here leaves only this helper and the calling test runs on, so the tests
    // check sizes again before indexing.
    ASSERT_FALSE(board.Model().TrueLines.empty());
    board.Hint();
    board.Undo();
    board.Refresh();
    // At most one hint more than there are lines, so a board that never completes ends at the
    // assertion below instead of looping forever.
    for (std::size_t i = 0; i <= board.Model().TrueLines.size() && !board.Board().complete; ++i) board.Hint();
    ASSERT_TRUE(board.Board().complete);
    // 60 frames of 0.05 s make 3 seconds.
    for (int frame = 0; frame < 60; ++frame) ctx.Step(0.05f);  // past the result and the next level
    ASSERT_FALSE(board.Board().complete);
  }
  bool Stored(const std::string& key) const { return ctx.prefs->HasKey(key); }

  engine::Context ctx;
  RecordingStore* prefs = nullptr;
  std::vector<std::string> heard;
};

TEST_P(BoardReports, WithoutAStoreNothingIsWrittenAndEveryMomentIsReported) {
  GameController& board = Make();
  PlayToTheNextBoard(board);
  // The message is evaluated only when the expectation fails, so front() is never called on an
  // empty vector.
  EXPECT_TRUE(prefs->writes.empty()) << prefs->writes.front();
  // Six is the least possible: level made, three strokes, solved, level made. It also guards the
  // indexing below.
  ASSERT_GE(heard.size(), 6u);
  EXPECT_EQ(heard.front(), "level made");
  EXPECT_EQ(heard[1], "stroke ended");  // the hint
  EXPECT_EQ(heard[2], "stroke ended");  // its undo
  EXPECT_EQ(heard[3], "stroke ended");  // the restart
  EXPECT_EQ(heard.back(), "level made");  // the next board
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "solved"), 1);
}

TEST_P(BoardReports, TheStoreAnswersBeforeTheHooksWiredEarlier) {
  GameController& board = Make();
  const std::string progressKey = BoardInProgressKey(Endless());
  const std::string mapKey = StoredMapKey(Endless());
  std::vector<bool> progressAtStroke;
  // Each flag starts at the value its check rejects, so a hook that never runs fails the test.
  bool mapAtLevel = false, progressAtSolve = true, mapAtSolve = true;
  // These assignments replace the hooks set in Make, so heard stays empty in this test.
  board.events.onLevelMade = [&] { mapAtLevel = Stored(mapKey); };
  board.events.onStrokeEnded = [&] { progressAtStroke.push_back(Stored(progressKey)); };
  board.events.onBoardSolved = [&](const BoardSolved&) {
    progressAtSolve = Stored(progressKey);
    mapAtSolve = Stored(mapKey);
  };
  // Must come after the hooks are assigned, since the test is about hooks that were already wired
  // when the store is added.
  AddBoardStore(board);
  PlayToTheNextBoard(board);
  EXPECT_TRUE(mapAtLevel) << "the board made was stored before the coordinator heard of it";
  // One entry each for the hint, the undo and the restart.
  ASSERT_GE(progressAtStroke.size(), 3u);
  EXPECT_TRUE(progressAtStroke[0]) << "a stroke is stored before the coordinator hears of it";
  EXPECT_FALSE(progressAtStroke[1]) << "the undo took the only line back: nothing kept";
  EXPECT_FALSE(progressAtSolve);
  EXPECT_FALSE(mapAtSolve) << "an endless board solved is forgotten, so the next one is made anew";
  EXPECT_TRUE(Stored(mapKey)) << "the next board is stored";
  const std::vector<std::string> firstWrites(prefs->writes.begin(), prefs->writes.begin() + 3);
  // In order: the board is made, the hint is stored as progress, and the undo deletes that
  // progress.
  EXPECT_EQ(firstWrites, (std::vector<std::string>{"set " + mapKey, "set " + progressKey, "delete " + progressKey}));
}

// The lambda turns the shape into the test name's suffix, so names must be unique and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Shapes, BoardReports, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<ShapeCase>& shape) { return std::string(shape.param.name); });

}  // namespace
}  // namespace Corvane::Pipeway
