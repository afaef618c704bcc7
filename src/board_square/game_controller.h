// The square board: one behaviour on the board's node that owns the cells and the line
// tables. Its behaviour is split over several files, one concern each:
//   game_controller.cpp   activation and obtaining a level (file, stored board, generator)
//   board_layout.cpp      board size, camera and building the cells
//   line_drawing.cpp, path_assist.cpp, completion.cpp   play
//   src/generator_square/  level generation (CreateMap and its steps)
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "board_square/board_types.h"
#include "board_square/tile.h"
#include "board_square/tile_grid.h"
#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/node.h"

namespace engine {
class Context;
}

namespace Corvane {
class iCanvas;
}

namespace Corvane::Pipeway {

class GameController : public engine::Behaviour {
 public:
  explicit GameController(engine::Context& context);
  ~GameController() override;

  engine::Context& ctx;

  // --- Board data ---
  int COLUMN = 4;
  int ROW = 5;
  TileGrid ListTileInMap;                  // every cell, row-major
  std::vector<GridPos> MapPositions;       // all cells, row-major: the template of ListPositions
  std::vector<GridPos> ListPositions;      // free cells (after a level is shown: the frozen ones)
  LineTable TrueLines;                     // the solution
  LineTable Origins;                       // each line's two end points
  LineTable UserLines;                     // the player's lines, keys 0..n-1
  LineTable GameLines;                     // the generator's working lines
  GridPos bridgePosition{-1, -1};
  std::vector<GridPos> directions;         // up, right, down, left
  std::unordered_map<std::string, int> distance2Connect;  // "in.out" -> connect code
  static constexpr GridPos nullPosition = GridPos::Null();
  GridPos LTop{0, 0};
  GridPos RTop{0, 0};
  GridPos RBottom{0, 0};
  GridPos LBottom{0, 0};
  int totalLine = 0;
  int totalTile = 0;

  // --- Layout ---
  // Difficulty per pack number (element 0 unused): selects the board size and report.
  static constexpr std::array<int, 16> pack2Difficult{-1, -1, 0, 0, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 3};
  iCanvas* icanvas = nullptr;                  // screen fitting; ctx.screen is used when unset
  engine::Node* MapTile = nullptr;             // holder of the tiles (a child of the board node)
  std::function<std::unique_ptr<engine::Node>()> tileTemplate = MakeTileNode;
  engine::Node* infoRectTransform = nullptr;   // level information panel above the board
  engine::Vec3 infoAnchoredPosition{0, 660, 0};
  // The screen the camera was last fitted to; a new window shape refits it.
  int fittedWidth = 0;
  int fittedHeight = 0;
  void RefitIfScreenChanged();

  // --- Play state that every new level starts from (reset by NewMap) ---
  int currentLineIndex = -1;
  Tile* lastTileClass = nullptr;
  Tile* processTileClass = nullptr;
  GridPos currentPosition{-1, -1};
  std::map<GridPos, std::vector<GridPos>, GridPosLess> tempLines;  // tails cut in this drag
  int numberHint = 0;
  int numberTouch = 0;
  int numberTile = 0;
  int numberLine = 0;
  bool complete = false;

  // Activation: layout, then a level.
  void OnEnable() override;

  // Layout (board_layout.cpp).
  void UpdateMap();
  void CheckMapSize();
  void UpdateOrthographic();
  void RenderMap();

  // Obtaining and storing a level (game_controller.cpp).
  void NewMap();
  void InstanceMap();
  void ResetTiles();
  void LoadMap(bool infinite);
  void DisplayMap(bool loadFromSave);
  void ShowOrigin();
  void SaveMap();
  void DeleteMap();
  bool PositionAvailable(GridPos position) const;
  // The key of the stored endless board of the current mode and pack.
  std::string StoredMapKey() const;
  // The tile at a position, or nullptr outside the board.
  Tile* TileAt(GridPos position) const { return ListTileInMap.Find(position); }

  // Level texts and the completion panel when a new level starts (completion.cpp).
  void LevelInfo();
  void CloseCompletePanel();

  // --- Line drawing and completion (line_drawing.cpp, path_assist.cpp, completion.cpp) ---

  // Drag state (line_drawing.cpp).
  int processDirection = -1;  // direction of the step lastTileClass -> processTileClass
  int lastDirection = -1;     // the previous processDirection
  bool completeLine = false;  // a line was finished in this drag: wait for the release
  // The line each tail in tempLines was cut from, so a tail only ever returns to it.
  std::map<GridPos, int, GridPosLess> tempLineOwners;

  // Reads the primary pointer once per frame, so a drag is drawn in the frame it moves.
  void Update(float dt) override;
  void InteractTile(engine::Node& tileObject);
  void ResetCurrentLine(bool newInteract, int lineIndex);
  void AddPositionToLine(GridPos position);
  void TemporaryReset(Tile& tile);
  void RemoveToIndex(int lineIndex, int positionIndex, bool origin, bool temporaryReset);
  void UnactiveLine(int lineIndex);
  void EndLine();
  void DisplayLine(int lineIndex);
  std::string DirectionKey(GridPos distance1, GridPos distance2) const;
  // The finger was lifted: commit and forget the drag.
  void ReleasePointer();
  // Pitch of the forward cue: higher the more lines are complete.
  float ForwardPitch() const;
  void PlayForward();

  // Path assist (path_assist.cpp).
  std::vector<GridPos> AIPath;
  GridPos _aiCurrentPosition{-1, -1};
  int _aiLastDirection = -1;     // kept from one search to the next
  GridPos _stepSwap{-1, 1};
  bool _completeSwap = false;

  bool AIFindPath();
  std::array<GridPos, 2> aiAbilities(GridPos distance) const;
  bool PositionCanGo(GridPos position);
  void SwapColumn(GridPos currentPosition);
  void AddAIPathToLine();
  // Checks the finished walk cell by cell from its start (see path_assist.cpp).
  bool WalkStillHolds();

  // Completion, hints and next level (completion.cpp).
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
  // Sound cues.
  std::string forwardSfx = "line";
  std::string leakSfx = "leak";
  std::string completeSfx = "complete";

  // Hooks for the views; each may be left empty.
  std::function<void()> onLevelInfoChanged;     // modeText, packText, levelText (then play info)
  std::function<void()> onPlayInfoChanged;      // pipeText, lineCountText, touchText
  std::function<void(bool perfect)> onSolved;   // open the completion drawer with the result
  std::function<void()> onCompletePanelClosed;  // close the completion drawer
  // After the last level of a pack, once "CHOOSE_PACK" was sent to the navigator.
  std::function<void()> onBackToPacks;

  void PlayInfo();
  void UpdateTiles();
  bool CheckComplete() const;
  void Hint();
  void Refresh();
  // Forgets the drag in hand and zeroes the counters: a new level or a restart.
  void ResetPlayState();
  // The continuation after a solved board: result, report, then the next level.
  void StartNextLevel();
  void ShowResult();
  void GoToNextLevel();
  // Cells the counter shows: on a bridge board the bridge counts once.
  int ShownCellTotal() const;

 private:
  // Connect codes by (in direction + 1) * 5 + (out direction + 1), from distance2Connect.
  std::vector<int> connectCodeGrid_;

 public:

  // --- Level generator (src/generator_square/) ---
  void CreateMap();
  // What the last CreateMap needed (read by benchmarks and tests).
  struct GeneratorStats {
    int attempts = 0;            // generation attempts run
    bool extraAttempts = false;  // the first 50 attempts all failed
    bool shippedLevel = false;   // no attempt passed in time: a shipped level was shown
    bool plainBoard = false;     // no shipped level either: a plain built-in board was shown
  };
  GeneratorStats generatorStats;
};

// Builds the square board under ctx.scene.World(): a node "GameController" (inactive)
// holding the tile holder "MapTile", with the GameController behaviour on it. Set
// Constant::PACK / LEVEL / IS_INFINITE, then SetActive(true) on the returned board's
// node to lay out the board and obtain the level.
GameController& CreateSquareBoard(engine::Context& ctx);

}  // namespace Corvane::Pipeway
