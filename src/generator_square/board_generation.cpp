/*
 * Gives a GameController a board to show, trying three sources in turn: CreateMap's generator, a
 * shipped level picked at random, then a plain built-in board. The first that succeeds is
 * displayed and saved, and generatorStats records the attempts and which fallback was used.
 * Generated and plain boards arrive as a value that is copied in only on success, while a shipped
 * level is written straight into the controller's line tables. COLUMN and ROW must be set
 * beforehand, because all three sources depend on them.
 */
#include "generator_square/board_generation.h"

#include <algorithm>
#include <string>
#include <vector>

#include "board_square/level_file.h"
#include "board_square/pack_board_size.h"
#include "engine/context.h"
#include "generator_square/create_map.h"
#include "state/constant.h"
#include "state/play_state.h"

namespace Corvane::Pipeway {

namespace {

// The square board plays Classic for any number that is not Bridge or Freeze.
GameMode SquareModeOf(int number) {
  return number == ModeNumber(GameMode::Bridge)   ? GameMode::Bridge
         : number == ModeNumber(GameMode::Freeze) ? GameMode::Freeze
                                                  : GameMode::Classic;
}

void TakeGenerated(GameController& board, const GeneratedBoard& generated) {
  board.GameLines = generated.lines;
  board.ListPositions = generated.free;
  board.bridgePosition = generated.bridge;
  board.totalTile = generated.totalTile;
}

// Shows a shipped level of the board's mode and size, chosen at random; false when
// none can be read.
bool ShowShippedLevel(GameController& board, int mode) {
  engine::Context& ctx = board.ctx;
  const BoardSize size{board.COLUMN, board.ROW};
  std::vector<std::string> paths;
  for (int pack = 1; pack <= kPackCount; ++pack) {
    if (SquareBoardSize(pack) != size) continue;
    for (int level = 1; level <= kLevelsPerPack; ++level) {
      std::string path = LevelFilePath(mode, pack, level);
      if (ctx.resources.Exists(path)) paths.push_back(std::move(path));
    }
  }
  // Each pick leaves the list before it is read, so an unreadable or refused file is not tried
  // twice and the loop must end.
  while (!paths.empty()) {
    const auto pick = static_cast<std::size_t>(ctx.random.Range(0, static_cast<int>(paths.size())));
    const std::string path = paths[pick];
    paths.erase(paths.begin() + static_cast<std::ptrdiff_t>(pick));
    std::optional<std::string> text = ctx.resources.ReadText(path);
    if (!text) continue;
    std::string reason;
    std::optional<LevelData> level = ReadLevelText(*text, mode, board.COLUMN, board.ROW, &reason);
    if (!level) {
      ctx.log.Warning("Level " + path + " refused (" + reason + ")");
      continue;
    }
    // The controller is first changed here, once a level has been read in full; refused files
    // leave it untouched.
    board.ResetTiles();
    board.GameLines.clear();
    board.TrueLines.clear();
    board.Origins.clear();
    board.bridgePosition = level->bridge;
    for (const auto& [key, cells] : level->lines) {
      board.TrueLines[key] = cells;
      // The end points are the first and last cells, so a line of A, B, C stores A and C; an empty
      // line would break front() and back().
      board.Origins[key] = {cells.front(), cells.back()};
      for (GridPos cell : cells) {
        // A cell listed twice may already be gone from the free list, hence the check before
        // erasing.
        auto free = std::find(board.ListPositions.begin(), board.ListPositions.end(), cell);
        if (free != board.ListPositions.end()) board.ListPositions.erase(free);
      }
    }
    board.totalTile = level->cellEntries;
    ctx.log.Warning("Showing shipped level " + path + " in place of a generated board");
    // True goes with lines held in TrueLines; boards that fill GameLines pass false.
    board.DisplayMap(true);
    return true;
  }
  return false;
}

}  // namespace

void GameController::CreateMap() { ShowGeneratedBoard(*this); }

void ShowGeneratedBoard(GameController& board, const GenerationPolicy& policy) {
  engine::Context& ctx = board.ctx;
  auto& stats = board.generatorStats;
  stats = {};
  board.ResetTiles();
  const int modeNumber = Constant::GAME_MODE;
  const GameMode mode = SquareModeOf(modeNumber);
  const GeneratedBoard generated = CreateMap(board.COLUMN, board.ROW, mode, ctx.random, ctx.log, policy);
  stats.attempts = generated.stats.attempts;
  stats.extraAttempts = generated.stats.extraAttempts;
  if (generated.ok) {
    TakeGenerated(board, generated);
    board.DisplayMap(false);
    board.SaveMap();
    return;
  }
  const std::string size = std::to_string(board.COLUMN) + " x " + std::to_string(board.ROW);
  ctx.log.Warning("No generated " + size + " board passed the check in " + std::to_string(stats.attempts) +
                  " attempts; showing a shipped level instead");
  // Passes the raw number, not the mapped mode: a number that falls back to Classic for generation
  // still looks up level files under its own number.
  if (ShowShippedLevel(board, modeNumber)) {
    stats.shippedLevel = true;
    board.SaveMap();
    return;
  }
  if (std::optional<GeneratedBoard> plain = BuildPlainBoard(board.COLUMN, board.ROW, mode, ctx.log)) {
    stats.plainBoard = true;
    ctx.log.Warning("No shipped " + size + " level could be read; showing a plain built-in board");
    TakeGenerated(board, *plain);
    board.DisplayMap(false);
    board.SaveMap();
    return;
  }
  // Only a board size that no pack uses gets here: show no lines and store nothing.
  ctx.log.Error("No level can be made for a " + size + " board");
  // GameLines may still hold the previous board, as a failed shipped search does not clear it.
  board.GameLines.clear();
  board.ResetTiles();
  board.DisplayMap(false);
}

}  // namespace Corvane::Pipeway
