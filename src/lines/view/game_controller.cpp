#include "lines/view/game_controller.h"

#include <algorithm>
#include <optional>

#include "lines/rules/board_resume.h"
#include "lines/shape/hex_board_size.h"
#include "lines/level/hex_level_file.h"
#include "lines/level/level_file.h"
#include "lines/shape/pack_board_size.h"
#include "engine/context.h"
#include "lines/generator/create_map.h"
#include "state/constant.h"
#include "state/format.h"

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
  read.level = ReadBoardLevelText(*text, mode, columns, rows, &read.reason);
  return read;
}

}  // namespace

GameController::GameController(engine::Context& context) : ctx(context) {
  board_.log = &ctx.log;
  board_.events.leaked = [this] {
    if (onLeaked) onLeaked();
  };
  board_.events.lineFinished = [this](float pitch) {
    if (onLineFinished) onLineFinished(pitch);
  };
  board_.events.countsChanged = [this] { PlayInfo(); };
  board_.events.assistFailed = [this](GridPos tapped) { ShakeCell(tapped); };
  board_.events.assisted = [this](const std::vector<GridPos>& route) { ShowRoute(route); };
  board_.events.solved = [this] {
    ctx.prefs->DeleteKey(BoardInProgressKey(play_));
    savedProgress_.clear();
    if (play_.LEVEL < kMaxLevel) play_.LEVEL += 1;
    if (play_.IS_INFINITE) DeleteMap();
    if (onBoardSolved) onBoardSolved({board_.Perfect(), board_.numberTouch, board_.numberHint, play_});
    StartNextLevel();
  };
}

GameController::~GameController() = default;

void GameController::Start(const PlayState& request) {
  play_ = request;
  play_.LEVEL = std::clamp(play_.LEVEL, 1, kMaxLevel);
  Model().rules = play_.Rules();
  if (!GetNode().ActiveSelf()) GetNode().SetActive(true);
  UpdateMap();
  NewMap();
}

void GameController::NewMap() {
  BoardModel& model = Model();
  model.TrueLines.clear();
  model.Origins.clear();
  model.UserLines.clear();
  Drag().tempLines.clear();
  InstanceMap();
  board_.ResetPlayState();
  RestoreBoardInProgress();
  LevelInfo();
  CloseCompletePanel();
  SyncView();
  ResetKeyCursor();
}

void GameController::InstanceMap() {
  Model().ResetTiles();
  if (!play_.IS_INFINITE)
    LoadMap(false);
  else if (ctx.prefs->HasKey(StoredMapKey()))
    LoadMap(true);
  else
    CreateMap();
}

std::string GameController::StoredMapKey() const {
  return Format(Constant::MAP_CURRENT_DATA, play_.GAME_MODE, play_.PACK);
}

void GameController::LoadMap(bool infinite) {
  const BoardModel& model = Model();
  LevelRead read;
  if (infinite) {
    std::optional<std::string> text;
    if (ctx.prefs->HasKey(StoredMapKey())) text = ctx.prefs->GetString(StoredMapKey());
    read = ReadLevel(text, "stored board " + StoredMapKey(), play_.GAME_MODE, model.COLUMN, model.ROW);
  } else {
    std::string path = LevelFilePath(play_.GAME_MODE, play_.PACK, play_.LEVEL);
    std::string why;
    std::optional<std::string> text = ctx.resources.ReadText(path, &why);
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

void GameController::ApplyLevel(const LevelData& level) { Model().ShowLevel(level); }

void GameController::CreateMap(const GenerationPolicy& policy) {
  BoardModel& model = Model();
  const GameMode mode = GameModeFromNumber(play_.GAME_MODE).value_or(GameMode::Classic);
  GeneratedBoard made = Pipeway::CreateMap(model.COLUMN, model.ROW, mode, ctx.random, ctx.log, policy);
  generatorStats = {};
  generatorStats.attempts = made.stats.attempts;
  generatorStats.extraAttempts = made.stats.extraAttempts;
  if (made.ok) {
    model.ShowGenerated(made.lines, made.bridge, made.free, made.totalTile);
    StoreGenerated();
    return;
  }
  const std::string size = std::to_string(model.COLUMN) + " x " + std::to_string(model.ROW);
  ctx.log.Warning("No generated " + size + " board passed the check in " + std::to_string(generatorStats.attempts) +
                  " attempts; showing a shipped level instead");
  if (ShowShippedLevel()) {
    generatorStats.shippedLevel = true;
    StoreGenerated();
    return;
  }
  if (std::optional<GeneratedBoard> plain = BuildPlainBoard(model.COLUMN, model.ROW, mode, ctx.log)) {
    generatorStats.plainBoard = true;
    ctx.log.Warning("No shipped " + size + " level could be read; showing a plain built-in board");
    model.ShowGenerated(plain->lines, plain->bridge, plain->free, plain->totalTile);
    StoreGenerated();
    return;
  }
  // Only a board size that no pack uses gets here: show no lines and store nothing.
  ctx.log.Error("No level can be made for a " + size + " board");
  model.ResetTiles();
  model.ShowGenerated({}, model.bridgePosition, model.ListPositions, model.totalTile);
}

bool GameController::ShowShippedLevel() {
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
    model.ResetTiles();
    model.TrueLines.clear();
    model.Origins.clear();
    ctx.log.Warning("Showing shipped level " + path + " in place of a generated board");
    ApplyLevel(*read.level);
    return true;
  }
  return false;
}

void GameController::SaveBoardInProgress() {
  if (board_.complete) return;
  BoardInProgress progress;
  progress.level = play_.LEVEL;
  progress.moves = board_.numberTouch;
  progress.hints = board_.numberHint;
  progress.lines = Model().UserLines;
  progress.strokes = board_.Strokes();
  bool anyLine = false;
  for (const auto& [key, cells] : progress.lines) anyLine = anyLine || !cells.empty();
  const std::string key = BoardInProgressKey(play_);
  if (!anyLine) {
    if (!savedProgress_.empty()) ctx.prefs->DeleteKey(key);
    savedProgress_.clear();
    return;
  }
  std::string text = WriteBoardInProgress(progress);
  if (text == savedProgress_) return;
  ctx.prefs->SetString(key, text);
  savedProgress_ = std::move(text);
}

void GameController::RestoreBoardInProgress() {
  savedProgress_.clear();
  const std::string key = BoardInProgressKey(play_);
  if (!ctx.prefs->HasKey(key)) return;
  const std::string text = ctx.prefs->GetString(key);
  std::string reason;
  std::optional<BoardInProgress> progress = ReadBoardInProgress(text, Model().COLUMN, Model().ROW, &reason);
  if (!progress) {
    ctx.log.Warning("Board in progress " + key + " refused (" + reason + "); starting the level afresh");
    ctx.prefs->DeleteKey(key);
    return;
  }
  // A board kept for another level of the pack waits until a stroke here replaces it.
  if (progress->level != play_.LEVEL) return;
  if (!progress->strokesRefused.empty())
    ctx.log.Warning("Board in progress " + key + ": strokes refused (" + progress->strokesRefused +
                    "); undo starts from the stored lines");
  std::string why;
  if (progress->strokes &&
      board_.ReplayStrokes(*progress->strokes, progress->lines, progress->moves, progress->hints, &why)) {
    savedProgress_ = text;
    ctx.log.Info("Board in progress " + key + " restored at level " + std::to_string(play_.LEVEL));
    return;
  }
  if (progress->strokes)
    ctx.log.Warning("Board in progress " + key + ": strokes refused (" + why + "); undo starts from the stored lines");
  if (!board_.Replay(progress->lines)) {
    ctx.log.Warning("Board in progress " + key + " does not fit level " + std::to_string(play_.LEVEL) +
                    "; starting the level afresh");
    ctx.prefs->DeleteKey(key);
    return;
  }
  board_.numberHint = std::min(progress->hints, static_cast<int>(Model().TrueLines.size()));
  board_.numberTouch = std::max(progress->moves, board_.numberHint);
  savedProgress_ = text;
  ctx.log.Info("Board in progress " + key + " restored at level " + std::to_string(play_.LEVEL));
}

void GameController::SaveMap() {
  ctx.prefs->SetString(StoredMapKey(), WriteLevelText(Model().TrueLines, Model().bridgePosition, play_.GAME_MODE));
}

void GameController::StoreGenerated() {
  // The hex board stores a generated board only as the endless board under way: a
  // normal level made up for a missing file must not overwrite it.
  if (Model().rules.hexBoard && !play_.IS_INFINITE) return;
  SaveMap();
}

void GameController::DeleteMap() { ctx.prefs->DeleteKey(StoredMapKey()); }

GameController& CreateHexBoard(engine::Context& ctx) {
  engine::Node& board = ctx.scene.World().AddChild("GameHex");
  board.SetActive(false);
  GameHex& controller = board.AddBehaviour<GameHex>(ctx);
  controller.MapTile = &board.AddChild("MapTile");
  return controller;
}

GameController& CreateSquareBoard(engine::Context& ctx) {
  engine::Node& board = ctx.scene.World().AddChild("GameController");
  board.SetActive(false);
  GameController& controller = board.AddBehaviour<GameController>(ctx);
  controller.MapTile = &board.AddChild("MapTile");
  return controller;
}

}  // namespace Corvane::Pipeway
