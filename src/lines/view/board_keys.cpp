// The board by keys: a cursor ring over one cell, moved by the arrows (and by the
// shape's other keys: Q W E A S D on the hex board). Enter or Space does what a tap on the cursor's cell
// does: on an end point it picks the line up, on a line's middle it takes that line up
// there, on an empty cell it lets the path assist draw the line last in hand to it.
// While a line is in hand each arrow is one step of a drag, through the same rules
// (InteractTile), and Enter, Space or reaching the partner commits it as a release
// does. Backspace steps back along the line in hand; H hints and R restarts.
#include <cmath>
#include <limits>

#include "lines/view/board_keys.h"
#include "engine/behaviour.h"
#include "engine/context.h"
#include "engine/shapes.h"

namespace Corvane::Pipeway {

namespace {

// The cursor: a frame around the cell in the gap between cells (a square, or a hexagon
// on the hex board), a light band on a dark one, so it shows on light and dark
// backgrounds and over every line colour, and differs from the bridge's round mark.
// Drawn above every piece of a cell.
constexpr int kCursorOrder = 20;
constexpr float kFrameRadius = 0.5f;  // centre to the middle of a side, in cell units
constexpr float kDarkBand = 0.12f;
constexpr float kLightBand = 0.05f;
const engine::Color kCursorDark = engine::Color::FromHex(0x101418, 0.9f);
const engine::Color kCursorLight = engine::Color::FromHex(0xFFFFFF);

// One side of the frame on each of `sides` sides, the first facing `firstAngle` degrees.
void AddFrame(engine::Node& parent, const char* name, int sides, float firstAngle, float band, engine::Color tint,
              int order) {
  constexpr float kPi = 3.14159265f;
  const float halfTurn = kPi / static_cast<float>(sides);
  // Each side as long as the frame's outer edge, so the corners close.
  const float length = 2.0f * (kFrameRadius + band * 0.5f) * std::tan(halfTurn);
  for (int i = 0; i < sides; ++i) {
    const float degrees = firstAngle + 360.0f * static_cast<float>(i) / static_cast<float>(sides);
    const float radians = degrees * kPi / 180.0f;
    engine::Node& side = parent.AddChild(name);
    side.position = {kFrameRadius * std::cos(radians), kFrameRadius * std::sin(radians), 0};
    side.rotation = {0, 0, degrees + 90.0f};
    side.sprite = engine::Sprite{};
    side.sprite->shape = engine::shapes::kSquare;
    side.sprite->size = {length, band};
    side.sprite->tint = tint;
    side.sprite->sortingOrder = order;
  }
}

// The board's own keys: the arrows, the shape's other steps (from the cursor's cell),
// and the keys that act on the board.
bool IsBoardKey(const engine::KeyPress& press, const BoardModel& model, GridPos cursor) {
  using engine::Key;
  if (press.ctrl) return false;
  switch (press.key) {
    case Key::Left: case Key::Right: case Key::Up: case Key::Down:
    case Key::Enter: case Key::Space: case Key::Backspace:
    case Key::H: case Key::R:
      return true;
    default:
      return model.Shape().KeyDirection(press.key, cursor, *model.geometry) >= 0;
  }
}

}  // namespace

engine::Node& BoardKeys::GetNode() const { return owner_.GetNode(); }

void BoardKeys::TakeBoardKeys() {
  engine::Input& input = ctx.input;
  // In the order pressed; keys the board has no use for stay for the menus.
  for (int i = 0; i < input.keyCount;) {
    if (board_.complete || inputBlocked) return;
    const engine::KeyPress press = input.keys[static_cast<std::size_t>(i)];
    if (!IsBoardKey(press, Model(), keyCell_)) {
      ++i;
      continue;
    }
    // Taken by its place, not by its key: an earlier press of the same key with Ctrl
    // held is not the board's and stays.
    input.TakeKeyAt(i);
    // While the pointer is down the drag owns the board: its keys are taken, not acted on.
    if (input.held) continue;
    keyMode_ = true;
    ActOnKey(press);
  }
}

void BoardKeys::ActOnKey(const engine::KeyPress& press) {
  using engine::Key;
  switch (press.key) {
    case Key::Enter:
    case Key::Space:
      if (keyStroke_)
        FinishKeyStroke();
      else
        PressAtKeyCursor();
      break;
    case Key::Backspace: StepBackKeyLine(); break;
    case Key::H: Hint(); break;
    case Key::R: Refresh(); break;
    default: MoveKeyCursor(press.key); break;
  }
  SyncView();
}

bool BoardKeys::KeyTouchable(GridPos cell) const {
  const Tile* tile = Model().TileAt(cell);
  return tile && !tile->IsFreeze() && ViewAt(cell);
}

void BoardKeys::MoveKeyCursor(engine::Key key) {
  const BoardGeometry& geometry = *Model().geometry;
  GridPos target = keyCell_;
  // With nothing in hand the cursor passes over frozen cells to the next one it can
  // stand on; a line in hand only ever takes one step.
  for (std::size_t steps = 0; steps <= Model().tiles.size(); ++steps) {
    const int direction = Model().Shape().KeyDirection(key, target, geometry);
    if (direction < 0) return;
    target = target + geometry.Directions()[static_cast<std::size_t>(direction)];
    if (!geometry.Inside(target)) return;  // the board's edge stops it
    if (KeyTouchable(target)) break;
    if (keyStroke_) return;
  }
  if (!KeyTouchable(target)) return;
  if (!keyStroke_) {
    keyCell_ = target;
    return;
  }
  board_.InteractTile(target);
  if (Drag().completeLine) {
    keyCell_ = target;
    FinishKeyStroke();
  } else if (Drag().lastTileClass) {
    // A refused step (into another line's end point, or turning on the bridge) leaves
    // the cursor on the line's end.
    keyCell_ = Drag().lastTileClass->Position();
  } else {
    FinishKeyStroke();
  }
}

void BoardKeys::PressAtKeyCursor() {
  if (!KeyTouchable(keyCell_)) return;
  board_.BeginStroke();
  board_.InteractTile(keyCell_);
  // The line stays in hand when the tap left its end under the cursor; else the tap is
  // over, as a release ends it.
  keyStroke_ = true;
  if (Drag().completeLine || !Drag().lastTileClass || Drag().lastTileClass->Position() != keyCell_)
    FinishKeyStroke();
}

void BoardKeys::StepBackKeyLine() {
  if (!keyStroke_ || !Model().UserLines.contains(Drag().currentLineIndex)) return;
  const std::vector<GridPos>& line = Model().UserLines.at(Drag().currentLineIndex);
  if (line.size() < 2) return;
  const GridPos back = line[line.size() - 2];
  board_.InteractTile(back);
  if (Drag().lastTileClass) keyCell_ = Drag().lastTileClass->Position();
}

void BoardKeys::FinishKeyStroke() {
  if (!keyStroke_) return;
  keyStroke_ = false;
  board_.ReleasePointer();
  board_.EndStroke();
  StrokeEnded();
}

void BoardKeys::LeaveKeyboardMode() {
  FinishKeyStroke();
  keyMode_ = false;
}

void BoardKeys::ResetKeyCursor() {
  keyStroke_ = false;
  keyCell_ = KeyStartCell();
}

GridPos BoardKeys::KeyStartCell() const {
  // The cell drawn furthest left, and of those the highest: (0, 0) on the square board,
  // the top of the leftmost column on the hex board.
  GridPos best = Model().geometry->NullPosition();
  float bestX = std::numeric_limits<float>::max(), bestY = std::numeric_limits<float>::lowest();
  constexpr float kSameColumn = 0.01f;
  for (const Tile& tile : Model().tiles) {
    const GridPos cell = tile.Position();
    if (!KeyTouchable(cell)) continue;
    const engine::Vec3 at = ViewAt(cell)->GetNode().position;
    const bool further = at.x < bestX - kSameColumn;
    const bool higher = at.x <= bestX + kSameColumn && at.y > bestY;
    if (further || higher) {
      best = cell;
      bestX = at.x;
      bestY = at.y;
    }
  }
  return best;
}

void BoardKeys::PlaceKeyCursor() {
  TileView* view = keyMode_ && !board_.complete ? ViewAt(keyCell_) : nullptr;
  if (!view || !layout_.MapTile) {
    if (keyCursorNode_) keyCursorNode_->SetActive(false);
    return;
  }
  if (!keyCursorNode_) {
    keyCursorNode_ = &GetNode().AddChild("KeyCursor");
    const int sides = Model().Shape().CursorSides();
    const float firstAngle = Model().Shape().CursorFirstAngle();
    AddFrame(*keyCursorNode_, "Dark", sides, firstAngle, kDarkBand, kCursorDark, kCursorOrder);
    AddFrame(*keyCursorNode_, "Light", sides, firstAngle, kLightBand, kCursorLight, kCursorOrder + 1);
  }
  keyCursorNode_->SetActive(true);
  keyCursorNode_->position = layout_.MapTile->position + view->GetNode().position;
}

}  // namespace Corvane::Pipeway
