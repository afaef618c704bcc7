// The line level loader under any input: a level text read as a shipped level file and
// as a stored endless board, in every mode of both board shapes, on the board sizes the
// packs use.
//
// Input: one selector byte, then the level text (up to a byte over a level file's size,
// so the size refusal is reached too).
//   selector < 128, the square board:
//     selector % 3        game mode 0, 1 or 2
//     (selector / 3) % 2  0: shipped level file, 1: stored endless board
//     (selector / 6) % 5  pack 1, 2, 4, 7 or 11 (boards 4x5, 5x6, 6x7, 7x8, 8x10)
//   selector >= 128, the hex board (s = selector - 128):
//     s % 2               game mode 10 or 11
//     (s / 2) % 2         0: shipped level file, 1: stored endless board
//     (s / 4) % 4         pack 1, 4, 7 or 11 (hexagons 5x5, 7x7, 9x9, 11x9)
//
// Checks: the strict reader either refuses the text with a reason free of control
// bytes, or gives a level that keeps every rule of a shown board and reads back the
// same after writing; the board then shows exactly that level, or a sound generated
// one (and, for a stored board, stores a text the reader accepts again).
#pragma once

#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "lines/view/board_store.h"
#include "lines/view/game_controller.h"
#include "lines/level/level_file.h"
#include "engine/context.h"
#include "fuzz_support.h"
#include "lines/shape/board_shape.h"
#include "lines/shape/hex_board_size.h"
#include "state/constant.h"
#include "state/format.h"
#include "state/play_state.h"

namespace tangle_fuzz {

// The selector, then a text up to a byte over what a level file may hold.
constexpr size_t kMaxLevelInput = 1 + engine::Resources::kMaxTextBytes + 1;

constexpr std::array<int, 5> kLevelFuzzPacks{1, 2, 4, 7, 11};
constexpr std::array<int, 4> kHexLevelFuzzPacks{1, 4, 7, 11};

// What the selector byte chooses.
struct LevelFuzzCase {
  int mode = 0;
  bool stored = false;
  int pack = 1;
};

inline LevelFuzzCase LevelFuzzCaseOf(int selector) {
  if (selector < 128)
    return {selector % 3, (selector / 3) % 2 == 1, kLevelFuzzPacks[static_cast<size_t>((selector / 6) % 5)]};
  const int s = selector - 128;
  return {10 + s % 2, (s / 2) % 2 == 1, kHexLevelFuzzPacks[static_cast<size_t>((s / 4) % 4)]};
}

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

// The rules a level the reader accepted must keep, checked from the data alone: the
// cells and the steps between them from the board's geometry, the bridge and the
// frozen cells from the mode's rules.
inline std::string AcceptedLevelProblem(const Corvane::Pipeway::LevelData& level, const Corvane::BoardGeometry& geometry,
                                        const Corvane::GameRules& rules) {
  using Corvane::GridPos;
  std::unordered_map<GridPos, int> uses;
  int entries = 0, expectedKey = 0;
  for (const auto& [key, cells] : level.lines) {
    FUZZ_REQUIRE(key == expectedKey++, "accepted line keys are not 0..n-1 in order");
    FUZZ_REQUIRE(cells.size() >= 2, "accepted a line of fewer than 2 cells");
    for (size_t i = 0; i < cells.size(); ++i) {
      GridPos c = cells[i];
      FUZZ_REQUIRE(c.x == std::floor(c.x) && c.y == std::floor(c.y), "accepted a cell that is not whole");
      FUZZ_REQUIRE(geometry.Inside(c), "accepted a cell outside the board");
      if (i > 0) FUZZ_REQUIRE(geometry.DirectionOf(c - cells[i - 1]) >= 0, "accepted a line that is not a chain");
      ++uses[c];
      ++entries;
    }
  }
  FUZZ_REQUIRE(entries == level.cellEntries, "cellEntries differs from the lines");
  for (const auto& [cell, count] : uses) {
    bool bridge = rules.bridge && cell == level.bridge;
    FUZZ_REQUIRE(count == (bridge ? 2 : 1), "accepted a cell listed on the wrong number of lines");
  }
  const size_t cellCount = geometry.Cells().size();
  if (rules.bridge) {
    FUZZ_REQUIRE(level.bridge != GridPos::Null() && uses[level.bridge] == 2, "accepted a Bridge level without a bridge");
    FUZZ_REQUIRE(uses.size() == cellCount, "accepted a Bridge level that leaves cells out");
  } else {
    FUZZ_REQUIRE(level.bridge == GridPos::Null(), "a bridge outside Bridge mode");
    if (!rules.frozenCells) FUZZ_REQUIRE(uses.size() == cellCount, "accepted a level with gaps and no frozen cells");
  }
  return {};
}

inline bool HasControlByte(const std::string& text) {
  for (unsigned char c : text)
    if (c < 0x20 || c == 0x7f) return true;
  return false;
}

inline std::string CheckLevelFileInput(const uint8_t* data, size_t size) {
  using namespace Corvane;
  using namespace Corvane::Pipeway;
  if (size < 1 || size > kMaxLevelInput) return {};
  const auto [mode, stored, pack] = LevelFuzzCaseOf(data[0]);
  const GameRules rules = RulesOf(mode);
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
  const BoardSize boardSize = BoardSizeOf(rules, pack);
  const auto geometry = MakeBoardGeometry(rules, boardSize.columns, boardSize.rows);
  const std::string storedKey = Format(Constant::MAP_CURRENT_DATA, mode, pack);
  GameController& board = rules.hexBoard ? CreateHexBoard(ctx) : CreateSquareBoard(ctx);
  AddBoardStore(board);

  // The reader on its own.
  std::string reason;
  std::optional<LevelData> level = ReadLevelText(text, mode, boardSize.columns, boardSize.rows, &reason);
  if (level) {
    if (std::string problem = AcceptedLevelProblem(*level, *geometry, rules); !problem.empty())
      return problem;
    std::string written = WriteLevelText(level->lines, level->bridge, mode);
    std::optional<LevelData> again = ReadLevelText(written, mode, boardSize.columns, boardSize.rows, &reason);
    FUZZ_REQUIRE(again, "a written level is refused: " + reason);
    FUZZ_REQUIRE(again->lines == level->lines && again->bridge == level->bridge &&
                     again->cellEntries == level->cellEntries,
                 "a written level reads back differently");
  } else {
    FUZZ_REQUIRE(!reason.empty(), "a refusal without a reason");
    FUZZ_REQUIRE(!HasControlByte(reason), "a refusal reason with a raw control byte: " + engine::Printable(reason));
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
  } else if (stored && !(rules.bridge && board.Model().bridgePosition == GridPos::Null())) {
    std::optional<std::string> kept;
    if (ctx.prefs->HasKey(StoredMapKey(board.Play()))) kept = ctx.prefs->GetString(StoredMapKey(board.Play()));
    FUZZ_REQUIRE(kept && ReadLevelText(*kept, mode, boardSize.columns, boardSize.rows, &reason),
                 "the board stored in place of a bad one is refused: " + reason);
  }
  return {};
}

}  // namespace tangle_fuzz
