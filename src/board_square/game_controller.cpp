/*
 * Obtains a level for the square board and puts it on the tiles. Enabling the board lays it out
 * and then runs NewMap, which empties the line tables and takes a level from a shipped file, a
 * stored endless board or the generator. Loading fills the solution and end points and leaves the
 * uncovered cells in ListPositions; ShowOrigin then turns these tables into tile types and empty
 * player lines.
 */
#include "board_square/game_controller.h"

#include <algorithm>

#include "board_square/level_file.h"
#include "engine/context.h"
#include "state/constant.h"
#include "state/format.h"

namespace Corvane::Pipeway {

GameController::GameController(engine::Context& context)
    : ctx(context),
      directions(kSquareDirections.begin(), kSquareDirections.end()),
      distance2Connect(SquareConnectCodes()) {}

GameController::~GameController() = default;

void GameController::OnEnable() {
  UpdateMap();
  NewMap();
}

// InstanceMap comes before LevelInfo because the counter texts use totalLine and totalTile, which
// loading sets. ResetPlayState stands between them so that the texts show zeroed counters and not
// those of the previous level.
void GameController::NewMap() {
  TrueLines.clear();
  Origins.clear();
  UserLines.clear();
  tempLines.clear();
  InstanceMap();
  ResetPlayState();
  LevelInfo();
  CloseCompletePanel();
}

// A stored endless board is shown again until it is solved; UpdateTiles then deletes it, so the
// next call here reaches CreateMap.
void GameController::InstanceMap() {
  ResetTiles();
  if (!Constant::IS_INFINITE)
    LoadMap(false);
  else if (ctx.prefs->HasKey(StoredMapKey()))
    LoadMap(true);
  else
    CreateMap();
}

// A list of COLUMN * ROW entries (20 on a 4 by 5 board) counts as whole and becomes the template.
// A shorter one has lost cells to the last level and is refilled from the template, which must
// happen before the loop below so that it reaches those cells too.
void GameController::ResetTiles() {
  if (ListPositions.size() == static_cast<size_t>(COLUMN) * static_cast<size_t>(ROW))
    MapPositions = ListPositions;
  else
    ListPositions = MapPositions;
  bridgePosition = nullPosition;
  for (GridPos position : ListPositions)
    if (Tile* tile = TileAt(position)) tile->Reset(true);
}

std::string GameController::StoredMapKey() const {
  return Format(Constant::MAP_CURRENT_DATA, Constant::GAME_MODE, Constant::PACK);
}

// Relies on ResetTiles having refilled ListPositions. A missing or refused text falls back to
// CreateMap before the line tables are touched.
void GameController::LoadMap(bool infinite) {
  std::string source;
  std::optional<std::string> text;
  if (infinite) {
    source = "stored board " + StoredMapKey();
    if (ctx.prefs->HasKey(StoredMapKey())) text = ctx.prefs->GetString(StoredMapKey());
  } else {
    source = "Data/" + std::to_string(Constant::GAME_MODE) + "/" + std::to_string(Constant::PACK) + "/lv_" +
             std::to_string(Constant::LEVEL);
    text = ctx.resources.ReadText(source);
  }
  if (!text) {
    ctx.log.Info("Level " + source + " not found; generating a board");
    CreateMap();
    return;
  }
  std::string reason;
  std::optional<LevelData> level = ReadLevelText(*text, Constant::GAME_MODE, COLUMN, ROW, &reason);
  if (!level) {
    ctx.log.Warning("Level " + source + " refused (" + reason + "); generating a board");
    CreateMap();
    return;
  }
  bridgePosition = level->bridge;
  for (const auto& [key, cells] : level->lines) {
    TrueLines[key] = cells;
    Origins[key] = {cells.front(), cells.back()};
    for (GridPos cell : cells) {
      // A bridge cell is listed by both lines crossing it and is already gone the second time;
      // erasing end() would be undefined.
      auto free = std::find(ListPositions.begin(), ListPositions.end(), cell);
      if (free != ListPositions.end()) ListPositions.erase(free);
    }
  }
  totalTile = level->cellEntries;
  DisplayMap(true);
}

void GameController::DisplayMap(bool loadFromSave) {
  if (!loadFromSave) {
    Origins.clear();
    TrueLines.clear();
    for (const auto& [key, cells] : GameLines) {
      if (cells.empty()) continue;
      int k = static_cast<int>(Origins.size());
      Origins[k] = {cells.front(), cells.back()};
      TrueLines[k] = cells;
    }
    GameLines.clear();
    for (const auto& [position, tile] : ListTileInMap) tile->Reset(true);
  }
  ShowOrigin();
}

void GameController::ShowOrigin() {
  UserLines.clear();
  int i = 0;
  for (const auto& [key, ends] : Origins) {
    for (GridPos end : ends)
      if (Tile* tile = TileAt(end)) tile->SetParams(TileType::Origin, i, false);
    // The bare lookup creates an empty line. CheckComplete compares the sizes of UserLines and
    // Origins, and Hint skips keys that UserLines lacks.
    UserLines[i];
    ++i;
  }
  totalLine = i;
  // What is still in ListPositions belongs to no line, hence frozen.
  for (GridPos position : ListPositions)
    if (Tile* tile = TileAt(position)) tile->SetParams(TileType::Freeze, -1, false);
  if (bridgePosition != nullPosition)
    if (Tile* tile = TileAt(bridgePosition)) tile->SetParams(TileType::Bridge, -1, false);
}

void GameController::SaveMap() {
  ctx.prefs->SetString(StoredMapKey(), WriteLevelText(TrueLines, bridgePosition, Constant::GAME_MODE));
}

void GameController::DeleteMap() { ctx.prefs->DeleteKey(StoredMapKey()); }

bool GameController::PositionAvailable(GridPos position) const {
  if (position.x < 0 || position.x >= COLUMN || position.y < 0 || position.y >= ROW) return false;
  return std::find(ListPositions.begin(), ListPositions.end(), position) != ListPositions.end();
}

GameController& CreateSquareBoard(engine::Context& ctx) {
  engine::Node& board = ctx.scene.World().AddChild("GameController");
  // Deactivated before the behaviour is added, so OnEnable waits until MapTile is set and the
  // caller has chosen a level.
  board.SetActive(false);
  GameController& controller = board.AddBehaviour<GameController>(ctx);
  controller.MapTile = &board.AddChild("MapTile");
  return controller;
}

}  // namespace Corvane::Pipeway
