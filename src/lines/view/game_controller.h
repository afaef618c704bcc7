// The square board in the running game: one behaviour on the board's node that owns the
// board's rules and state (LineBoard: the model and the drag in hand) and the tiles'
// pictures, lays them out, reads the pointer, and reports what happened upwards through
// past-tense hooks. Its concerns are split over files:
//   game_controller.cpp   starting a board and obtaining its level (file, stored board, generator)
//   board_layout.cpp      board size, camera, the tile pictures and their redraw
//   board_input.cpp       the pointer, frame by frame
//   board_keys.cpp        the keys: the cursor ring, drawing by arrows
//   completion.cpp        level texts, the result and the continuation to the next level
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lines/rules/line_board.h"
#include "lines/view/tile_view.h"
#include "lines/generator/generation_driver.h"
#include "engine/behaviour.h"
#include "engine/input.h"
#include "engine/math.h"
#include "engine/node.h"
#include "state/play_state.h"

namespace engine {
class Context;
}

namespace Corvane {
class iCanvas;
}

namespace Corvane::Pipeway {

// What the last CreateMap needed (read by benchmarks and tests).
struct BoardGeneratorStats {
  int attempts = 0;            // generation attempts run
  bool extraAttempts = false;  // the first 50 attempts all failed
  bool shippedLevel = false;   // no attempt passed in time: a shipped level was shown
  bool plainBoard = false;     // no shipped level either: a plain built-in board was shown
};

// A board was solved.
struct BoardSolved {
  bool perfect = false;  // few enough moves and no hint: the badge
  int moves = 0;
  int hints = 0;
  PlayState play;        // the play state after the solve (LEVEL already the next one)
};

class GameController : public engine::Behaviour {
 public:
  static constexpr GridPos nullPosition = GridPos::Null();

  explicit GameController(engine::Context& context);
  ~GameController() override;

  engine::Context& ctx;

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
  // The scene's own first-frame Start stays visible next to it (and does nothing here).
  using engine::Behaviour::Start;

  // While set (a popup is open), touches are ignored; a drag in progress still ends.
  bool inputBlocked = false;

  // --- Layout and pictures (board_layout.cpp) ---
  iCanvas* icanvas = nullptr;                  // screen fitting; ctx.screen is used when unset
  engine::Node* MapTile = nullptr;             // holder of the tiles (a child of the board node)
  std::function<std::unique_ptr<engine::Node>()> tileTemplate = MakeTileNode;
  engine::Node* infoRectTransform = nullptr;   // level information panel above the board
  engine::Vec3 infoAnchoredPosition{0, 660, 0};
  // The screen the camera was last fitted to; a new window shape refits it.
  int fittedWidth = 0;
  int fittedHeight = 0;
  void RefitIfScreenChanged();
  void UpdateMap();
  void CheckMapSize();
  void UpdateOrthographic();
  void RenderMap();
  // The picture of the cell at a position, or nullptr outside the board.
  TileView* ViewAt(GridPos position) const;
  // Draws every cell whose model changed since it was last drawn.
  void SyncView();
  // A short shake of a cell: the path assist could not reach it (board_effects.cpp).
  void ShakeCell(GridPos position);
  // The cells of a route the path assist drew swell one after another.
  void ShowRoute(const std::vector<GridPos>& route);

  // --- Obtaining and storing a level (game_controller.cpp) ---
  void NewMap();
  void InstanceMap();
  void LoadMap(bool infinite);
  // Generates, shows and stores a board; falls back to a shipped level of the same size,
  // then to a plain board, when no attempt passes within the policy.
  void CreateMap(const GenerationPolicy& policy = {});
  void SaveMap();
  void DeleteMap();
  // The board in progress of this mode and pack, kept after every stroke and put back
  // when its level opens again (board_resume.cpp holds its text form).
  void SaveBoardInProgress();
  void RestoreBoardInProgress();
  // Stores a board made in place of a level: always on the square board, only in
  // endless mode on the hex board.
  void StoreGenerated();
  // The key of the stored endless board of the current mode and pack.
  std::string StoredMapKey() const;
  BoardGeneratorStats generatorStats;

  // --- Play (board_input.cpp) ---
  // Reads the primary pointer once per frame, so a drag is drawn in the frame it moves.
  void Update(float dt) override;
  // The picture of the touchable cell under a world point, or nullptr: found by the
  // layout's arithmetic, not by walking the scene.
  TileView* TileViewAt(engine::Vec2 world) const;
  void Hint();
  void Refresh();
  // Takes back the last stroke (the undo button and Ctrl+Z).
  void Undo();
  // Plays the last stroke taken back again (Ctrl+Y, Ctrl+Shift+Z).
  void Redo();

  // --- Keys (board_keys.cpp) ---
  // A cursor over one cell moves with the arrow keys (on the hex board also Q W E A S D
  // for its six directions); Enter or Space there does what a tap does, and a line
  // picked up that way is drawn by the arrows through the same rules as a drag.
  GridPos KeyCursorCell() const { return keyCell_; }
  // A line is in hand from a key press (Enter, Space or an arrow drops it).
  bool KeyLineInHand() const { return keyStroke_; }
  // The cursor ring shows: a key was used on the board since the pointer was last pressed.
  bool KeyCursorShown() const { return keyMode_; }
  // The ring's node, made the first time a key is used (nullptr before).
  engine::Node* KeyCursorNode() const { return keyCursorNode_; }
  // Leaving the board (Back) with a line in hand from the keys commits it, so the board
  // kept in progress is the one the player saw.
  void OnDisable() override { FinishKeyStroke(); }

  // --- Texts, result and the next level (completion.cpp) ---
  // Texts of the level information panel and the counters, with rich-text tags.
  std::string modeText;
  std::string packText;
  std::string levelText;
  std::string lineCountText;
  std::string pipeText;
  std::string touchText;
  // The completion drawer: its message, whether the badge shows, whether it is open.
  std::string completeMessageTxt;
  bool completeBadge = false;
  bool completePanelOpen = false;
  void LevelInfo();
  void PlayInfo();
  void CloseCompletePanel();
  // The continuation after a solved board: result, then the next level.
  void StartNextLevel();
  void ShowResult();
  void GoToNextLevel();

  // --- Hooks for the views (each may be left empty) ---
  std::function<void()> onLevelInfoChanged;     // modeText, packText, levelText (then play info)
  std::function<void()> onPlayInfoChanged;      // pipeText, lineCountText, touchText
  std::function<void(bool perfect)> onSolved;   // open the completion drawer with the result
  std::function<void()> onCompletePanelClosed;  // close the completion drawer

  // --- What happened, for the coordinator above (each may be left empty) ---
  // At the solve, and again when the result shows (0.2 s later, unless the board was
  // left before).
  std::function<void(const BoardSolved&)> onBoardSolved;
  std::function<void(const BoardSolved&)> onResultShown;
  std::function<void()> onLeaked;
  std::function<void(float pitch)> onLineFinished;
  // The last level of a pack was solved and shown; the board leaves when the
  // coordinator takes the player away, else it goes on with the next level.
  std::function<void(const PlayState&)> onPackFinished;

 private:
  void ApplyLevel(const LevelData& level);
  // The text last written for the board in progress, so an unchanged board is not
  // written again.
  std::string savedProgress_;
  // Shows a shipped level of the board's mode and size in place of a generated one;
  // false when none can be read.
  bool ShowShippedLevel();

  // Keys (board_keys.cpp).
  void ReadPointerAndKeys();
  void TakeBoardKeys();
  void ActOnKey(const engine::KeyPress& press);
  void MoveKeyCursor(engine::Key key);
  void PressAtKeyCursor();
  void StepBackKeyLine();
  // Commits the line in hand from the keys, as lifting the finger commits a drag.
  void FinishKeyStroke();
  // The pointer was pressed: the keys' line is committed and the ring hides.
  void LeaveKeyboardMode();
  // A new board: the cursor goes back to the top-left cell with nothing in hand.
  void ResetKeyCursor();
  void PlaceKeyCursor();
  bool KeyTouchable(GridPos cell) const;
  GridPos KeyStartCell() const;

  GridPos keyCell_{0, 0};
  bool keyStroke_ = false;
  bool keyMode_ = false;
  engine::Node* keyCursorNode_ = nullptr;

  LineBoard board_;
  PlayState play_;
  std::vector<TileView*> views_;  // by row-major cell index
  // Whether views_' end point symbols show; none after the tiles are made anew.
  std::optional<bool> symbolsShown_;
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
  explicit GameHex(engine::Context& context) : GameController(context) { tileTemplate = MakeHexTileNode; }
};
GameController& CreateHexBoard(engine::Context& ctx);

}  // namespace Corvane::Pipeway
