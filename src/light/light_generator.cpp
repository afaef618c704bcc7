// The generator of the rotate-to-light board: a random spanning tree of cable
// connections over the board, the pieces its connections call for (houses at the
// leaves, the power plant on a random cell), and scrambled rotations.
#include <algorithm>

#include "engine/random.h"
#include "light/light_board.h"

namespace Corvane::Gridlamp {

namespace {

template <class T>
bool Contains(const std::vector<T>& list, const T& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

template <class T>
void Remove(std::vector<T>& list, const T& value) {
  auto it = std::find(list.begin(), list.end(), value);
  if (it != list.end()) list.erase(it);
}

template <class T>
T TakeAt(std::vector<T>& list, int index) {
  T value = list[static_cast<std::size_t>(index)];
  list.erase(list.begin() + index);
  return value;
}

}  // namespace

// Refusing cells already in _processPosition keeps the growth a tree: a second way into a joined
// cell would close a loop.
bool LightBoard::PositionAvailable(GridPos position) const {
  return MapContainPosition(position) && !Contains(_processPosition, position);
}

void LightBoard::Join(GridPos grown, GridPos from) {
  _needProcessPosition.push_back(grown);
  _processPosition.push_back(grown);
  Remove(RenderPosition, grown);
  TileAt(grown)->AddConnect(from);
  Tile& parent = *TileAt(from);
  parent.AddConnect(grown);
  // A cell with three connections stops being a parent, since no shape has four arms.
  if (parent.NumberConnect() >= 3) Remove(_needProcessPosition, from);
}

// Grows the tree by at most one cell: tries the four neighbours in random order, drops each
// blocked one from `steps` and joins the first free one. The position comes by value because Join
// can erase that very entry from _needProcessPosition.
void LightBoard::NextPosition(GridPos position, bool leaf) {
  if (!random_ || !TileAt(position)) return;  // only inside CreateMap
  std::vector<GridPos> steps(directions.begin(), directions.end());
  while (!steps.empty()) {
    const int index = random_->Range(0, static_cast<int>(steps.size()));
    const GridPos next = position + steps[static_cast<std::size_t>(index)];
    if (PositionAvailable(next)) {
      Join(next, position);
      return;
    }
    steps.erase(steps.begin() + index);
  }
  // With no free neighbour left the end is marked, so Leaf() turns false and later rounds of
  // GrowTree pass it over.
  if (leaf) TileAt(position)->Stopped = true;
}

// Works from the opposite side to NextPosition: a cell still outside looks for a neighbour that
// can take one more connection. If there is none, it stays in RenderPosition for a later round.
void LightBoard::AddLeaf(GridPos position) {
  if (!random_ || !TileAt(position)) return;  // only inside CreateMap
  std::vector<GridPos> steps(directions.begin(), directions.end());
  while (!steps.empty()) {
    const int index = random_->Range(0, static_cast<int>(steps.size()));
    const GridPos parent = position + steps[static_cast<std::size_t>(index)];
    if (Contains(_needProcessPosition, parent)) {
      Join(position, parent);
      return;
    }
    steps.erase(steps.begin() + index);
  }
}

// Grows one tree in three passes: random growth, lengthening the ends, then attaching what is
// left. Returns false when cells stay outside, for example one whose neighbours all have three
// connections.
bool LightBoard::GrowTree(engine::Random& random) {
  Tiles.clear();
  RenderPosition = ListPosition;
  _needProcessPosition.clear();
  _processPosition.clear();
  for (auto& [position, tile] : ListTileInMap) {
    tile.Connection.clear();
    tile.Stopped = false;
  }
  const GridPos seed = TakeAt(RenderPosition, random.Range(0, static_cast<int>(RenderPosition.size())));
  _needProcessPosition.push_back(seed);
  _processPosition.push_back(seed);

  // Each try adds one cell or none. A 4 x 5 board gets 20 tries for the 19 cells besides the seed,
  // so two blocked tries already leave work for the later passes.
  for (int i = 0; i < ROW * COLUMN && !_needProcessPosition.empty(); ++i)
    NextPosition(_needProcessPosition[static_cast<std::size_t>(random.Range(0, static_cast<int>(_needProcessPosition.size())))],
                 false);
  for (int round = 0; round < ROW; ++round) {
    // Collected first, because NextPosition appends to _needProcessPosition and would upset a loop
    // running over it.
    std::vector<GridPos> leaves;
    for (const GridPos& position : _needProcessPosition)
      if (TileAt(position)->Leaf()) leaves.push_back(position);
    for (const GridPos& leaf : leaves) NextPosition(leaf, true);
  }
  for (int round = 0; round < ROW && !RenderPosition.empty(); ++round) {
    // A copy, since each Join erases from RenderPosition. Further rounds reach cells that had only
    // outside cells around them before.
    const std::vector<GridPos> left = RenderPosition;
    for (const GridPos& position : left) AddLeaf(position);
  }
  return RenderPosition.empty();
}

// A tree that always covers the board: row 0 as the trunk, every column hanging down
// from it. Used only when no grown tree covered the board within the attempts.
void LightBoard::BuildCombTree() {
  RenderPosition.clear();
  _needProcessPosition.clear();
  _processPosition.clear();
  for (auto& [position, tile] : ListTileInMap) {
    tile.Connection.clear();
    tile.Stopped = false;
  }
  auto link = [this](GridPos a, GridPos b) {
    TileAt(a)->AddConnect(b);
    TileAt(b)->AddConnect(a);
  };
  // No cell gets more than three connections: on a 4 x 5 board (1,0) joins (0,0), (2,0) and (1,1).
  // _processPosition is filled too because PlacePieces walks it.
  for (const GridPos& position : ListPosition) {
    _processPosition.push_back(position);
    if (position.y == 0 && position.x > 0) link(position, {position.x - 1, 0});
    if (position.y > 0) link(position, {position.x, position.y - 1});
  }
}

void LightBoard::PlacePieces(engine::Random& random) {
  const GridPos power = _processPosition[static_cast<std::size_t>(random.Range(0, static_cast<int>(_processPosition.size())))];
  for (const GridPos& c : _processPosition) {
    Tile& tile = *TileAt(c);
    const std::vector<GridPos>& joined = tile.Connection;
    const int base = c == power ? 20 : 0;
    int target = -1;
    int type = 0;
    switch (tile.NumberConnect()) {
      case 1:
        target = Direction(joined[0] - c);
        type = c == power ? 20 : 10;
        break;
      case 2: {
        // Opposite by direction: halving grid positions would also pass for some bends.
        const int d0 = Direction(joined[0] - c);
        const int d1 = Direction(joined[1] - c);
        if ((d0 + 2) % 4 == d1) {
          // Either end would do, as a straight piece looks the same after a half turn. Neighbours
          // above and below give d0 = 0, d1 = 2 and target 2.
          target = Direction(c - joined[0]);
          type = base + 1;
        } else {
          const GridPos sum = joined[0] + joined[1] - c - c;
          // Up (0,-1) and right (1,0) sum to (1,-1), index 0, which ArmsOf turns back into arms 0
          // and 1.
          target = static_cast<int>(std::find(lDirections.begin(), lDirections.end(), sum) - lDirections.begin());
          type = base + 2;
        }
        break;
      }
      case 3: {
        const GridPos sum = joined[0] + joined[1] + joined[2] - c - c - c;
        // The two opposite steps cancel and leave the middle arm: left, up and right sum to up, so
        // target 0 with arms 3, 0 and 1.
        target = Direction(sum);
        type = base + 3;
        break;
      }
      default: break;
    }
    if (target < 0 || target > 3) continue;
    // A draw of 0 leaves the piece solved from the start; target 3 with a draw of 2 starts at (3 +
    // 2) % 4 = 1.
    const int direction = (target + random.Range(0, 3)) % 4;
    tile.SetParams(direction, target, type);
    Tiles.push_back(CellText({static_cast<int>(c.x), static_cast<int>(c.y), type, direction, target}));
  }
}

void LightBoard::CreateMap(engine::Random& random) {
  random_ = &random;
  generatorStats = {};
  bool covered = false;
  while (!covered && generatorStats.attempts < treeAttempts) {
    ++generatorStats.attempts;
    covered = GrowTree(random);
  }
  if (!covered) {
    generatorStats.fallback = true;
    BuildCombTree();
  }
  random_ = nullptr;
  Tiles.clear();
  // Every tile is set below; none keeps a picture of the level before.
  for (auto& [position, tile] : ListTileInMap) tile.Reset();
  // Tile::Reset leaves Connection alone, so the tree is still there for this step to read.
  PlacePieces(random);
}

std::string GenerateLevelText(int columns, int rows, engine::Random& random, LightGeneratorStats* stats) {
  LightBoard board;
  board.Build(columns, rows);
  board.CreateMap(random);
  if (stats) *stats = board.generatorStats;
  return LevelText(board.Tiles);
}

}  // namespace Corvane::Gridlamp
