// The hex board by keys: which neighbour each key steps to, and lines drawn by keys on
// a running hex board through the same rules as a drag.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "lines/shape/hex_key_steps.h"
#include "lines/level/level_file.h"
#include "lines/view/board_store.h"
#include "lines/view/game_controller.h"
#include "engine/context.h"
#include "engine/input.h"

namespace Corvane::Pipeway {
namespace {

namespace fs = std::filesystem;
using engine::Key;
using Cells = std::vector<GridPos>;
GridPos P(int x, int y) { return {static_cast<float>(x), static_cast<float>(y)}; }

TEST(HexKeySteps, EachKeyStepsToItsNeighbour) {
  const HexGeometry board(5, 5);
  struct Case {
    Key key;
    GridPos from;
    int direction;
  };
  const Case cases[] = {
      // From the centre: the two straight ways and the four slanted ones.
      {Key::Up, P(2, 2), kHexUp}, {Key::W, P(2, 2), kHexUp},
      {Key::Down, P(2, 2), kHexDown}, {Key::S, P(2, 2), kHexDown},
      {Key::Q, P(2, 2), kHexUpperLeft}, {Key::E, P(2, 2), kHexUpperRight},
      {Key::A, P(2, 2), kHexLowerLeft}, {Key::D, P(2, 2), kHexLowerRight},
      // Left and Right zigzag: up from an even half row (2 x 2 - 2 = 2), down from an odd one.
      {Key::Left, P(2, 2), kHexUpperLeft}, {Key::Right, P(2, 2), kHexUpperRight},
      {Key::Left, P(2, 1), kHexLowerLeft}, {Key::Right, P(2, 1), kHexLowerRight},
      // (1, 3) is on an odd half row too, but has no lower-left neighbour: Left goes up.
      {Key::Right, P(1, 3), kHexLowerRight}, {Key::Left, P(1, 3), kHexUpperLeft},
      // At the top cell the upper neighbours are missing: Left and Right go down instead.
      {Key::Left, P(4, 2), kHexLowerLeft}, {Key::Right, P(4, 2), kHexLowerRight},
      // The leftmost column's top cell has no left neighbour at all.
      {Key::Left, P(4, 4), -1},
      // Not a moving key.
      {Key::Enter, P(2, 2), -1}, {Key::H, P(2, 2), -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(HexKeyDirection(c.key, c.from, board), c.direction)
        << "key " << static_cast<int>(c.key) << " from " << c.from;
  // Each named way is the step its name says on screen (x grows upward, y leftward).
  EXPECT_EQ(kHexDirections[kHexUp], P(1, 0));
  EXPECT_EQ(kHexDirections[kHexDown], P(-1, 0));
  EXPECT_EQ(kHexDirections[kHexUpperLeft], P(1, 1));
  EXPECT_EQ(kHexDirections[kHexLowerRight], P(-1, -1));
}

class HexKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("tangle-hex-keys-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    ctx.log.toStderr = false;
    ctx.screen = {540, 960};
    // One straight line per y on the 5 x 5 board of pack 2: line y runs up its column.
    LineTable lines;
    for (GridPos cell : HexGeometry(5, 5).Cells()) lines[static_cast<int>(cell.y)].push_back(cell);
    for (int level : {1, 2}) {
      const fs::path file = dir / LevelFilePath(10, 2, level);
      fs::create_directories(file.parent_path());
      std::ofstream(file) << WriteLevelText(lines, GridPos::Null(), 10);
    }
    ctx.resources = engine::Resources(dir);
    board = &CreateHexBoard(ctx);
    Corvane::Pipeway::AddBoardStore(*board);
    board->Start({10, 2, 1, false});
  }
  void TearDown() override { fs::remove_all(dir); }

  void Press(Key key) {
    ctx.input.BeginFrame();
    ctx.input.PressKey({key, false, false});
    ctx.Step(1.0f / 60.0f);
  }
  void Keys(const std::vector<Key>& keys) {
    for (Key key : keys) Press(key);
  }
  Cells Line(int key) { return board->Model().UserLines.at(key); }

  fs::path dir;
  engine::Context ctx;
  GameController* board = nullptr;
};

TEST_F(HexKeys, TheCursorStartsAtTheTopOfTheLeftmostColumnAndStopsAtTheEdges) {
  ASSERT_EQ(board->GeneratorStats().attempts, 0);
  struct Case {
    std::vector<Key> keys;
    GridPos cursor;
  };
  const Case cases[] = {
      {{}, P(4, 4)},
      {{Key::Up, Key::Q, Key::A, Key::Left}, P(4, 4)},  // the edges stop it
      {{Key::Down, Key::Down, Key::Down}, P(2, 4)},       // the column's foot
      {{Key::Right, Key::Right, Key::Right, Key::Right}, P(2, 0)},  // along the upper edge
      {{Key::D, Key::D}, P(2, 2)},
      {{Key::D, Key::D, Key::E}, P(2, 1)},
      {{Key::D, Key::D, Key::A}, P(2, 3)},
      {{Key::D, Key::D, Key::Q}, P(3, 3)},
      {{Key::D, Key::D, Key::W}, P(3, 2)},
      {{Key::D, Key::D, Key::S}, P(1, 2)},
  };
  for (const Case& c : cases) {
    board->Start({10, 2, 1, false});
    Keys(c.keys);
    EXPECT_EQ(board->Keys().KeyCursorCell(), c.cursor) << "after " << c.keys.size() << " keys";
  }
}

TEST_F(HexKeys, LinesAreDrawnAndDroppedByKeys) {
  // Line 4 down its column from the start: the partner drops it.
  Keys({Key::Enter, Key::Down});
  EXPECT_TRUE(board->Keys().KeyLineInHand());
  Press(Key::Down);
  EXPECT_FALSE(board->Keys().KeyLineInHand());
  EXPECT_EQ(Line(4), (Cells{P(4, 4), P(3, 4), P(2, 4)}));
  // Line 3 from its top, reached by Up, Up and E, and down the column with S.
  Keys({Key::Up, Key::Up, Key::E, Key::Enter, Key::S, Key::S, Key::Backspace, Key::S, Key::S});
  EXPECT_FALSE(board->Keys().KeyLineInHand());
  EXPECT_EQ(Line(3), (Cells{P(4, 3), P(3, 3), P(2, 3), P(1, 3)}));
  // A slanted step into line 3 cuts it; stepping back gives the tail back.
  Keys({Key::Up, Key::Up, Key::Up, Key::E, Key::Enter, Key::S, Key::A});
  EXPECT_EQ(Line(2), (Cells{P(4, 2), P(3, 2), P(3, 3)}));
  EXPECT_EQ(Line(3), (Cells{P(4, 3)}));
  Press(Key::Backspace);
  EXPECT_EQ(Line(3), (Cells{P(4, 3), P(3, 3), P(2, 3), P(1, 3)}));
}

}  // namespace
}  // namespace Corvane::Pipeway
