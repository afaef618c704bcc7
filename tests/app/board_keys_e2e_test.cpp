// End to end by keys alone: the real game, started offscreen on its title, is taken by
// the menus' keys to level 1 of pack 1 and solves it by a script of key presses (the
// cursor walked to each line's end point, Enter, then one key per step), on the square
// board and on the hex board; the progress must be in the store. The keys are worked out from the shipped level's solution, read through
// the board's own rules in-process.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/game_run.h"
#include "lines/shape/hex_key_steps.h"
#include "lines/view/board_store.h"
#include "lines/view/game_controller.h"
#include "lines/shape/square_key_steps.h"
#include "engine/context.h"

namespace {

namespace fs = std::filesystem;
using Corvane::GridPos;
using Corvane::Pipeway::GameController;
using engine::Key;
using game_run::ScriptLine;

constexpr engine::ScreenSize kWindow{540, 960};
constexpr double kMenuKeysStart = 1.0;  // game seconds, once the title is in
constexpr double kFirstKey = 6.0;       // after the board is shown and the tip closed
constexpr double kKeyStep = 0.05;

// Every key that moves the cursor, with its name in scripts.
const std::vector<std::pair<Key, const char*>> kMoveKeys{
    {Key::Up, "up"}, {Key::Down, "down"}, {Key::Left, "left"}, {Key::Right, "right"},
    {Key::Q, "q"},   {Key::W, "w"},       {Key::E, "e"},       {Key::A, "a"},  {Key::S, "s"}, {Key::D, "d"}};

// The cell a key moves the cursor to from `from`, or nothing.
std::optional<GridPos> StepOf(const GameController& board, Key key, GridPos from) {
  const Corvane::BoardGeometry& geometry = *board.Model().geometry;
  const int direction = board.Model().rules.hexBoard ? Corvane::Pipeway::HexKeyDirection(key, from, geometry)
                                                     : Corvane::Pipeway::SquareKeyDirection(key);
  if (direction < 0) return std::nullopt;
  const GridPos to = from + geometry.Directions()[static_cast<std::size_t>(direction)];
  if (!geometry.Inside(to)) return std::nullopt;
  return to;
}

// The fewest key names that walk the cursor from one cell to another.
std::vector<std::string> WalkKeys(const GameController& board, GridPos from, GridPos to) {
  std::map<GridPos, std::pair<GridPos, const char*>, Corvane::GridPosLess> cameFrom;
  std::deque<GridPos> open{from};
  cameFrom[from] = {from, nullptr};
  while (!open.empty() && !cameFrom.contains(to)) {
    const GridPos cell = open.front();
    open.pop_front();
    for (const auto& [key, name] : kMoveKeys)
      if (std::optional<GridPos> next = StepOf(board, key, cell); next && !cameFrom.contains(*next)) {
        cameFrom[*next] = {cell, name};
        open.push_back(*next);
      }
  }
  std::vector<std::string> keys;
  if (!cameFrom.contains(to)) return keys;
  for (GridPos at = to; at != from; at = cameFrom[at].first) keys.insert(keys.begin(), cameFrom[at].second);
  return keys;
}

struct KeyPlan {
  std::vector<std::string> keys;
  std::string problem;
};

// The shipped level 1 of pack 1 in a mode, solved by keys: walk to a line's first cell,
// Enter, one key per step to its partner (which drops it).
KeyPlan SolvingKeys(int mode) {
  engine::Context ctx;
  ctx.log.toStderr = false;
  ctx.screen = kWindow;
  ctx.resources = engine::Resources(TANGLE_DATA_DIR);
  GameController& board = mode >= 10 ? Corvane::Pipeway::CreateHexBoard(ctx) : Corvane::Pipeway::CreateSquareBoard(ctx);
  Corvane::Pipeway::AddBoardStore(board);
  board.Start(Corvane::PlayState{mode, 1, 1, false});
  KeyPlan plan;
  if (board.GeneratorStats().attempts > 0) {
    plan.problem = "level 1:1 of mode " + std::to_string(mode) + " was not read";
    return plan;
  }
  GridPos cursor = board.Keys().KeyCursorCell();
  for (const auto& [index, cells] : board.Model().TrueLines) {
    if (cursor != cells.front()) {
      std::vector<std::string> walk = WalkKeys(board, cursor, cells.front());
      if (walk.empty()) plan.problem = "no walk to line " + std::to_string(index);
      plan.keys.insert(plan.keys.end(), walk.begin(), walk.end());
    }
    plan.keys.push_back("enter");
    for (std::size_t i = 1; i < cells.size(); ++i) {
      std::vector<std::string> step = WalkKeys(board, cells[i - 1], cells[i]);
      if (step.size() != 1) plan.problem = "no single key steps along line " + std::to_string(index);
      plan.keys.insert(plan.keys.end(), step.begin(), step.end());
    }
    cursor = cells.back();
  }
  return plan;
}

struct Solved {
  game_run::RunResult run;
  std::optional<game_run::StoredValue> level;
  std::string problem;
};

Solved SolveByKeys(int mode, const KeyPlan& plan, bool escapeClosesTip, const fs::path& dir) {
  Solved solved;
  std::string script = "# from the title to level 1:1 solved, by keys alone\n";
  double m = kMenuKeysStart;
  script += game_run::TitleToLevelOneKeys(&m);
  // The first level of every mode opens with its tip on how to play: Back closes it on
  // one board, Enter (its GOT IT) on the other.
  script += ScriptLine(m + 0.4, escapeClosesTip ? "key escape" : "key enter");
  double t = kFirstKey;
  for (std::size_t i = 0; i < plan.keys.size(); ++i, t += kKeyStep) {
    script += ScriptLine(t, "key " + plan.keys[i]);
    if (i == plan.keys.size() / 2) script += ScriptLine(t + 0.01, "screenshot " + (dir / "midway.png").string());
  }
  script += ScriptLine(t + 1.0, "quit");
  std::ofstream(dir / "keys.txt") << script;
  std::vector<std::string> args{"--offscreen", "--data-dir", (dir / "data").string(), "--resources", TANGLE_DATA_DIR,
                                "--seed", "5", "--script", (dir / "keys.txt").string()};
  if (mode != 1) args.insert(args.end(), {"--game-mode", std::to_string(mode)});
  solved.run = game_run::RunGame(args, dir / "stderr.txt");
  const std::string key = "MAP_LEVEL_KEY_" + std::to_string(mode) + "_1_0";
  solved.level = game_run::ReadStored(dir / "data" / "prefs.db", key, &solved.problem);
  return solved;
}

class BoardKeysEndToEnd : public ::testing::TestWithParam<std::pair<int, bool>> {};

TEST_P(BoardKeysEndToEnd, FromTheTitleLevelOneIsSolvedByKeysAloneAndStored) {
  const auto [mode, escapeClosesTip] = GetParam();
  const fs::path dir =
      fs::temp_directory_path() / ("tangle-keys-e2e-" + std::to_string(::getpid()) + "-" + std::to_string(mode));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const KeyPlan plan = SolvingKeys(mode);
  ASSERT_TRUE(plan.problem.empty()) << plan.problem;
  const Solved solved = SolveByKeys(mode, plan, escapeClosesTip, dir);
  ASSERT_EQ(solved.run.exitCode, 0) << solved.run.stderrText;
  ASSERT_TRUE(solved.level) << "the level was not stored as solved " << solved.problem;
  EXPECT_EQ(solved.level->text, "2");
  if (!std::getenv("TANGLE_KEEP_E2E")) fs::remove_all(dir);
}

// Bridge mode (the default) on the square board, its tip closed by Escape, and the
// Hexagon board, its tip closed by Enter.
INSTANTIATE_TEST_SUITE_P(Boards, BoardKeysEndToEnd,
                         ::testing::Values(std::pair{1, true}, std::pair{10, false}),
                         [](const auto& param) { return param.param.first == 1 ? "Square" : "Hex"; });

}  // namespace
