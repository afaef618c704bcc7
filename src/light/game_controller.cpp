/*
 * Puts a level on the light board and joins the board's events to the view hooks and the glow
 * pool. Start sizes the board, fits the camera and builds the tiles before NewMap fills them, and
 * later levels of the same size go through NewMap alone. An endless game loads its stored board or
 * else generates and stores one, while a numbered level is read from its file. Both loads fall
 * back to the generator when the text is missing or refused. The model changes first and SyncView
 * then draws the changed tiles.
 */
#include "light/game_controller.h"

#include "engine/context.h"
#include "light/level_text.h"
#include "shell/theme.h"
#include "state/constant.h"
#include "state/format.h"
#include "state/settings.h"

namespace Corvane::Gridlamp {

// The lambdas look up the hooks when an event fires, so the coordinator and views may set them
// after construction. Each holds this, so the controller must stay at one address.
GameController::GameController(engine::Context& context) : ctx(context) {
  board_.events.countsChanged = [this] { PlayInfo(); };
  board_.events.tileTurned = [this](GridPos) {
    if (onTileTurned) onTileTurned();
  };
  board_.events.hintStateChanged = [this](bool waiting) {
    if (onHintStateChanged) onHintStateChanged(waiting);
  };
  board_.events.solved = [this] { Solved(); };
  board_.glow.spawn = [this](GridPos p, GridPos q) -> ConnectFX* {
    // The pool exists only after the first RenderMap; until then a line is kept in the model
    // without a picture.
    if (!poolFx_) return nullptr;
    engine::Node& fx = poolFx_->Get();
    const engine::Vec3 a = Position2Vec3(p);
    const engine::Vec3 b = Position2Vec3(q);
    fx.position = {(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, 0};
    // Two cells with the same x lie one above the other, so their glow is turned by 90 degrees; it
    // sits halfway between the two centres.
    fx.rotation = {0, 0, p.x == q.x ? 90.0f : 0.0f};
    return fx.GetBehaviour<ConnectFX>();
  };
  board_.glow.despawn = [this](ConnectFX* fx) {
    if (poolFx_ && fx) poolFx_->Release(fx->GetNode());
  };
}

GameController::~GameController() = default;

void GameController::Start(const PlayState& request) {
  play_ = request;
  // The theme is read once, and before RenderMap, because the glow pool copies the connected
  // colour when it is first made.
  if (!themeTaken_) {
    themeTaken_ = true;
    const iTheme& theme = ctx.Get<iTheme>();
    colors.connected = theme.getColor(ePalette::Primary, eColor::Dark, esColor::Surface, eColorType::Background);
    hintActiveColor = theme.getColor(ePalette::Primary, eColor::Main, esColor::Background, eColorType::Background);
  }
  if (!GetNode().ActiveSelf()) GetNode().SetActive(true);
  cursor = {0, 0};
  cursorShown = false;
  CheckMapSize();
  UpdateOrthographic();
  RenderMap();
  // RenderMap has just built fresh tiles, so they need no reset; GoToNextLevel passes true because
  // it reuses the tiles of the solved level.
  NewMap(false);
}

void GameController::NewMap(bool reset) {
  board_.ClearForNewLevel(reset);
  if (poolFx_) poolFx_->ReleaseAll();
  ctx.log.Info(Format("Instance map {0}", play_.IS_INFINITE));
  if (play_.IS_INFINITE) {
    if (ctx.Get<Settings>().HasStoredBoard(play_.GAME_MODE, play_.PACK))
      LoadMap(true);
    else
      CreateMap();
  } else {
    LoadMap(false);
  }
  // Needs the level's tiles in place: it finds the power plant, zeroes the counts and runs the
  // first light check. UpdateInfo comes after it so the texts show the new counts.
  board_.StartLevel();
  UpdateInfo();
  completePanelOpen = false;
  if (onCompletePanelClosed) onCompletePanelClosed();
  SyncView();
}

std::string GameController::StoredMapKey() const {
  return Constant::StoredBoardKey(play_.GAME_MODE, play_.PACK);
}

void GameController::LoadMap(bool infinite) {
  std::optional<std::string> text;
  std::string source;
  if (infinite) {
    source = "stored board " + StoredMapKey();
    text = ctx.Get<Settings>().StoredBoard(play_.GAME_MODE, play_.PACK);
  } else {
    source = LevelFilePath(play_.GAME_MODE, play_.PACK, play_.LEVEL);
    text = ctx.resources.ReadText(source);
  }
  ctx.log.Info(Format("Data json {0} {1} {2} {3}", text.value_or(""), play_.GAME_MODE, play_.PACK, play_.LEVEL));
  std::string reason = "not found";
  if (text) {
    if (auto cells = ReadLevelText(*text, board_.COLUMN, board_.ROW, &reason)) {
      board_.ApplyLevel(*cells);
      return;
    }
  }
  // Nothing of a refused level is on the tiles: it is checked whole before any is set.
  ctx.log.Exception("Exception " + source + ": " + reason + "; generating a board");
  CreateMap();
}

void GameController::CreateMap() {
  board_.CreateMap(ctx.random);
  if (board_.generatorStats.attempts > 1 || board_.generatorStats.fallback)
    ctx.log.Info(Format("Light board grown {0} times{1}", board_.generatorStats.attempts,
                        board_.generatorStats.fallback ? "; the comb tree was used" : ""));
  // Only an endless board is stored: a generated stand-in for an unreadable level file
  // must not overwrite the board an endless run keeps.
  if (play_.IS_INFINITE) SaveMap();
}

void GameController::SaveMap() {
  const std::string text = LevelText(board_.Tiles);
  ctx.log.Info("Map " + text);
  ctx.Get<Settings>().StoredBoard(play_.GAME_MODE, play_.PACK, text);
}

// Solved calls this for an endless game, so the next NewMap grows a new board instead of loading
// the solved one.
void GameController::DeleteMap() { ctx.Get<Settings>().DeleteStoredBoard(play_.GAME_MODE, play_.PACK); }

GameController& CreateLightBoard(engine::Context& ctx) {
  engine::Node& node = ctx.scene.World().AddChild("LightGame");
  node.SetActive(false);
  GameController& board = node.AddBehaviour<GameController>(ctx);
  board.background = &node.AddChild("Background");
  board.MapTile = &node.AddChild("MapTile");
  return board;
}

}  // namespace Corvane::Gridlamp
