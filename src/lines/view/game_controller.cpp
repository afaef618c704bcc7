/*
 * Connects the line board's rules to the pieces that show it, and takes a requested level to a
 * playable board. The constructor routes the rules' callbacks to the texts, the layout, the
 * completion and the outward events. Start and StartPuzzle store the request, set the rules and
 * end in NewMap, which the completion also calls to move on.
 */
#include "lines/view/game_controller.h"

#include <algorithm>

#include "engine/context.h"
#include "lines/view/board_store.h"
#include "state/constant.h"

namespace Corvane::Pipeway {

// Members are built in the header's order, not this list's: board_ and play_ precede the pieces
// that receive them, and keys_ precedes pointer_.
GameController::GameController(engine::Context& context)
    : ctx(context),
      layout_(context, *this, board_, play_),
      keys_(context, *this, board_, layout_, inputBlocked,
            {[this] { Hint(); }, [this] { Refresh(); }, [this] { StrokeEnded(); }}),
      pointer_(context, board_, layout_, keys_, inputBlocked, {[this] { Undo(); }, [this] { Redo(); }, [this] { StrokeEnded(); }}),
      source_(context, board_, play_,
              [this] {
                if (events.onLevelMade) events.onLevelMade();
              }),
      texts_(board_, play_),
      completion_(context, *this, board_, play_, events, inputBlocked, [this] { NewMap(); }) {
  board_.log = &ctx.log;
  // The callbacks look up events when they run, so handlers assigned after construction are still
  // called.
  board_.events.leaked = [this] {
    if (events.onLeaked) events.onLeaked();
  };
  board_.events.lineFinished = [this](float pitch) {
    if (events.onLineFinished) events.onLineFinished(pitch);
  };
  board_.events.countsChanged = [this] { texts_.PlayInfo(); };
  board_.events.assistFailed = [this](GridPos tapped) { layout_.ShakeCell(tapped); };
  board_.events.assisted = [this](const std::vector<GridPos>& route) { layout_.ShowRoute(route); };
  board_.events.solved = [this] {
    // The store forgets the board in progress (and in endless mode the stored board) as
    // it hears of the solve, before the coordinator's progress writes.
    if (play_.LEVEL < kMaxLevel && !play_.IsPuzzle()) play_.LEVEL += 1;
    // LEVEL has already moved on here: solving level 7 reports a play state with LEVEL 8, while a
    // solve at kMaxLevel or of a puzzle leaves it unchanged.
    if (events.onBoardSolved)
      events.onBoardSolved({board_.Perfect(), board_.numberTouch, board_.numberHint, play_});
    completion_.StartNextLevel();
  };
}

GameController::~GameController() = default;

// The store is not owned. With null, NewMap restores nothing and endless mode generates its board.
void GameController::UseStore(BoardStore* store) {
  store_ = store;
  source_.UseStore(store);
}

void GameController::Start(const PlayState& request) {
  play_ = request;
  play_.LEVEL = std::clamp(play_.LEVEL, 1, kMaxLevel);
  Model().rules = play_.Rules();
  if (!GetNode().ActiveSelf()) GetNode().SetActive(true);
  layout_.UpdateMap();
  NewMap();
}

void GameController::StartPuzzle(const PlayState& request, BoardSize size, std::string levelText) {
  play_ = request;
  play_.LEVEL = 1;
  Model().rules = play_.Rules();
  // The size must be set before NewMap, because the level text is read against these columns and
  // rows.
  Model().COLUMN = size.columns;
  Model().ROW = size.rows;
  source_.UsePuzzleText(std::move(levelText));
  if (!GetNode().ActiveSelf()) GetNode().SetActive(true);
  layout_.UpdateMap();
  NewMap();
}

void GameController::NewMap() {
  BoardModel& model = Model();
  model.TrueLines.clear();
  model.Origins.clear();
  model.UserLines.clear();
  Drag().tempLines.clear();
  // May fire onLevelMade before returning, thus before the reset and restore below.
  source_.InstanceMap();
  board_.ResetPlayState();
  if (store_) store_->RestoreBoardInProgress(board_, play_);
  texts_.LevelInfo();
  completion_.CloseCompletePanel();
  layout_.SyncView();
  keys_.ResetKeyCursor();
}

void GameController::StrokeEnded() {
  if (events.onStrokeEnded) events.onStrokeEnded();
}

GameController& CreateHexBoard(engine::Context& ctx) {
  engine::Node& board = ctx.scene.World().AddChild("GameHex");
  // Start and StartPuzzle activate the node before filling the board.
  board.SetActive(false);
  GameHex& controller = board.AddBehaviour<GameHex>(ctx);
  controller.Layout().MapTile = &board.AddChild("MapTile");
  return controller;
}

GameController& CreateSquareBoard(engine::Context& ctx) {
  engine::Node& board = ctx.scene.World().AddChild("GameController");
  board.SetActive(false);
  GameController& controller = board.AddBehaviour<GameController>(ctx);
  controller.Layout().MapTile = &board.AddChild("MapTile");
  return controller;
}

}  // namespace Corvane::Pipeway
