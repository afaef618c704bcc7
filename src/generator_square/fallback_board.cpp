// Boards shown when generation finds none in time: a shipped level of the same mode
// and size, or a plain board built from straight lines.
#include <algorithm>
#include <array>
#include <string>

#include "board_square/level_file.h"
#include "engine/context.h"
#include "generator_square/square_generator.h"
#include "state/constant.h"

namespace Corvane::Pipeway {

namespace {

constexpr int kPackCount = 15;
constexpr int kLevelsPerPack = 160;

// Board size of a pack: columns are difficulty + 5, rows follow the list below.
bool PackHasSize(int pack, int columns, int rows) {
  constexpr std::array<int, 5> kRowsByDifficulty{5, 6, 7, 8, 10};
  const int d = GameController::pack2Difficult[static_cast<std::size_t>(pack)];
  return d + 5 == columns && kRowsByDifficulty[static_cast<std::size_t>(d + 1)] == rows;
}

std::vector<GridPos> Column(int x, int fromRow, int rows) {
  std::vector<GridPos> cells;
  for (int y = fromRow; y < rows; ++y) cells.push_back({static_cast<float>(x), static_cast<float>(y)});
  return cells;
}

}  // namespace

bool SquareGenerator::ShowShippedLevel() {
  const int mode = Constant::GAME_MODE;
  std::vector<std::string> paths;
  for (int pack = 1; pack <= kPackCount; ++pack) {
    if (!PackHasSize(pack, board_.COLUMN, board_.ROW)) continue;
    for (int level = 1; level <= kLevelsPerPack; ++level) {
      std::string path = "Data/" + std::to_string(mode) + "/" + std::to_string(pack) + "/lv_" + std::to_string(level);
      if (ctx_.resources.Exists(path)) paths.push_back(std::move(path));
    }
  }
  while (!paths.empty()) {
    const auto pick = static_cast<std::size_t>(ctx_.random.Range(0, static_cast<int>(paths.size())));
    const std::string path = paths[pick];
    paths.erase(paths.begin() + static_cast<std::ptrdiff_t>(pick));
    std::optional<std::string> text = ctx_.resources.ReadText(path);
    if (!text) continue;
    std::string reason;
    std::optional<LevelData> level = ReadLevelText(*text, mode, board_.COLUMN, board_.ROW, &reason);
    if (!level) {
      ctx_.log.Warning("Level " + path + " refused (" + reason + ")");
      continue;
    }
    board_.ResetTiles();
    board_.GameLines.clear();
    board_.TrueLines.clear();
    board_.Origins.clear();
    board_.bridgePosition = level->bridge;
    for (const auto& [key, cells] : level->lines) {
      board_.TrueLines[key] = cells;
      board_.Origins[key] = {cells.front(), cells.back()};
      for (GridPos cell : cells) {
        auto free = std::find(board_.ListPositions.begin(), board_.ListPositions.end(), cell);
        if (free != board_.ListPositions.end()) board_.ListPositions.erase(free);
      }
    }
    board_.totalTile = level->cellEntries;
    ctx_.log.Warning("Showing shipped level " + path + " in place of a generated board");
    board_.DisplayMap(true);
    return true;
  }
  return false;
}

bool SquareGenerator::BuildPlainBoard() {
  const int columns = board_.COLUMN;
  const int rows = board_.ROW;
  if (columns < 3 || rows < 5 || columns > 11) return false;
  board_.ResetTiles();
  LineTable lines;
  board_.ListPositions.clear();
  if (mode_ == 1) {
    // Column 1 runs down through the bridge at (1, 1); a short hook crosses it there.
    lines[0] = Column(1, 0, rows);
    lines[1] = {{0, 0}, {0, 1}, {1, 1}, {2, 1}, {2, 0}};
    lines[2] = Column(0, 2, rows);
    lines[3] = Column(2, 2, rows);
    for (int x = 3; x < columns; ++x) lines[x + 1] = Column(x, 0, rows);
    board_.bridgePosition = {1, 1};
  } else {
    // One line per column; in Freeze mode the top left cell stays free to be frozen.
    for (int x = 0; x < columns; ++x) lines[x] = Column(x, x == 0 && mode_ == 2 ? 1 : 0, rows);
    if (mode_ == 2) board_.ListPositions.push_back({0, 0});
  }
  board_.GameLines = std::move(lines);
  Sync();
  return Test();
}

}  // namespace Corvane::Pipeway
