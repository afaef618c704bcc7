/*
 * Builds the board's nodes, keeps them fitted to the screen, and copies the game's state into the
 * cell views. Layout must run before any drawing, because it fills the table of cell pointers that
 * the draw functions use unchecked. After that, Show redraws what an event touched, while Update
 * refits the board on a size change, handles keys and passes pointer presses to the game. The view
 * changes no game data itself: input goes to Game and pictures are drawn from what Game reports.
 */
#include "sudoku/board_view.h"

#include <string>

#include "engine/context.h"
#include "engine/node.h"
#include "engine/shapes.h"
#include "engine/ui.h"
#include "shell/safe_area.h"
#include "shell/theme.h"
#include "sudoku/cell_colors.h"
#include "sudoku/sudoku_cell.h"
#include "sudoku/view_layout.h"

namespace Sudoku {

namespace {

constexpr int kThinLineOrder = 20;  // above the cell backgrounds, below the digits
constexpr int kBoxLineOrder = 70;   // above everything in a cell

// The thin lines: the theme's background colour, at the disabled emphasis, mixed over
// white; borders and box lines take the primary colour.
engine::Color ThinLineColor(const Corvane::iTheme& theme) {
  engine::Color base = theme.surface.background.background;
  return Lerp(base, engine::Color{1, 1, 1, 1}, 0.44f).WithAlpha(0.55f);
}

}  // namespace

void BoardView::Layout() {
  engine::Node& board = GetNode();
  for (const auto& child : board.Children()) child->Destroy();
  board.position = {};
  UpdateOrthographic();
  const Corvane::iTheme& theme = ctx_.Get<Corvane::iTheme>();
  engine::Node& pieces = board.AddChild("Pieces");
  for (int row = 0; row < kSize; ++row) {
    for (int column = 0; column < kSize; ++column) {
      engine::Node& node = pieces.AddChild("Cell " + std::to_string(row) + "-" + std::to_string(column));
      // Cells are placed without the board offset; it is applied once, to their parent "Pieces",
      // so a refit moves a single node.
      node.position = CellPosition(row, column, {});
      SudokuCell& cell = node.AddBehaviour<SudokuCell>(ctx_);
      cell.Build();
      // The last argument numbers the boxes from left to right, then down: row 4, column 7 gives 2
      // + 3 = 5.
      cell.SetParam(row, column, column / 3 + 3 * (row / 3));
      cell.canSetNumber = true;
      // A plain pointer to a behaviour the node holds; running Layout again replaces all 81.
      cells_[row * kSize + column] = &cell;
    }
  }
  for (const GridLine& line : GridLines()) {
    engine::Node& node = pieces.AddChild(line.name);
    // Each line is a square stretched along x. Vertical ones are turned by 90 degrees, so length
    // and thickness keep the same scale axes for both directions.
    node.position = line.vertical ? engine::Vec3{line.across, 0, 0} : engine::Vec3{0, line.across, 0};
    if (line.vertical) node.rotation = {0, 0, 90};
    node.scale = {kLineLength, line.thickness, 1};
    engine::Color color = line.boxLine ? theme.primary.dark.background : ThinLineColor(theme);
    node.sprite = engine::Sprite{engine::shapes::kSquare, color, {kLineTemplateSide, kLineTemplateSide},
                                 line.boxLine ? kBoxLineOrder : kThinLineOrder};
  }
  // UpdateOrthographic ran before this "Pieces" node existed, so the offset it worked out still
  // has to be applied here.
  PlaceBoard();
}

void BoardView::UpdateOrthographic() {
  // Remembers the size being fitted, so that Update refits only when the screen differs from it.
  fittedWidth_ = ctx_.screen.width;
  fittedHeight_ = ctx_.screen.height;
  engine::Vec2 reference{engine::CanvasSpace::kReferenceWidth, engine::CanvasSpace::kReferenceHeight};
  engine::Vec2 canvas{static_cast<float>(ctx_.screen.width), static_cast<float>(ctx_.screen.height)};
  ctx_.camera.orthographicSize = OrthographicHalfHeight(reference, canvas);
  Corvane::iSafeArea& safeArea = ctx_.Get<Corvane::iSafeArea>();
  offset_ = Sudoku::BoardOffset(reference, canvas, cellMargin, {safeArea.marginTop, safeArea.marginBottom});
  ctx_.log.Info("update orthographic : " + std::to_string(ctx_.camera.orthographicSize) + " " +
                std::to_string(offset_.x) + " " + std::to_string(offset_.y));
  PlaceBoard();
}

void BoardView::PlaceBoard() {
  // Before the first Layout there is no such node; the offset is then only kept in offset_.
  if (engine::Node* pieces = GetNode().Find("Pieces")) pieces->position = offset_;
}

void BoardView::DrawAll() {
  for (int cell = 0; cell < kCells; ++cell) DrawCell(cell);
  DrawStates();
}

void BoardView::DrawCell(int cell) {
  const Cell& record = game_.MapDatas()[cell];
  SudokuCell& view = *cells_[cell];
  view.SetNumber(record.v, record.nt);
  view.Flagged(record.f);
  DrawNotes(cell);
}

void BoardView::DrawNotes(int cell) {
  std::vector<int> notes = game_.NotesOf(cell);
  // The list is a local, so the pointer is good only for the duration of the call.
  cells_[cell]->noteNumbers(&notes);
}

void BoardView::DrawStates() {
  for (int cell = 0; cell < kCells; ++cell) {
    CellState state = game_.StateOf(cell);
    SudokuCell& view = *cells_[cell];
    // Cells whose state is unchanged are left alone. Conflict is the exception: it is set again
    // each time, so a repeated conflict still reaches the cell.
    if (state == view.State() && state != CellState::Conflict) continue;
    if (state == CellState::None) {
      view.SetState(CellState::None, true);
    } else {
      view.SetState(state, false);
    }
  }
}

void BoardView::Show(const Event& event) {
  switch (event.kind) {
    case GameEvent::GameShown: DrawAll(); break;
    case GameEvent::CellSelected: DrawStates(); break;
    case GameEvent::CellWritten:
      DrawCell(event.cell);
      // One written digit can change the state of other cells, so the states of the whole board
      // are compared, not just this cell's.
      DrawStates();
      break;
    case GameEvent::ConflictFound:
      // States come first, so that the cell is already in its new state when conflictState
      // receives the digit.
      DrawStates();
      cells_[event.cell]->conflictState(event.digit);
      break;
    case GameEvent::NotesChanged:
      for (int cell : event.cells) DrawNotes(cell);
      break;
    case GameEvent::CellFlagged: cells_[event.cell]->Flagged(game_.MapDatas()[event.cell].f); break;
    case GameEvent::GroupCompleted:
      // Each cell is told its place in the event's list, so the order of event.cells matters here.
      for (size_t k = 0; k < event.cells.size(); ++k) cells_[event.cells[k]]->Complete(static_cast<int>(k));
      break;
    default: break;
  }
}

void BoardView::Update(float) {
  // Refitting comes before the pointer is read, because ScreenToWorld below depends on the camera
  // size set there.
  if (ctx_.screen.width != fittedWidth_ || ctx_.screen.height != fittedHeight_) UpdateOrthographic();
  ReadKeys();
  const engine::Input& input = ctx_.input;
  // A held pointer counts as well as a new press, so dragging across the board moves the selection
  // along. ReadKeys stands above this test because it makes its own checks.
  if (inputBlocked || !(input.held || input.wentDown) || !game_.IsPlaying()) return;
  // A press that the interface has taken must not also select the cell underneath.
  if (ctx_.Get<engine::UiState>().UiCapturedPointer()) return;
  engine::Vec2 world = ctx_.camera.ScreenToWorld(input.screenPosition, ctx_.screen);
  engine::Node* hit = ctx_.scene.HitTest(world, engine::Layer::World);
  if (!hit || hit->tag != SudokuCell::kTag) return;
  if (SudokuCell* cell = hit->GetBehaviour<SudokuCell>(); cell && cell->Row >= 0) game_.SelectCell(cell->Index());
}

}  // namespace Sudoku
