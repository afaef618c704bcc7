// The rotate-to-light board in the running game: one behaviour on the board's node that
// owns the rules (LightBoard), the tile pictures and the glow pool, lays the tiles out,
// fits the camera, obtains each level (level file, stored endless board, generator),
// reads taps, and reports what happened upwards through past-tense hooks. Progress,
// reports, sounds and navigation are the coordinator's (the app's light flow).
//   game_controller.cpp   starting a board, obtaining and storing its level
//   board_layout.cpp      size, camera, tile pictures, glow pool, redraw
//   board_play.cpp        taps, hint, restart, texts, completion and the next level
//   board_keys.cpp        the keyboard: the cursor, turning, hint and restart keys
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/node.h"
#include "engine/pool.h"
#include "light/light_board.h"
#include "light/tile_view.h"
#include "state/play_state.h"

namespace engine {
class Context;
}

namespace Corvane {
class iCanvas;
}

namespace Corvane::Gridlamp {

// A level was solved.
struct LightSolved {
  bool badge = false;  // few enough taps and no hint
  int taps = 0;
  bool usedHint = false;
  PlayState play;  // after the solve: LEVEL is already the next one
};

class GameController : public engine::Behaviour {
 public:
  explicit GameController(engine::Context& context);
  ~GameController() override;

  engine::Context& ctx;

  LightBoard& Board() { return board_; }
  const LightBoard& Board() const { return board_; }
  const PlayState& Play() const { return play_; }

  // Shows the board (activating its node) and obtains the level a play state asks for.
  void Start(const PlayState& request);
  // The scene's own first-frame Start stays visible next to it (and does nothing here).
  using engine::Behaviour::Start;

  // While set (a popup is open), taps are ignored.
  bool inputBlocked = false;

  // --- Layout and pictures (board_layout.cpp) ---
  iCanvas* icanvas = nullptr;  // screen fitting; ctx.screen is used when unset
  engine::Node* MapTile = nullptr;
  engine::Node* background = nullptr;  // world backdrop scaled with the camera
  engine::Node* infoRectTransform = nullptr;
  engine::Vec3 cellMargin{0, 0, 0};
  engine::Vec3 infoAnchoredPosition{0, 700, 0};
  engine::Vec3 backgroundScale{2.3f, 2.3f, 1};
  engine::Vec3 backgroundPosition{0, 3.2f, 0};
  TileColors colors;  // connected colour from the theme, taken on the first start
  engine::Color hintActiveColor{1, 1, 1, 1};
  int fittedWidth = 0;
  int fittedHeight = 0;
  void CheckMapSize();
  void UpdateOrthographic();
  void RenderMap();
  void RefitIfScreenChanged();
  engine::Vec3 Position2Vec3(GridPos position) const;
  TileView* ViewAt(GridPos position) const;
  // Draws every tile whose model changed since it was last drawn.
  void SyncView();
  // The glow effects handed out now.
  std::size_t GlowsInUse() const { return poolFx_ ? poolFx_->InUse() : 0; }

  // --- Levels (game_controller.cpp) ---
  void NewMap(bool reset);
  void LoadMap(bool infinite);
  void CreateMap();
  void SaveMap();
  void DeleteMap();
  // The stored endless board of this mode and pack. Keyed by pack, not by width: packs
  // of one width would otherwise share (and lose) one board.
  std::string StoredMapKey() const;

  // --- Play (board_play.cpp) ---
  void Update(float dt) override;
  void OnDisable() override;
  // A tap on a cell, as the pointer gives it (for scripts and tests too).
  void TapAt(GridPos position);
  void Hint();
  void Refresh();
  void Pause(bool paused) { board_._stopped = paused; }

  // --- Keyboard (board_keys.cpp) ---
  // The keyboard cursor: starts on the top-left tile, hidden; the first key shows it
  // and a press of the pointer hides it again (pointer players never see it).
  GridPos cursor{0, 0};
  bool cursorShown = false;
  engine::Node* cursorFrame = nullptr;
  // The on-screen hint and restart buttons' actions (the view sets them), pressed by
  // the H and R keys so a key does exactly what the button does.
  std::function<void()> hintButton;
  std::function<void()> restartButton;
  // Keys are the board's only while it is shown, playable and not under a popup;
  // otherwise they are left for the menus.
  bool TakesKeys() const;
  // Acts on this frame's keys: arrows move the cursor (stopping at the edges), Enter
  // or Space turns the tile under it as a tap does, H hints and R restarts.
  void ReadKeys();
  void DrawCursor();

  // Texts of the information panel, with rich-text tags.
  // rotationText: the turns made and, after a small "/", the turns allowed for "Perfect".
  std::string packText, levelText, rotationText, dotText, fillText;
  std::string completeMessageTxt;
  bool completeBadge = false;
  bool completePanelOpen = false;
  void UpdateInfo();
  void PlayInfo();

  // --- Hooks for the views (each may be left empty) ---
  std::function<void()> onLevelInfoChanged;        // packText, levelText
  std::function<void()> onPlayInfoChanged;         // rotationText, dotText, fillText
  std::function<void(bool waiting)> onHintStateChanged;
  std::function<void(bool badge)> onSolved;        // open the completion panel
  std::function<void()> onCompletePanelClosed;

  // --- What happened, for the coordinator (each may be left empty) ---
  std::function<void()> onTileTurned;
  std::function<void(const LightSolved&)> onBoardSolved;   // at the solve
  std::function<void(const LightSolved&)> onResultShown;   // when the result shows
  // The last level of a pack was solved and shown; the board goes on with the next
  // level only if the coordinator leaves it active.
  std::function<void(const PlayState&)> onPackFinished;

 private:
  void Solved();
  void ShowResult(const LightSolved& solved);
  void GoToNextLevel();

  LightBoard board_;
  PlayState play_;
  bool themeTaken_ = false;
  std::unordered_map<GridPos, TileView*> views_;
  engine::Node* poolRoot_ = nullptr;
  std::unique_ptr<engine::Pool<engine::Node>> poolFx_;
};

// Builds the board under ctx.scene.World(): a node "LightGame" (inactive) holding the
// tile holder, the glow pool and the backdrop, with the GameController on it.
GameController& CreateLightBoard(engine::Context& ctx);

}  // namespace Corvane::Gridlamp
