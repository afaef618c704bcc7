// The line board (square or hex) in the running game: one thin behaviour on the board's
// node that owns the board's rules and state (LineBoard: the model and the drag in hand)
// and wires them to the scene and to small pieces, one per concern:
//   game_controller.cpp   starting a board, the rules' events, showing the next level
//   board_layout.h/.cpp   BoardLayout: board size, camera, the tile pictures, their redraw
//                         and hit test; board_effects.cpp: its shake and swell
//   board_input.h/.cpp    BoardPointer: the pointer, frame by frame; and the board's frame
//                         and the hint, undo and restart its buttons and keys call
//   board_keys.h/.cpp     BoardKeys: the keys, the cursor ring, drawing by arrows
//   level_source.h/.cpp   LevelSource: getting the level with its fallbacks (file, stored
//                         board, generator, shipped level of the same size, plain board)
//   board_texts.h/.cpp    BoardTexts: the level information and the counters
//   completion.h/.cpp     BoardCompletion: the result and the continuation to the next level
//   board_events.h        BoardEvents: what the board reports, in the past tense
//   board_store.h/.cpp    BoardStore: the stored endless board and the board in progress,
//                         written only as answers to the board's events (AddBoardStore)
// The board writes no preferences: the coordinator above (the app's board_flow) wires a
// store and acts on the events.
#pragma once

#include <memory>

#include "engine/behaviour.h"
#include "lines/rules/line_board.h"
#include "lines/view/board_events.h"
#include "lines/view/board_input.h"
#include "lines/view/board_keys.h"
#include "lines/view/board_layout.h"
#include "lines/view/board_texts.h"
#include "lines/view/completion.h"
#include "lines/view/level_source.h"
#include "state/board_types.h"
#include "state/play_state.h"

namespace engine {
class Context;
}

namespace Corvane::Pipeway {

class BoardStore;

class GameController : public engine::Behaviour {
 public:

  explicit GameController(engine::Context& context);
  ~GameController() override;

  engine::Context& Context() const { return ctx; }

  // The rules and the state of the board in play.
  LineBoard& Board() { return board_; }
  const LineBoard& Board() const { return board_; }
  BoardModel& Model() { return board_.model; }
  const BoardModel& Model() const { return board_.model; }
  DragState& Drag() { return board_.drag; }
  // What this board plays: given by Start, LEVEL moved on by each solve.
  const PlayState& Play() const { return play_; }

  // Shows the board (activating its node) and obtains the level a play state asks for.
  void Start(const PlayState& request);
  // Shows a daily or custom board (request.PUZZLE its code) of this size from its level
  // text; it plays like any board but moves on to no next level.
  void StartPuzzle(const PlayState& request, BoardSize size, std::string levelText);
  // The scene's own first-frame Start stays visible next to it (and does nothing here).
  using engine::Behaviour::Start;

  // The stored endless board and the board in progress are read through this store
  // (none: nothing is stored). AddBoardStore sets it.
  void UseStore(BoardStore* store);

  // While set (a popup is open), touches are ignored; a drag in progress still ends.
  bool inputBlocked = false;

  // What happened, for the coordinator above and the store.
  BoardEvents events;

  // Play: the hint, restart and undo buttons (and their keys) call these.
  void Hint();
  void Refresh();
  // Takes back the last stroke (the undo button and Ctrl+Z).
  void Undo();
  // Plays the last stroke taken back again (Ctrl+Y, Ctrl+Shift+Z).
  void Redo();

  // The pieces.
  BoardLayout& Layout() { return layout_; }
  const BoardLayout& Layout() const { return layout_; }
  const BoardKeys& Keys() const { return keys_; }
  LevelSource& Source() { return source_; }
  const BoardGeneratorStats& GeneratorStats() const { return source_.GeneratorStats(); }
  BoardTexts& Texts() { return texts_; }
  const BoardTexts& Texts() const { return texts_; }
  BoardCompletion& Completion() { return completion_; }
  const BoardCompletion& Completion() const { return completion_; }

  // Reads the keys and the pointer once per frame, so a drag is drawn in the frame it moves.
  void Update(float dt) override;
  // Leaving the board (Back) with a line in hand from the keys commits it, so the board
  // kept in progress is the one the player saw.
  void OnDisable() override { keys_.FinishKeyStroke(); }

 private:
  // A fresh board of the level in play: the level obtained, a board in progress put
  // back, the texts written.
  void NewMap();
  void StrokeEnded();

  engine::Context& ctx;
  LineBoard board_;
  PlayState play_;
  BoardStore* store_ = nullptr;

  BoardLayout layout_;
  BoardKeys keys_;
  BoardPointer pointer_;
  LevelSource source_;
  BoardTexts texts_;
  BoardCompletion completion_;
};

// Builds the square board under ctx.scene.World(): a node "GameController" (inactive)
// holding the tile holder "MapTile", with the GameController behaviour on it. Start()
// shows it with a level.
GameController& CreateSquareBoard(engine::Context& ctx);

// The hex board: the same board behaviour on six-sided cells (its rules follow the
// play state's mode; the geometry, sizes, layout and pictures follow the rules), on a
// node "GameHex" of its own so the menus show one board or the other.
class GameHex : public GameController {
 public:
  explicit GameHex(engine::Context& context) : GameController(context) { Layout().tileTemplate = MakeHexTileNode; }
};
GameController& CreateHexBoard(engine::Context& ctx);

}  // namespace Corvane::Pipeway
