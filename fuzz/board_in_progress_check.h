// The board in progress under any stored text: the reader directly, then the text as
// the kept board of a 5 x 6 Bridge level that opens, and undo taken back to the end.
//
// Checks: a board that reads back is written and read again unchanged (its strokes too,
// while they fit); the level opens with the player's lines drawn through the rules (the
// kept ones, as far as the rules draw them, or none), each from its own end point along
// neighbouring cells; undo after it takes back step by step to boards as sound, and
// never solves one.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/context.h"
#include "fuzz_support.h"
#include "lines/level/level_file.h"
#include "lines/rules/board_resume.h"
#include "lines/view/game_controller.h"
#include "state/play_state.h"

namespace tangle_fuzz {

// The level the kept board is for: line 0 down column 2 across the bridge at (2, 2),
// line 1 along row 2 across it, the corners filled by lines 2 to 5.
inline const char* kResumeLevel =
    R"({"lines":"{\"0\":[\"2-0\",\"2-1\",\"2-2\",\"2-3\",\"2-4\",\"2-5\"],)"
    R"(\"1\":[\"0-2\",\"1-2\",\"2-2\",\"3-2\",\"4-2\"],)"
    R"(\"2\":[\"0-0\",\"1-0\",\"1-1\",\"0-1\"],)"
    R"(\"3\":[\"3-0\",\"4-0\",\"4-1\",\"3-1\"],)"
    R"(\"4\":[\"0-3\",\"1-3\",\"1-4\",\"0-4\",\"0-5\",\"1-5\"],)"
    R"(\"5\":[\"3-3\",\"4-3\",\"4-4\",\"3-4\",\"3-5\",\"4-5\"]}","bridge":"2-2"})";

inline const std::filesystem::path& ResumeFuzzDataRoot() {
  namespace fs = std::filesystem;
  static const fs::path root = [] {
    fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    fs::path dir = base / ("tangle-resume-fuzz-" + std::to_string(getpid()));
    fs::path file = dir / Corvane::LevelFilePath(1, 2, 1);
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << kResumeLevel;
    return dir;
  }();
  return root;
}

// Empty when every player's line starts at an end point of its own and steps from cell
// to neighbouring cell.
inline std::string PlayerLinesProblem(const Corvane::Pipeway::GameController& board) {
  const auto& model = board.Model();
  for (const auto& [key, cells] : model.UserLines) {
    if (cells.empty()) continue;
    const Corvane::Pipeway::Tile* start = model.TileAt(cells.front());
    if (!start || !start->IsOrigin() || start->StableIndex() != key)
      return "player's line " + std::to_string(key) + " does not start at its end point";
    for (size_t i = 1; i < cells.size(); ++i)
      if (!model.geometry->AreNeighbours(cells[i - 1], cells[i]))
        return "player's line " + std::to_string(key) + " jumps between cells";
  }
  return {};
}

inline std::string CheckBoardInProgressInput(const uint8_t* data, size_t size) {
  using namespace Corvane;
  using namespace Corvane::Pipeway;
  if (size > 80 * 1024) return {};
  const std::string text(reinterpret_cast<const char*>(data), size);

  std::string reason;
  const std::optional<BoardInProgress> read = ReadBoardInProgress(text, 5, 6, &reason);
  if (read) {
    const std::string written = WriteBoardInProgress(*read);
    std::optional<BoardInProgress> again = ReadBoardInProgress(written, 5, 6, &reason);
    FUZZ_REQUIRE(again, "a written board does not read back: " + reason);
    FUZZ_REQUIRE(again->level == read->level && again->moves == read->moves && again->hints == read->hints &&
                     again->lines == read->lines,
                 "a written board reads back differently");
    FUZZ_REQUIRE(!again->strokes || again->strokes == read->strokes, "written strokes read back differently");
  }

  engine::Context ctx;
  ctx.log.toStderr = false;
  ctx.screen = {540, 960};
  ctx.resources = engine::Resources(ResumeFuzzDataRoot());
  ctx.prefs->SetString("BOARD_IN_PROGRESS_1_2_0", text);
  GameController& board = CreateSquareBoard(ctx);
  board.Start(PlayState{1, 2, 1, false});
  FUZZ_REQUIRE(PlayerLinesProblem(board).empty(), PlayerLinesProblem(board));
  FUZZ_REQUIRE(!board.Board().complete, "the kept board opened solved");
  for (int step = 0; step < 200 && board.Board().CanUndo(); ++step) {
    board.Undo();
    FUZZ_REQUIRE(!board.Board().complete, "undo solved the board");
    FUZZ_REQUIRE(board.Board().numberTouch >= board.Board().numberHint, "undo left fewer moves than hints");
    FUZZ_REQUIRE(PlayerLinesProblem(board).empty(), "after undo: " + PlayerLinesProblem(board));
  }
  return BoardProblem(board);
}

}  // namespace tangle_fuzz
