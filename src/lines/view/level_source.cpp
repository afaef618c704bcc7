#include "lines/view/level_source.h"

#include <optional>

#include "engine/context.h"
#include "lines/generator/create_map.h"
#include "engine/log.h"
#include "lines/level/level_file.h"
#include "lines/shape/board_shape.h"
#include "lines/shape/pack_board_size.h"
#include "lines/view/board_store.h"

namespace Corvane::Pipeway {

namespace {

// A level as read for a board, or why it could not be read.
struct LevelRead {
  std::optional<LevelData> level;
  std::string source;  // the file or store key it came from, for log lines
  std::string reason;  // empty when the level was not there at all
};

// whyMissing: why a text that is there could not be had (a level file too large, a
// link out of the data folder); empty when there is no text at all.
LevelRead ReadLevel(const std::optional<std::string>& text, std::string source, int mode, int columns, int rows,
                    std::string whyMissing = {}) {
  LevelRead read;
  read.source = std::move(source);
  if (!text) {
    read.reason = std::move(whyMissing);
    return read;
  }
  read.level = ReadLevelText(*text, mode, columns, rows, &read.reason);
  return read;
}

// A level text is quoted whole in the log up to this size (a hex level is well under it).
constexpr std::size_t kLoggedLevelBytes = 4096;

// Every cell free again; a shape with step lines says how many free cells it had and has.
void ResetTiles(BoardModel& model, engine::Log& log) {
  if (model.Shape().WritesStepLog())
    log.Info("Map Position null....... " + std::to_string(model.ListPositions.size()) + " " +
             std::to_string(model.tiles.size()));
  model.ResetTiles();
}

// The level text as read, for a shape with step lines.
void LogLevelText(const BoardModel& model, const std::optional<std::string>& text, engine::Log& log) {
  if (model.Shape().WritesStepLog() && text) log.Info("Data " + engine::Printable(*text, kLoggedLevelBytes));
}

}  // namespace

void LevelSource::InstanceMap() {
  ResetTiles(Model(), ctx.log);
  if (play_.IsPuzzle())
    LoadPuzzle();
  else if (!play_.IS_INFINITE)
    LoadMap(false);
  else if (store_ && store_->HasStoredMap(play_))
    LoadMap(true);
  else
    CreateMap();
}

void LevelSource::LoadMap(bool infinite) {
  const BoardModel& model = Model();
  LevelRead read;
  if (infinite) {
    std::optional<std::string> text;
    if (store_) text = store_->StoredMap(play_);
    LogLevelText(model, text, ctx.log);
    read = ReadLevel(text, "stored board " + StoredMapKey(play_), play_.GAME_MODE, model.COLUMN, model.ROW);
  } else {
    std::string path = LevelFilePath(play_.GAME_MODE, play_.PACK, play_.LEVEL);
    std::string why;
    std::optional<std::string> text = ctx.resources.ReadText(path, &why);
    LogLevelText(model, text, ctx.log);
    read = ReadLevel(text, path, play_.GAME_MODE, model.COLUMN, model.ROW, why);
  }
  if (read.level) {
    ApplyLevel(*read.level);
    return;
  }
  if (read.reason.empty())
    ctx.log.Info("Level " + read.source + " not found; generating a board");
  else
    ctx.log.Warning("Level " + read.source + " refused (" + read.reason + "); generating a board");
  CreateMap();
}

void LevelSource::LoadPuzzle() {
  BoardModel& model = Model();
  std::string reason;
  if (std::optional<LevelData> level = ReadLevelText(puzzleText_, play_.GAME_MODE, model.COLUMN, model.ROW, &reason)) {
    ApplyLevel(*level);
    return;
  }
  // The app hands over only boards it made itself; a board that still cannot be read
  // shows no lines, and nothing is stored for it.
  ctx.log.Error("Board " + play_.PUZZLE + " refused (" + reason + ")");
  model.ShowGenerated({}, model.bridgePosition, model.ListPositions, model.totalTile);
}

void LevelSource::ApplyLevel(const LevelData& level) { Model().ShowLevel(level); }

void LevelSource::CreateMap(const GenerationPolicy& policy) {
  BoardModel& model = Model();
  const GameMode mode = GameModeFromNumber(play_.GAME_MODE).value_or(GameMode::Classic);
  GeneratedBoard made = Pipeway::CreateMap(model.COLUMN, model.ROW, mode, ctx.random, ctx.log, policy);
  generatorStats = {};
  generatorStats.attempts = made.stats.attempts;
  generatorStats.extraAttempts = made.stats.extraAttempts;
  if (made.ok) {
    model.ShowGenerated(made.lines, made.bridge, made.free, made.totalTile);
    ReportLevelMade();
    return;
  }
  const std::string size = std::to_string(model.COLUMN) + " x " + std::to_string(model.ROW);
  ctx.log.Warning("No generated " + size + " board passed the check in " + std::to_string(generatorStats.attempts) +
                  " attempts; showing a shipped level instead");
  if (ShowShippedLevel()) {
    generatorStats.shippedLevel = true;
    ReportLevelMade();
    return;
  }
  if (std::optional<GeneratedBoard> plain = BuildPlainBoard(model.COLUMN, model.ROW, mode, ctx.log)) {
    generatorStats.plainBoard = true;
    ctx.log.Warning("No shipped " + size + " level could be read; showing a plain built-in board");
    model.ShowGenerated(plain->lines, plain->bridge, plain->free, plain->totalTile);
    ReportLevelMade();
    return;
  }
  // Only a board size that no pack uses gets here: show no lines and store nothing.
  ctx.log.Error("No level can be made for a " + size + " board");
  ResetTiles(model, ctx.log);
  model.ShowGenerated({}, model.bridgePosition, model.ListPositions, model.totalTile);
}

bool LevelSource::ShowShippedLevel() {
  BoardModel& model = Model();
  const int mode = play_.GAME_MODE;
  std::vector<std::string> paths;
  for (int pack = 1; pack <= kPackCount; ++pack) {
    if (BoardSizeOf(model.rules, pack) != BoardSize{model.COLUMN, model.ROW}) continue;
    for (int level = 1; level <= kLevelsPerPack; ++level) {
      std::string path = LevelFilePath(mode, pack, level);
      if (ctx.resources.Exists(path)) paths.push_back(std::move(path));
    }
  }
  while (!paths.empty()) {
    const auto pick = static_cast<std::size_t>(ctx.random.Range(0, static_cast<int>(paths.size())));
    const std::string path = paths[pick];
    paths.erase(paths.begin() + static_cast<std::ptrdiff_t>(pick));
    std::string why;
    std::optional<std::string> text = ctx.resources.ReadText(path, &why);
    LevelRead read = ReadLevel(text, path, mode, model.COLUMN, model.ROW, why);
    if (!read.level) {
      if (!read.reason.empty()) ctx.log.Warning("Level " + path + " refused (" + read.reason + ")");
      continue;
    }
    ResetTiles(model, ctx.log);
    model.TrueLines.clear();
    model.Origins.clear();
    ctx.log.Warning("Showing shipped level " + path + " in place of a generated board");
    ApplyLevel(*read.level);
    return true;
  }
  return false;
}

}  // namespace Corvane::Pipeway
