/*
 * Keeps one tile's rotation, light and picture flags in step. SetParams starts a level and stores
 * entryDirection, Touch and Hint turn the tile, and Refresh goes back to that stored rotation.
 * Light is switched through LightEffect, and `changed` tells the view to redraw.
 */
#include "light/tile.h"

#include <algorithm>

namespace Corvane::Gridlamp {

void Tile::SetParams(int direction, int target_direction, int type) {
  entryDirection = direction;
  Direction = direction;
  TargetDirection = target_direction;
  Type = type;
  // Must follow the Type assignment: the role picture and the plant's own light are chosen from
  // it.
  ShowPictures();
  changed = true;
}

void Tile::ShowPictures() {
  rolePictureShown = IsHouseTile() || IsPowerPlantTile();
  if (IsPowerPlantTile()) LightEffect(true, false);
  piecePictureShown = true;
}

void Tile::Touch() {
  Direction = (Direction + 1) % 4;
  ++touchCount;
  changed = true;
}

void Tile::Hint() {
  if (Hinted) return;
  Hinted = true;
  hintBadgeShown = true;
  if (Direction != TargetDirection) {
    Direction = TargetDirection;
    LightEffect(true, false);
  }
  changed = true;
}

void Tile::Refresh() {
  Hinted = false;
  hintBadgeShown = false;
  Direction = entryDirection;
  ShowPictures();
  changed = true;
}

void Tile::Reset() {
  LightEffect(false, true);
  rolePictureShown = false;
  piecePictureShown = false;
  hintBadgeShown = false;
  changed = true;
}

void Tile::LightEffect(bool light, bool important) {
  // Ordinary darkening skips the plant, the source of the light; Reset passes `important` to
  // switch it off as well.
  if (IsPowerPlantTile() && !light && !important) return;
  if (Light == light) return;
  Light = light;
  changed = true;
}

bool Tile::SameDirection() const {
  // Rotations 1 and 3 match here, both being odd.
  if (ShapeNumber() == static_cast<int>(Shape::Straight)) return Direction % 2 == TargetDirection % 2;
  return Direction == TargetDirection;
}

bool Tile::HasArm(int direction) const {
  const std::vector<int> arms = Arms();
  return std::find(arms.begin(), arms.end(), direction) != arms.end();
}

}  // namespace Corvane::Gridlamp
