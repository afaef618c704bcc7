// The square level loader under any input: a level text read as a shipped level file and as a
// stored endless board, in Classic (0), Bridge (1) and Freeze (2) mode, on every board
// size the packs use.
//
// Input: one selector byte, then the level text.
//   selector % 3        game mode 0, 1 or 2
//   (selector / 3) % 2  0: shipped level file, 1: stored endless board
//   (selector / 6) % 5  pack 1, 2, 4, 7 or 11 (boards 4x5, 5x6, 6x7, 7x8, 8x10)
//
// Checks: the strict reader either refuses the text or gives a level that keeps every
// rule of a shown board and reads back the same after writing; the board then shows
// exactly that level, or a sound generated one (and, for a stored board, stores a text
// the reader accepts again).
#pragma once

#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "board_square/game_controller.h"
#include "board_square/level_file.h"
#include "engine/context.h"
#include "fuzz_support.h"
#include "board_square/pack_board_size.h"
#include "state/constant.h"
#include "state/format.h"
#include "state/play_state.h"

namespace tangle_fuzz {

// Up to 1 MiB of text after the selector byte: the readers refuse larger ones at once.
constexpr size_t kMaxLevelInput = 1024 * 1024 + 1;

constexpr std::array<int, 5> kLevelFuzzPacks{1, 2, 4, 7, 11};

// A scratch data folder of this process for the level files (made again on use).
inline const std::filesystem::path& LevelFuzzDataRoot() {
  namespace fs = std::filesystem;
  static const fs::path root = [] {
    fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    fs::path dir = base / ("tangle-level-fuzz-" + std::to_string(getpid()));
    fs::create_directories(dir);
    return dir;
  }();
  return root;
}

inline void WriteLevelFile(int mode, int pack, const std::string& text) {
  namespace fs = std::filesystem;
  fs::path file = LevelFuzzDataRoot() / "Data" / std::to_string(mode) / std::to_string(pack) / "lv_1";
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// The rules a level the reader accepted must keep, checked from the data alone.
inline std::string AcceptedLevelProblem(const Corvane::Pipeway::LevelData& level, int mode, int column, int row) {
  using Corvane::GridPos;
  std::unordered_map<GridPos, int> uses;
  int entries = 0, expectedKey = 0;
  for (const auto& [key, cells] : level.lines) {
    FUZZ_REQUIRE(key == expectedKey++, "accepted line keys are not 0..n-1 in order");
    FUZZ_REQUIRE(cells.size() >= 2, "accepted a line of fewer than 2 cells");
    for (size_t i = 0; i < cells.size(); ++i) {
      GridPos c = cells[i];
      FUZZ_REQUIRE(c.x >= 0 && c.x < column && c.y >= 0 && c.y < row, "accepted a cell outside the board");
      FUZZ_REQUIRE(c.x == std::floor(c.x) && c.y == std::floor(c.y), "accepted a cell that is not whole");
      if (i > 0)
        FUZZ_REQUIRE(std::fabs(c.x - cells[i - 1].x) + std::fabs(c.y - cells[i - 1].y) == 1.0f,
                     "accepted a line that is not a chain");
      ++uses[c];
      ++entries;
    }
  }
  FUZZ_REQUIRE(entries == level.cellEntries, "cellEntries differs from the lines");
  for (const auto& [cell, count] : uses) {
    bool bridge = mode == 1 && cell == level.bridge;
    FUZZ_REQUIRE(count == (bridge ? 2 : 1), "accepted a cell listed on the wrong number of lines");
  }
  if (mode == 1) {
    FUZZ_REQUIRE(level.bridge != GridPos::Null() && uses[level.bridge] == 2, "accepted a Bridge level without a bridge");
    FUZZ_REQUIRE(static_cast<int>(uses.size()) == column * row, "accepted a Bridge level that leaves cells out");
  } else {
    FUZZ_REQUIRE(level.bridge == GridPos::Null(), "a bridge outside Bridge mode");
    if (mode == 0) FUZZ_REQUIRE(static_cast<int>(uses.size()) == column * row, "accepted a Classic level with gaps");
  }
  return {};
}

inline std::string CheckLevelFileInput(const uint8_t* data, size_t size) {
  using namespace Corvane;
  using namespace Corvane::Pipeway;
  if (size < 1 || size > kMaxLevelInput) return {};
  const int selector = data[0];
  const int mode = selector % 3;
  const bool stored = (selector / 3) % 2 == 1;
  const int pack = kLevelFuzzPacks[static_cast<size_t>((selector / 6) % 5)];
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

  // The scratch level file goes with the check, so no run leaves files behind.
  struct ScratchRemoval {
    ~ScratchRemoval() {
      std::error_code ec;
      std::filesystem::remove_all(LevelFuzzDataRoot(), ec);
    }
  } scratchRemoval;
  engine::Context ctx;
  ctx.log.toStderr = false;
  ctx.screen = {720, 1280};
  ctx.resources = engine::Resources(LevelFuzzDataRoot());
  const PlayState play{mode, pack, 1, stored};
  const BoardSize boardSize = SquareBoardSize(pack);
  const std::string storedKey = Format(Constant::MAP_CURRENT_DATA, mode, pack);
  GameController& board = CreateSquareBoard(ctx);

  // The reader on its own.
  std::string reason;
  std::optional<LevelData> level = ReadLevelText(text, mode, boardSize.columns, boardSize.rows, &reason);
  if (level) {
    if (std::string problem = AcceptedLevelProblem(*level, mode, boardSize.columns, boardSize.rows); !problem.empty())
      return problem;
    std::string written = WriteLevelText(level->lines, level->bridge, mode);
    std::optional<LevelData> again = ReadLevelText(written, mode, boardSize.columns, boardSize.rows, &reason);
    FUZZ_REQUIRE(again, "a written level is refused: " + reason);
    FUZZ_REQUIRE(again->lines == level->lines && again->bridge == level->bridge &&
                     again->cellEntries == level->cellEntries,
                 "a written level reads back differently");
  } else {
    FUZZ_REQUIRE(!reason.empty(), "a refusal without a reason");
  }

  // The same text through the board, from the file or the preference store.
  if (stored)
    ctx.prefs->SetString(storedKey, text);
  else
    WriteLevelFile(mode, pack, text);
  board.Start(play);  // layout, then the level

  std::string problem = BoardProblem(board);
  FUZZ_REQUIRE(problem.empty(), "the shown board is not sound: " + problem);
  if (level) {
    FUZZ_REQUIRE(board.Model().TrueLines == level->lines && board.Model().bridgePosition == level->bridge,
                 "the board does not show the level the reader accepted");
  } else if (stored && !(mode == 1 && board.Model().bridgePosition == GridPos::Null())) {
    std::optional<std::string> kept;
    if (ctx.prefs->HasKey(board.StoredMapKey())) kept = ctx.prefs->GetString(board.StoredMapKey());
    FUZZ_REQUIRE(kept && ReadLevelText(*kept, mode, boardSize.columns, boardSize.rows, &reason),
                 "the board stored in place of a bad one is refused: " + reason);
  }
  return {};
}

}  // namespace tangle_fuzz
