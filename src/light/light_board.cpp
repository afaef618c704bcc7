// Play on the rotate-to-light board: laying out the tiles, putting a level on them,
// taps, hints, restart and the light check.
#include "light/light_board.h"

#include <algorithm>

namespace Corvane::Gridlamp {

namespace {

// The result tells whether the value was still in the list; the light search uses that as its test
// for a tile not reached before.
template <class T>
bool RemoveFirst(std::vector<T>& list, const T& value) {
  auto it = std::find(list.begin(), list.end(), value);
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

}  // namespace

// Makes one blank tile per cell, with ListPosition running along each row from the top. Types and
// rotations come later from ApplyLevel or CreateMap.
void LightBoard::Build(int columns, int rows) {
  COLUMN = columns;
  ROW = rows;
  ListPosition.clear();
  _needProcessPosition.clear();
  _processPosition.clear();
  RenderPosition.clear();
  ListTileInMap.clear();
  lineFXes.clear();
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < columns; ++x) {
      const GridPos position{static_cast<float>(x), static_cast<float>(y)};
      Tile tile;
      tile.Position = position;
      ListTileInMap.emplace(position, std::move(tile));
      ListPosition.push_back(position);
    }
  totalTile = ROW * COLUMN;
}

Tile* LightBoard::TileAt(GridPos position) {
  auto it = ListTileInMap.find(position);
  return it == ListTileInMap.end() ? nullptr : &it->second;
}

const Tile* LightBoard::TileAt(GridPos position) const {
  auto it = ListTileInMap.find(position);
  return it == ListTileInMap.end() ? nullptr : &it->second;
}

bool LightBoard::MapContainPosition(GridPos position) const {
  return position.x >= 0 && position.y >= 0 && position.x < static_cast<float>(COLUMN) &&
         position.y < static_cast<float>(ROW);
}

void LightBoard::ClearForNewLevel(bool reset) {
  CheckLightTiles.clear();
  CheckTiles.clear();
  Tiles.clear();
  // Glows are handed back before the list is cleared, since the list holds the pointers needed to
  // do it.
  for (const LineFX& fx : lineFXes)
    if (glow.despawn && fx.connectFx) glow.despawn(fx.connectFx);
  lineFXes.clear();
  if (reset)
    for (auto& [position, tile] : ListTileInMap) tile.Reset();
}

void LightBoard::ApplyLevel(const std::vector<CellRecord>& cells) {
  // Tiles holds the level shown, whichever way it came.
  Tiles.clear();
  for (const CellRecord& cell : cells) Tiles.push_back(CellText(cell));
  for (const CellRecord& cell : cells)
    if (Tile* tile = TileAt({static_cast<float>(cell.x), static_cast<float>(cell.y)}))
      tile->SetParams(cell.direction, cell.target, cell.type);
}

// Call it once the tiles have their types. The position -1,-1 means no power plant found yet, so
// the first one in row order is kept.
void LightBoard::StartLevel() {
  totalDot = 0;
  powerPosition = {-1, -1};
  for (const GridPos& position : ListPosition) {
    const Tile& tile = *TileAt(position);
    if (tile.IsHouseTile()) ++totalDot;
    if (tile.IsPowerPlantTile() && powerPosition == GridPos(-1, -1)) powerPosition = position;
  }
  UpdateInfo();
  CheckConnection(false);
}

// Starts the counts afresh for a new level or a restart. rotateTarget counts tiles, not turns: a
// tile three turns from its solution adds one, which matches how Tap counts moves. tilePosition is
// set to a place no tile has, so the first tap counts. complete must be false before
// CheckConnection, which otherwise returns at once.
void LightBoard::UpdateInfo() {
  rotateNumber = 0;
  complete = false;
  usedHint = false;
  rotateTarget = 0;
  for (const auto& [position, tile] : ListTileInMap)
    if (!tile.SameDirection()) ++rotateTarget;
  rotateAccept = RotateAccept(rotateTarget);
  tilePosition = {-99, -99};
  if (events.countsChanged) events.countsChanged();
}

void LightBoard::Tap(GridPos position) {
  Tile* tile = TileAt(position);
  if (!tile || complete || _stopped) return;
  // A waiting hint is spent on the tapped tile: it adds no move and sends no tileTurned, but
  // usedHint is set. Without one, a tile already hinted ignores the tap.
  if (chooseTile2Hint) {
    HintState(false);
    usedHint = true;
    tile->Hint();
  } else {
    if (tile->Hinted) return;
    tile->Touch();
    // Taps in a row on one tile count once: turning it on is one move.
    if (tile->Position != tilePosition) {
      tilePosition = tile->Position;
      ++rotateNumber;
    }
    if (events.tileTurned) events.tileTurned(position);
  }
  CheckConnection(false);
}

void LightBoard::Hint() {
  // Asking again while a hint is waiting calls it off, and usedHint stays unset because only Tap
  // sets it.
  if (!complete) HintState(!chooseTile2Hint);
}

void LightBoard::HintState(bool waitHint) {
  chooseTile2Hint = waitHint;
  if (events.hintStateChanged) events.hintStateChanged(waitHint);
}

void LightBoard::Refresh() {
  for (auto& [position, tile] : ListTileInMap) tile.Refresh();
  HintState(false);
  UpdateInfo();
  CheckConnection(false);
}

std::vector<int> LightBoard::GetDirections(GridPos position) const {
  const Tile* tile = TileAt(position);
  return tile ? tile->Arms() : std::vector<int>{};
}

bool LightBoard::Joined(GridPos p, GridPos q) const {
  const Tile* a = TileAt(p);
  const Tile* b = TileAt(q);
  const int d = Direction(q - p);
  // Both tiles need an arm on the shared side: arm 1 of one meets arm 3 of the other. A negative
  // direction is refused before it is used as an arm.
  return a && b && d >= 0 && a->HasArm(d) && b->HasArm((d + 2) % 4);
}

void LightBoard::DespawnGlowAt(std::size_t index) {
  if (glow.despawn && lineFXes[index].connectFx) glow.despawn(lineFXes[index].connectFx);
  lineFXes.erase(lineFXes.begin() + static_cast<std::ptrdiff_t>(index));
}

// Searches outward from the power plant. CheckTiles holds the tiles not reached yet and
// CheckLightTiles the reached ones whose neighbours are still to be looked at; what remains in
// CheckTiles at the end is dark.
void LightBoard::CheckConnection(bool /*isHint*/) {
  if (complete) return;
  CheckTiles.clear();
  for (const GridPos& position : ListPosition)
    if (position != powerPosition) CheckTiles.push_back(position);
  CheckLightTiles.assign(1, powerPosition);
  lightDot = 0;
  // The power plant counts as lit from the start and is left out of CheckTiles, so the search
  // neither counts nor queues it again.
  lightTile = 1;
  // Each step takes one tile off the queue and a tile enters it at most once, so one step per cell
  // is enough.
  for (int step = 0; step < ROW * COLUMN && !CheckLightTiles.empty(); ++step) CheckNextTileIsLight(CheckLightTiles.front());
  if (events.countsChanged) events.countsChanged();

  for (const GridPos& dark : CheckTiles) {
    // Runs backwards because DespawnGlowAt erases the entry and shifts those behind it.
    for (std::size_t i = lineFXes.size(); i-- > 0;)
      if (lineFXes[i].ofPosition(dark)) DespawnGlowAt(i);
    if (Tile* tile = TileAt(dark)) tile->LightEffect(false, false);
  }
  // A glow between two tiles that are both lit through other cables, but no longer
  // face each other, would be left behind by the search: it only looks along arms.
  for (std::size_t i = lineFXes.size(); i-- > 0;)
    if (!Joined(lineFXes[i].pos1, lineFXes[i].pos2)) DespawnGlowAt(i);

  // Every tile must be lit, not only the houses. complete is set before the event, so listeners
  // already see the solved state and later taps are refused.
  if (!CheckTiles.empty()) return;
  complete = true;
  if (events.solved) events.solved();
}

void LightBoard::CheckNextTileIsLight(GridPos position) {
  const GridPos p = position;
  for (int arm : GetDirections(p)) {
    const GridPos q = p + DirectionVector(arm);
    if (!MapContainPosition(q)) continue;
    Tile& next = *TileAt(q);
    if (next.HasArm((arm + 2) % 4)) {
      // False for a tile reached by another way, which keeps loops from being counted twice; the
      // glow between the pair is still added below.
      if (RemoveFirst(CheckTiles, q)) {
        CheckLightTiles.push_back(q);
        next.LightEffect(true, false);
        ++lightTile;
        if (next.IsHouseTile()) ++lightDot;
      }
      const bool shown = std::any_of(lineFXes.begin(), lineFXes.end(), [&](const LineFX& fx) { return fx.ofLine(p, q); });
      if (!shown) lineFXes.push_back(LineFX{p, q, glow.spawn ? glow.spawn(p, q) : nullptr});
    } else {
      for (std::size_t i = 0; i < lineFXes.size(); ++i)
        if (lineFXes[i].ofLine(p, q)) {
          // The erase shifts the list, so the loop ends here rather than go on with a stale index.
          DespawnGlowAt(i);
          break;
        }
    }
  }
  // New tiles were added at the back, so this takes p from the front and the next step goes on
  // with the oldest one waiting.
  RemoveFirst(CheckLightTiles, p);
}

}  // namespace Corvane::Gridlamp
