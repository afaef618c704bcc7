// The hex board in play, headless: levels are written to a scratch data folder, the
// board is started through its behaviour, and lines are drawn cell by cell through the
// rules (InteractTile, then ReleasePointer as the finger lifts).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "lines/level/level_file.h"
#include "lines/shape/hex_geometry.h"
#include "lines/view/board_store.h"
#include "lines/view/game_controller.h"
#include "engine/context.h"
#include "state/constant.h"
#include "state/format.h"

namespace Corvane::Pipeway {
namespace {

namespace fs = std::filesystem;
using Cells = std::vector<GridPos>;
GridPos P(int x, int y) { return {static_cast<float>(x), static_cast<float>(y)}; }

// One straight line per y: a sound Hexagon level of any size.
std::string StraightLevel(int columns, int rows) {
  LineTable lines;
  for (GridPos cell : HexGeometry(columns, rows).Cells()) lines[static_cast<int>(cell.y)].push_back(cell);
  return WriteLevelText(lines, GridPos::Null(), 10);
}

// 7 x 7 with one line per diagonal x - y = k (steps (1, 1)), keyed k + 3: every cell
// the walks below pass lies inside a line.
std::string DiagonalLevel() {
  LineTable lines;
  for (int k = -3; k <= 3; ++k)
    for (GridPos cell : HexGeometry(7, 7).Cells())
      if (cell.x - cell.y == static_cast<float>(k)) lines[k + 3].push_back(cell);
  return WriteLevelText(lines, GridPos::Null(), 10);
}

// 7 x 7 with six lines: y 0 and y 1 joined by the step (3, 0) -> (4, 1).
std::string SixLineLevel() {
  LineTable lines;
  lines[0] = {P(0, 0), P(1, 0), P(2, 0), P(3, 0), P(4, 1), P(3, 1), P(2, 1), P(1, 1), P(0, 1)};
  int key = 1;
  for (int y = 2; y < 7; ++y, ++key)
    for (GridPos cell : HexGeometry(7, 7).Cells())
      if (cell.y == static_cast<float>(y)) lines[key].push_back(cell);
  return WriteLevelText(lines, GridPos::Null(), 10);
}

class HexPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("tangle-hex-play-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    ctx.log.toStderr = false;
    ctx.screen = {540, 960};
  }
  void TearDown() override { fs::remove_all(dir); }

  void WriteLevel(int mode, int pack, int level, const std::string& text) {
    const fs::path file = dir / LevelFilePath(mode, pack, level);
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }
  GameController& Start(PlayState play) {
    ctx.resources = engine::Resources(dir);
    board = &CreateHexBoard(ctx);
    Corvane::Pipeway::AddBoardStore(*board);
    board->Start(play);
    return *board;
  }
  LineBoard& Rules() { return board->Board(); }
  // One drag through the cells, then the release.
  void Drag(const Cells& cells) {
    for (GridPos cell : cells) Rules().InteractTile(cell);
    Rules().ReleasePointer();
  }
  void Tap(GridPos cell) { Drag({cell}); }
  Cells Line(int key) { return Rules().model.UserLines.at(key); }

  fs::path dir;
  engine::Context ctx;
  GameController* board = nullptr;
};

TEST_F(HexPlay, ATapBeyondTheLineEndIsReachedByTheHexWalk) {
  struct Case {
    GridPos tap;
    Cells added;
  };
  const Case cases[] = {
      {P(2, 5), {P(2, 3), P(2, 4), P(2, 5)}},  // along (0, 1)
      {P(5, 5), {P(3, 3), P(4, 4), P(5, 5)}},  // along (1, 1), the nearer column
      {P(4, 2), {P(3, 2), P(4, 2)}},           // the same y: along x
      {P(3, 4), {P(2, 3), P(3, 4)}},           // a tie takes (0, 1); (2, 4) is shortened away
  };
  WriteLevel(10, 4, 1, DiagonalLevel());
  for (const Case& c : cases) {
    Start({10, 4, 1, false});
    ASSERT_EQ(board->GeneratorStats().attempts, 0);
    Drag({P(0, 0), P(1, 1), P(2, 2)});
    Tap(c.tap);
    Cells expected{P(0, 0), P(1, 1), P(2, 2)};
    expected.insert(expected.end(), c.added.begin(), c.added.end());
    EXPECT_EQ(Line(3), expected) << "tap on " << c.tap;
  }
}

TEST_F(HexPlay, TheWalkNeverEntersAnotherCommittedLine) {
  WriteLevel(10, 4, 1, StraightLevel(7, 7));
  Start({10, 4, 1, false});
  // Line 3 committed across (1, 3) .. (3, 3) blocks (0, 1) steps out of (2, 2).
  Drag({P(0, 3), P(1, 3), P(2, 3), P(3, 3), P(4, 3), P(5, 3), P(6, 3)});
  Drag({P(0, 2), P(1, 2), P(2, 2)});
  Tap(P(2, 5));
  EXPECT_EQ(Line(2), (Cells{P(0, 2), P(1, 2), P(2, 2)}));
  EXPECT_EQ(Line(3).size(), 7u);
}

// The refused tap of the hex board shakes and flashes its cell red like the square
// board's, and the cell ends where the hex layout put it.
TEST_F(HexPlay, ARefusedTapShakesAndFlashesItsHexCellInPlace) {
  WriteLevel(10, 4, 1, StraightLevel(7, 7));
  Start({10, 4, 1, false});
  Drag({P(0, 3), P(1, 3), P(2, 3), P(3, 3), P(4, 3), P(5, 3), P(6, 3)});
  Drag({P(0, 2), P(1, 2), P(2, 2)});
  engine::Node& refused = board->Layout().ViewAt(P(3, 5))->GetNode();  // beyond the full line 3
  const engine::Vec3 rest = refused.position;
  Tap(P(3, 5));
  ctx.Step(0.03f);  // a tenth into the shake, between two swings
  engine::Node* flash = refused.Find("Refusal");
  ASSERT_NE(flash, nullptr);
  EXPECT_TRUE(flash->ActiveSelf());
  EXPECT_GT(flash->sprite->tint.a, 0.4f);
  EXPECT_EQ(flash->sprite->shape, refused.Find("Cell")->sprite->shape);  // a red hexagon
  EXPECT_NE(refused.position.x, rest.x) << "no shake";
  for (int frame = 0; frame < 60; ++frame) ctx.Step(1.0f / 60);
  EXPECT_FALSE(flash->ActiveSelf());
  EXPECT_EQ(refused.position, rest);
}

TEST_F(HexPlay, NoWalkWithoutALineInHand) {
  WriteLevel(10, 2, 1, StraightLevel(5, 5));
  Start({10, 2, 1, false});
  DragState& drag = Rules().drag;
  drag.lastTileClass = Rules().model.TileAt(P(0, 2));
  drag.processTileClass = Rules().model.TileAt(P(4, 2));
  drag.currentLineIndex = -1;
  EXPECT_FALSE(Rules().AIFindPath());
}

TEST_F(HexPlay, TheBadgeNeedsNoMoreMovesThanLines) {
  WriteLevel(10, 4, 1, SixLineLevel());
  for (int extraTouch = 0; extraTouch < 2; ++extraTouch) {
    Start({10, 4, 1, false});
    ASSERT_EQ(Rules().model.totalLine, 6);
    const LineTable solution = Rules().model.TrueLines;
    if (extraTouch) Tap(solution.at(0).front());
    for (int key : {1, 2, 3, 4, 5, 0}) Drag(solution.at(key));
    ASSERT_TRUE(Rules().complete);
    EXPECT_EQ(Rules().numberTouch, 6 + extraTouch);
    EXPECT_EQ(Rules().Perfect(), extraTouch == 0);
  }
}

TEST_F(HexPlay, SolvedFiveByFiveCountsNineteenOfNineteenAndRefusesHintAndRestart) {
  WriteLevel(10, 2, 1, StraightLevel(5, 5));
  Start({10, 2, 1, false});
  for (const auto& [key, cells] : LineTable(Rules().model.TrueLines)) Drag(cells);
  ASSERT_TRUE(Rules().complete);
  EXPECT_EQ(board->Texts().pipeText.substr(0, 2), "19");
  EXPECT_NE(board->Texts().pipeText.find(">19<"), std::string::npos) << board->Texts().pipeText;
  EXPECT_EQ(board->Play().LEVEL, 2);
  // Neither a hint nor a restart touches a solved board, so the level cannot rise twice.
  Rules().Hint();
  Rules().Refresh();
  EXPECT_EQ(Rules().numberHint, 0);
  EXPECT_TRUE(Rules().complete);
  EXPECT_EQ(board->Play().LEVEL, 2);
}

// The hex board's diagnostic lines, as it reads, draws, solves and generates a board.
TEST_F(HexPlay, WritesItsDiagnosticLines) {
  std::vector<std::string> lines;
  ctx.log.Subscribe([&lines](engine::LogKind, const std::string& text) { lines.push_back(text); });
  auto wrote = [&lines](const std::string& start) {
    for (const std::string& line : lines)
      if (line.rfind(start, 0) == 0) return true;
    return false;
  };
  WriteLevel(10, 2, 1, StraightLevel(5, 5));
  ctx.screen = {540, 1170};  // narrower than the reference shape: the camera fit is logged
  Start({10, 2, 1, false});
  for (const auto& [key, cells] : LineTable(Rules().model.TrueLines)) Drag(cells);
  ASSERT_TRUE(Rules().complete);
  ctx.Step(0.3f);  // the result shows
  for (const char* start : {"Number 19", "update orthographic : ", "Map Position null....... 19 19", "Data {",
                            "INteract tile ", "Add position to Line ", "Show posit 1.... ", "DSFA ", "End line... ",
                            "number tile 19 5", "Check complete True 19 19", "Count 2 0"})
    EXPECT_TRUE(wrote(start)) << start;

  // A generated endless board: each attempt's separator, the result without a bridge,
  // and the stored text.
  lines.clear();
  Start({10, 3, 1, true});
  for (const char* start : {"Line 0 ---", "Check complete! It's ok  19 0", "Data json {"})
    EXPECT_TRUE(wrote(start)) << start;
  EXPECT_FALSE(wrote("Check complete! It's ok (")) << "a hex board has no bridge to name";
}

TEST_F(HexPlay, HintsStopOnceEveryLineIsShownAndDenyTheBadge) {
  WriteLevel(10, 2, 1, StraightLevel(5, 5));
  Start({10, 2, 1, false});
  Rules().Hint();
  EXPECT_EQ(Line(0), Rules().model.TrueLines.at(0));
  for (int i = 0; i < 4; ++i) Rules().Hint();
  ASSERT_TRUE(Rules().complete);
  EXPECT_EQ(Rules().numberHint, 5);
  EXPECT_FALSE(Rules().Perfect());
}

TEST_F(HexPlay, AHexaFreezeFileOfSixteenCellsFreezesThree) {
  const char* text =
      R"({"0":["1-0","2-0"],"1":["1-1","2-1","3-1"],"2":["0-2","1-2","2-2","3-2","4-2"],)"
      R"("3":["2-3","3-3","4-3"],"4":["2-4","3-4","4-4"]})";
  WriteLevel(11, 2, 1, text);
  Start({11, 2, 1, false});
  ASSERT_EQ(board->GeneratorStats().attempts, 0);
  int frozen = 0;
  for (const Tile& tile : Rules().model.tiles) frozen += tile.IsFreeze() ? 1 : 0;
  EXPECT_EQ(frozen, 3);
  for (const auto& [key, cells] : LineTable(Rules().model.TrueLines)) Drag(cells);
  EXPECT_TRUE(Rules().complete);
}

TEST_F(HexPlay, ARefusedFileIsReplacedByAGeneratedBoard) {
  // 18 of the 19 cells.
  WriteLevel(10, 2, 1,
             R"({"0":["0-0","1-0","2-0"],"1":["0-1","1-1","2-1","3-1"],"2":["0-2","1-2","2-2","3-2","4-2"],)"
             R"("3":["1-3","2-3","3-3","4-3"],"4":["2-4","3-4"]})");
  Start({10, 2, 1, false});
  EXPECT_GT(board->GeneratorStats().attempts, 0);
  EXPECT_EQ(Rules().model.totalTile, 19);
}

TEST_F(HexPlay, OnlyTheEndlessBoardIsStored) {
  // No files: a normal level is generated and must not take the endless board's key.
  const std::string key = Format(Constant::MAP_CURRENT_DATA, 10, 3);
  EXPECT_EQ(key, "MAP_10_3_DATA");
  ctx.prefs->SetString(key, "kept");
  Start({10, 3, 5, false});
  EXPECT_GT(board->GeneratorStats().attempts, 0);
  EXPECT_EQ(ctx.prefs->GetString(key), "kept");
  // In endless mode the generated board is stored and reads back to the same lines.
  ctx.prefs->DeleteKey(key);
  Start({10, 3, 1, true});
  ASSERT_TRUE(ctx.prefs->HasKey(key));
  const LineTable shown = Rules().model.TrueLines;
  auto read = ReadLevelText(ctx.prefs->GetString(key), 10, 5, 5, nullptr);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->lines, shown);
}

TEST_F(HexPlay, NoGeneratedBoardThatFailsTheTestIsShown) {
  WriteLevel(10, 2, 7, StraightLevel(5, 5));  // a shipped level of the same size
  Start({10, 3, 1, true});
  GenerationPolicy never;
  never.attempts = 0;
  never.extraBudget = {};
  board->Source().CreateMap(never);
  EXPECT_TRUE(board->GeneratorStats().shippedLevel);
  EXPECT_EQ(Rules().model.totalTile, 19);
  EXPECT_EQ(Rules().model.TrueLines.size(), 5u);
}

// The repair step may leave a walk that is no chain of hex neighbours or that lists a
// cell twice; such a walk is never added to the line.
TEST_F(HexPlay, ABrokenWalkIsNotAddedToTheLine) {
  WriteLevel(10, 4, 1, DiagonalLevel());
  Start({10, 4, 1, false});
  Drag({P(0, 0), P(1, 1), P(2, 2)});
  struct Case {
    const char* name;
    Cells walk;
  };
  const Case cases[] = {
      {"a step (1, -1), which is no hex direction", {P(2, 2), P(3, 1), P(3, 2)}},
      {"a cell twice", {P(2, 2), P(2, 3), P(2, 2), P(2, 3)}},
      {"a jump", {P(2, 2), P(2, 4)}},
  };
  for (const Case& c : cases) {
    Rules().drag.AIPath = c.walk;
    EXPECT_FALSE(Rules().WalkStillHolds()) << c.name;
  }
  Rules().drag.AIPath = {P(2, 2), P(2, 3), P(3, 4)};
  EXPECT_TRUE(Rules().WalkStillHolds());
}

// While a popup is open the board ignores the pointer.
TEST_F(HexPlay, TouchesAreIgnoredWhileAPopupIsOpen) {
  WriteLevel(10, 2, 1, StraightLevel(5, 5));
  Start({10, 2, 1, false});
  auto pressOn = [&](GridPos cell) {
    engine::Vec3 world = board->Layout().ViewAt(cell)->GetNode().WorldPosition();
    ctx.input.BeginFrame();
    ctx.input.PointerDown(ctx.camera.WorldToScreen({world.x, world.y}, ctx.screen));
    board->Update(0);
    ctx.input.BeginFrame();
    ctx.input.PointerUp(ctx.camera.WorldToScreen({world.x, world.y}, ctx.screen));
    board->Update(0);
  };
  board->inputBlocked = true;
  pressOn(P(0, 2));
  EXPECT_TRUE(Line(2).empty());
  board->inputBlocked = false;
  pressOn(P(0, 2));
  EXPECT_EQ(Line(2), (Cells{P(0, 2)}));
}

}  // namespace
}  // namespace Corvane::Pipeway
