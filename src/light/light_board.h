// The rules of the rotate-to-light board on plain data: the cells and their tiles, a
// level put on them (from text or from the generator), taps, hints and restart, the
// light check that spreads light from the power plant, and the counters. No scene
// nodes: what happens is raised through `events`, and the glow effects between lit
// tiles come from `glow`, so the whole game runs headless in tests and tools.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "light/level_text.h"
#include "light/tile.h"

namespace engine {
class Random;
}

namespace Corvane::Gridlamp {

class ConnectFX;

// One glow effect between two connected tiles.
struct LineFX {
  GridPos pos1;
  GridPos pos2;
  ConnectFX* connectFx = nullptr;
  bool ofPosition(GridPos pos) const { return pos1 == pos || pos2 == pos; }
  bool ofLine(GridPos p1, GridPos p2) const { return (pos1 == p1 && pos2 == p2) || (pos1 == p2 && pos2 == p1); }
};

// Where glow effects come from; both may be left empty (then no effect objects exist,
// only their records).
struct GlowSource {
  std::function<ConnectFX*(GridPos, GridPos)> spawn;
  std::function<void(ConnectFX*)> despawn;
};

// What the rules report, after it happened (each may be left empty).
struct LightBoardEvents {
  std::function<void(GridPos)> tileTurned;           // a tap turned a tile
  std::function<void()> countsChanged;               // rotateNumber, lit tiles or lit houses
  std::function<void(bool waiting)> hintStateChanged;  // the hint button waits for a tile, or not
  std::function<void()> solved;                      // every tile is lit
};

// How the last CreateMap went.
struct LightGeneratorStats {
  int attempts = 0;       // trees grown; more than 1 when one left cells outside the tree
  bool fallback = false;  // no grown tree covered the board: the fixed comb tree was used
};

class LightBoard {
 public:

  int COLUMN = 4;
  int ROW = 5;
  std::unordered_map<GridPos, Tile> ListTileInMap;
  std::vector<GridPos> ListPosition;  // row-major: row 0 first, column 0 first in a row
  // Generator working lists.
  std::vector<GridPos> RenderPosition, _needProcessPosition, _processPosition;
  std::vector<std::string> Tiles;  // the level shown, one cell text per entry
  // Light check working lists.
  std::vector<GridPos> CheckLightTiles, CheckTiles;

  int rotateNumber = 0;
  int rotateTarget = 0;
  int rotateAccept = 0;
  bool complete = false;
  bool usedHint = false;
  std::vector<LineFX> lineFXes;
  GridPos tilePosition{-99, -99};
  GridPos powerPosition{-1, -1};
  bool _stopped = false;
  bool chooseTile2Hint = false;
  int totalTile = 0, lightTile = 0;
  int totalDot = 0, lightDot = 0;

  LightBoardEvents events;
  GlowSource glow;
  LightGeneratorStats generatorStats;
  // Trees grown before the fixed comb tree is used.
  int treeAttempts = 32;

  // Lays out columns x rows fresh tiles.
  void Build(int columns, int rows);
  Tile* TileAt(GridPos position);
  const Tile* TileAt(GridPos position) const;
  bool MapContainPosition(GridPos position) const;

  // Clears the working lists and every glow effect; with `reset` every tile too.
  void ClearForNewLevel(bool reset);
  // Puts checked records on the tiles (ReadLevelText has refused anything short).
  void ApplyLevel(const std::vector<CellRecord>& cells);
  // Generates a level into the tiles and `Tiles`.
  void CreateMap(engine::Random& random);
  // After a level is on the tiles: counts houses, finds the power plant, resets the
  // counters and lights the board.
  void StartLevel();
  void UpdateInfo();

  // A tap on the tile at a position (input is already known to be allowed).
  void Tap(GridPos position);
  // The hint button: wait for a tile to solve, or stop waiting.
  void Hint();
  void HintState(bool waitHint);
  // The restart button: every tile back to its start, counters cleared.
  void Refresh();
  // Badge for the solved level: few enough taps and no hint.
  bool Badge() const { return rotateNumber <= rotateAccept && !usedHint; }

  // The light check, run after every tap (the argument has no effect).
  void CheckConnection(bool isHint = false);
  void CheckNextTileIsLight(GridPos position);
  std::vector<int> GetDirections(GridPos position) const;

  // Generator steps.
  void NextPosition(GridPos position, bool leaf);
  void AddLeaf(GridPos position);
  bool PositionAvailable(GridPos position) const;

 private:
  bool GrowTree(engine::Random& random);
  void BuildCombTree();
  void Join(GridPos grown, GridPos from);
  void PlacePieces(engine::Random& random);
  void DespawnGlowAt(std::size_t index);
  // The two cells' cables meet each other.
  bool Joined(GridPos p, GridPos q) const;

  // The random source of the CreateMap under way (its steps draw from it).
  engine::Random* random_ = nullptr;
};

// The level text the generator makes for a board of columns x rows, as the game
// stores it (for tools and benchmarks).
std::string GenerateLevelText(int columns, int rows, engine::Random& random, LightGeneratorStats* stats = nullptr);

// Tap allowance for the badge: rotateTarget x 1.3, to the nearest integer, halves up.
constexpr int RotateAccept(int rotateTarget) { return (rotateTarget * 13 + 5) / 10; }

}  // namespace Corvane::Gridlamp
