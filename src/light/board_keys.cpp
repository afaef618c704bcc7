// The light board by keyboard: a cursor over the tiles moved by the arrows, Enter or
// Space turning the tile under it through the same path as a tap, and the letter keys
// of the board's buttons. The cursor is a thin frame drawn over the cell.
#include <algorithm>

#include "engine/context.h"
#include "engine/shapes.h"
#include "light/game_controller.h"

namespace Corvane::Gridlamp {

namespace {

constexpr int kCursorOrder = 8;  // above every picture of a tile
constexpr float kFrameSide = 0.96f;
constexpr float kFrameBar = 0.07f;
const engine::Color kCursorColor = engine::Color::FromHex(0xFFFFFF, 0.95f);

// Four bars round a cell, so the frame stays square at every board size.
engine::Node& MakeCursorFrame(engine::Node& parent) {
  engine::Node& frame = parent.AddChild("Cursor");
  const float edge = (kFrameSide - kFrameBar) * 0.5f;
  struct Bar {
    const char* name;
    engine::Vec3 position;
    engine::Vec2 size;
  } bars[] = {{"Top", {0, edge, 0}, {kFrameSide, kFrameBar}},
              {"Bottom", {0, -edge, 0}, {kFrameSide, kFrameBar}},
              {"Left", {-edge, 0, 0}, {kFrameBar, kFrameSide}},
              {"Right", {edge, 0, 0}, {kFrameBar, kFrameSide}}};
  for (const Bar& bar : bars) {
    engine::Node& n = frame.AddChild(bar.name);
    n.position = bar.position;
    n.sprite = engine::Sprite{engine::shapes::kSquare, kCursorColor, bar.size, kCursorOrder};
  }
  frame.SetActive(false);
  return frame;
}

}  // namespace

bool GameController::TakesKeys() const {
  return IsActiveAndEnabled() && !inputBlocked && !board_.complete && !board_._stopped && !completePanelOpen;
}

void GameController::ReadKeys() {
  if (!TakesKeys()) return;
  engine::Input& input = ctx.input;
  struct Step {
    engine::Key key;
    int dx, dy;
  } steps[] = {{engine::Key::Left, -1, 0}, {engine::Key::Right, 1, 0}, {engine::Key::Up, 0, -1}, {engine::Key::Down, 0, 1}};
  for (const Step& step : steps)
    while (input.TakeKey(step.key)) {
      // The cursor waits unseen on the top-left tile, so every arrow moves it, the first
      // one too (as on the line boards); the board's edges stop it.
      cursor.x = std::clamp(cursor.x + static_cast<float>(step.dx), 0.0f, static_cast<float>(board_.COLUMN - 1));
      cursor.y = std::clamp(cursor.y + static_cast<float>(step.dy), 0.0f, static_cast<float>(board_.ROW - 1));
      cursorShown = true;
    }
  for (engine::Key turn : {engine::Key::Enter, engine::Key::Space})
    while (input.TakeKey(turn)) {
      cursorShown = true;
      TapAt(cursor);
    }
  if (input.TakeKey(engine::LetterKey('h'))) {
    if (hintButton)
      hintButton();
    else
      Hint();
  }
  if (input.TakeKey(engine::LetterKey('r'))) {
    if (restartButton)
      restartButton();
    else
      Refresh();
  }
}

void GameController::DrawCursor() {
  if (!cursorFrame) cursorFrame = &MakeCursorFrame(GetNode());
  cursor.x = std::clamp(cursor.x, 0.0f, static_cast<float>(board_.COLUMN - 1));
  cursor.y = std::clamp(cursor.y, 0.0f, static_cast<float>(board_.ROW - 1));
  cursorFrame->position = Position2Vec3(cursor);
  cursorFrame->SetActive(cursorShown);
}

}  // namespace Corvane::Gridlamp
