// One cell of the rotate-to-light board: the cable piece it holds (and a house or the
// power plant), its rotation and the solution's, whether it is lit or hinted, and the
// generator's working marks. A plain model: TileView draws it, `changed` tells it when.
#pragma once

#include <vector>

#include "light/light_rules.h"
#include "state/board_types.h"

namespace Corvane::Gridlamp {

class Tile {
 public:
  // Not used by the game logic; kept because the level tools print it.
  int lightDirection = -1;
  bool Hinted = false;
  bool Light = false;
  int Type = 0;
  int Direction = 0;        // 0..3, current rotation
  int TargetDirection = 0;  // 0..3, rotation of the solution
  bool Stopped = false;     // generator: this end of the cable tree failed to grow
  GridPos Position{};
  std::vector<GridPos> Connection;  // generator: the neighbours this cable joins
  int entryDirection = 0;           // rotation at the start of the level

  // What the pictures show (the view reads these).
  bool rolePictureShown = false;  // the house or the power plant
  bool piecePictureShown = false;
  bool hintBadgeShown = false;
  // Set by every change the pictures must follow; the view clears it when it draws.
  bool changed = true;
  // Taps so far (the view animates a turn that one tap made, and no other change).
  int touchCount = 0;

  int NumberConnect() const { return static_cast<int>(Connection.size()); }
  bool Leaf() const { return NumberConnect() == 1 && !Stopped; }
  int ShapeNumber() const { return ShapeOf(Type); }
  bool IsHouseTile() const { return IsHouse(Type); }
  bool IsPowerPlantTile() const { return IsPowerPlant(Type); }
  // The house's "highlight" shows while a shown house is lit.
  bool HighlightShown() const { return rolePictureShown && IsHouseTile() && Light; }

  void SetParams(int direction, int target_direction, int type);
  // A quarter turn clockwise.
  void Touch();
  // Turns the tile to its solution and marks it; a hinted tile no longer turns.
  void Hint();
  // Back to the level's start: rotation, no hint; the pictures shown again.
  void Refresh();
  // Switched off and hidden, ready for another level.
  void Reset();
  // Lights or darkens the tile; a power plant goes dark only when `important`.
  void LightEffect(bool light, bool important);
  // Turned like the solution (a straight piece also when turned by a half turn).
  bool SameDirection() const;
  void AddConnect(GridPos position) { Connection.push_back(position); }
  // The directions the cable leaves the cell in, at the current rotation.
  std::vector<int> Arms() const { return ArmsOf(ShapeNumber(), Direction); }
  bool HasArm(int direction) const;

 private:
  void ShowPictures();
};

}  // namespace Corvane::Gridlamp
