// The board's side of level generation: a generated board is shown and stored as the
// generator handed it back; when no attempt passes, a shipped level of the same mode
// and size is shown, and failing that the plain board.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "board_invariants.h"
#include "lines/view/game_controller.h"
#include "lines/view/board_store.h"
#include "lines/level/level_file.h"
#include "engine/context.h"
#include "lines/generator/create_map.h"
#include "state/play_state.h"

namespace Corvane::Pipeway {
namespace {

// A laid-out board of a given size in a given mode, with the log collected.
class Board {
 public:
  // The members are built in declaration order: ctx first, then the board from ctx, then the store
  // from the board. Reordering the fields would hand CreateSquareBoard a context that is not yet
  // constructed.
  Board(int columns, int rows, int mode) : board(CreateSquareBoard(ctx)), store(AddBoardStore(board)) {
    ctx.log.toStderr = false;
    // Started on a level that is not there, then laid out again at the size under test.
    ctx.resources = engine::Resources(std::string(TANGLE_TEST_FIXTURES) + "/no-such-folder");
    board.Start(PlayState{mode, 1, 1, false});
    // Drops whatever is stored under this play's key, so that a map found there later was put
    // there by the call under test.
    store.DeleteMap(board.Play());
    // The size must be in the model before the layout is rendered and the tiles are reset, since
    // neither call is given it.
    board.Model().COLUMN = columns;
    board.Model().ROW = rows;
    board.Layout().RenderMap();
    board.Model().ResetTiles();
    // Subscribed last, so messages from the start on the absent level stay out of logLines. The
    // callback keeps this pointer, so a Board has to stay where it was built.
    ctx.log.Subscribe([this](engine::LogKind, const std::string& text) { logLines.push_back(text); });
  }

  // Compares whole messages, so a change of wording or punctuation in the log breaks the tests
  // that use it.
  bool Logged(const std::string& text) const {
    for (const auto& line : logLines)
      if (line == text) return true;
    return false;
  }
  std::string Stored() const { return ctx.prefs->GetString(StoredMapKey(board.Play())); }

  engine::Context ctx;
  GameController& board;
  BoardStore& store;
  std::vector<std::string> logLines;
};

// With no attempts and no extra time, CreateMap goes straight to its fallbacks, whatever the seed.
GenerationPolicy FailingPolicy() {
  GenerationPolicy policy;
  policy.attempts = 0;
  policy.extraBudget = {};
  return policy;
}

engine::Log QuietLog() {
  engine::Log log;
  log.toStderr = false;
  return log;
}

// What the board shows is what the generator handed back.
void ExpectShows(Board& b, const GeneratedBoard& expected, int mode) {
  EXPECT_EQ(b.board.Model().TrueLines, expected.lines);
  EXPECT_EQ(b.board.Model().bridgePosition, expected.bridge);
  EXPECT_EQ(b.board.Model().ListPositions, expected.free);
  EXPECT_EQ(b.board.Model().totalTile, expected.totalTile);
  // The stored text is compared character by character with a fresh write of the expected board,
  // so the format counts as well as the content.
  EXPECT_EQ(b.Stored(), WriteLevelText(expected.lines, expected.bridge, mode));
  EXPECT_TRUE(testing::ShownBoardIsSound(b.board));
}

// Runs the generator twice from the same seed, once through the board and once directly, and
// expects equal results. This holds only while the board draws from ctx.random exactly as the
// direct call does; one extra draw beforehand would make the two differ.
TEST(GeneratedBoardTest, IsShownStoredAndLoadsBackAsStored) {
  for (int mode : {0, 1, 2}) {
    Board b(6, 7, mode);
    for (uint64_t seed = 1; seed <= 20; ++seed) {
      SCOPED_TRACE(std::to_string(mode) + " seed " + std::to_string(seed));
      b.ctx.random.Seed(seed);
      b.board.Source().CreateMap();
      engine::Random random(seed);
      engine::Log log = QuietLog();
      const GeneratedBoard expected = CreateMap(6, 7, static_cast<GameMode>(mode), random, log);
      ASSERT_TRUE(expected.ok);
      // Equal attempt counts show that both runs rejected the same number of candidates, not just
      // that they ended on the same board.
      EXPECT_EQ(b.board.GeneratorStats().attempts, expected.stats.attempts);
      ExpectShows(b, expected, mode);

      const LineTable shown = b.board.Model().TrueLines;
      // The model is emptied before loading, so lines that match afterwards must have come from
      // the load and not been left over. The bridge position is not cleared here.
      b.board.Model().TrueLines.clear();
      b.board.Model().Origins.clear();
      b.board.Model().ResetTiles();
      b.board.Source().LoadMap(true);
      ASSERT_EQ(b.board.Model().TrueLines, shown);
      ASSERT_EQ(b.board.Model().bridgePosition, expected.bridge);
      // The EXPECT checks do not stop the test, so this ends it at the first bad seed instead of
      // repeating the failure over up to 60 boards.
      if (::testing::Test::HasFailure()) return;
    }
  }
}

TEST(GeneratedBoardTest, ShowsAShippedLevelOfTheSameModeAndSize) {
  for (uint64_t seed = 1; seed <= 8; ++seed) {
    Board b(4, 5, 1);
    // Swapped in after construction, so the start in the constructor found no level and only
    // CreateMap sees these.
    b.ctx.resources = engine::Resources(std::string(TANGLE_TEST_FIXTURES) + "/generator_square");
    b.ctx.random.Seed(seed);
    b.board.Source().CreateMap(FailingPolicy());
    EXPECT_TRUE(b.board.GeneratorStats().shippedLevel);
    // lv_2 of pack 1 is the only readable 4 x 5 Bridge level there.
    EXPECT_EQ(b.board.Model().bridgePosition, (GridPos{1, 1}));
    EXPECT_EQ(b.board.Model().TrueLines.at(1), (std::vector<GridPos>{{0, 0}, {0, 1}, {1, 1}, {2, 1}, {2, 0}}));
    EXPECT_TRUE(b.board.Model().TileAt({1, 1})->IsBridge());
    EXPECT_TRUE(b.Logged("No generated 4 x 5 board passed the check in 0 attempts; showing a shipped level instead"));
    EXPECT_TRUE(b.Logged("Showing shipped level Data/1/1/lv_2 in place of a generated board"));
    EXPECT_TRUE(b.ctx.prefs->HasKey(StoredMapKey(b.board.Play())));
    EXPECT_TRUE(testing::ShownBoardIsSound(b.board));
  }
}

TEST(GeneratedBoardTest, WithoutShippedLevelsShowsThePlainBoard) {
  for (auto [columns, rows] : {std::pair{4, 5}, {5, 6}, {6, 7}, {7, 8}, {8, 10}}) {
    for (int mode : {0, 1, 2}) {
      SCOPED_TRACE(std::to_string(columns) + "x" + std::to_string(rows) + " mode " + std::to_string(mode));
      Board b(columns, rows, mode);
      // Resources still point at the folder that does not exist, so the shipped level fallback
      // fails too and the plain board is the last one left.
      b.board.Source().CreateMap(FailingPolicy());
      EXPECT_TRUE(b.board.GeneratorStats().plainBoard);
      engine::Log log = QuietLog();
      // BuildPlainBoard takes no random source, so a second call can serve as the expected value
      // without matching seeds.
      std::optional<GeneratedBoard> plain = BuildPlainBoard(columns, rows, static_cast<GameMode>(mode), log);
      ASSERT_TRUE(plain.has_value());
      ExpectShows(b, *plain, mode);
      const std::string size = std::to_string(columns) + " x " + std::to_string(rows);
      EXPECT_TRUE(b.Logged("No shipped " + size + " level could be read; showing a plain built-in board"));
      std::string reason;
      // The plain board has to satisfy the same reader as level files, or it could not be loaded
      // again from the store.
      EXPECT_TRUE(ReadLevelText(b.Stored(), mode, columns, rows, &reason)) << reason;
    }
  }
}

TEST(GeneratedBoardTest, ABoardTooSmallForAnyLevelShowsNothingAndStoresNothing) {
  // A Bridge level needs a cell on each side of the bridge in both directions, so at least 3 x 3;
  // on 2 x 2 every attempt and every fallback must fail.
  Board b(2, 2, 1);
  GenerationPolicy policy;
  // Keeps the attempts at their default but cuts the extra time to 5 ms, so the extra phase is
  // entered without slowing the test.
  policy.extraBudget = std::chrono::milliseconds(5);
  b.board.Source().CreateMap(policy);
  EXPECT_TRUE(b.board.GeneratorStats().extraAttempts);
  EXPECT_TRUE(b.board.Model().TrueLines.empty());
  EXPECT_FALSE(b.ctx.prefs->HasKey(StoredMapKey(b.board.Play())));
  EXPECT_TRUE(b.Logged("No level can be made for a 2 x 2 board"));
}

}  // namespace
}  // namespace Corvane::Pipeway
