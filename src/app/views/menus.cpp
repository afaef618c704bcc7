/*
 * Builds the menu views on the canvas and moves between them by events. BuildMenus lays on the
 * theme, prepares the boards and the controller, builds the views around them, binds events to
 * view names and sends the first event. From then on buttons and Back go through the controller or
 * the navigator, and a listener refreshes the view being shown and fades the backdrop. Daily and
 * custom puzzles use callbacks placed in the shared PuzzleBoards, which play on the same boards.
 * The controller must exist before the views that register with it, and the listeners before the
 * first event.
 */
#include "app/views/menus.h"

#include <algorithm>
#include <string>

#include "app/title_view.h"
#include "app/views/board_flow.h"
#include "app/views/daily_calendar_view.h"
#include "app/views/puzzle_boards.h"
#include "app/views/view_parts.h"
#include "lines/view/game_controller.h"
#include "engine/context.h"
#include "engine/navigator.h"
#include "engine/ui.h"
#include "shell/entrances.h"
#include "shell/popup_hub.h"
#include "shell/radio_box.h"
#include "shell/sound_controller.h"
#include "shell/system_manager.h"
#include "shell/theme.h"
#include "shell/ui_controller.h"
#include "state/constant.h"
#include "state/play_state.h"
#include "state/settings.h"

namespace app::views {

namespace {

using engine::Node;
using Corvane::MenuEvent::ChooseLevel;
using Corvane::MenuEvent::ChoosePack;
using Corvane::MenuEvent::Infinitive;
using Corvane::MenuEvent::PlayGame;

constexpr float kBackgroundFade = 0.25f;

// The flow between the views: what Back means on each, the refreshes each view needs
// when it is shown, the backdrop hidden under the board, and the first-frame sound.
class MenuFlow : public engine::Behaviour {
 public:
  MenuFlow(engine::Context& ctx, std::function<void()> onQuit, Corvane::UIController& ui, Node& background)
      : ctx_(ctx), onQuit_(std::move(onQuit)), ui_(ui), background_(background) {}

  // Both fields are set by BuildMenus after construction: the popups are built later than the
  // flow, and startMusic has to be set before Start runs.
  std::vector<Node*> ownPopups;
  bool startMusic = true;

  void Start() override {
    Corvane::SoundController& sound = ctx_.Get<Corvane::SoundController>();
    sound.Start();
    if (startMusic) sound.PlayMusic();
  }

  // Back is offered in order to an open popup, then to the title, then to the current view, so one
  // press does one thing.
  void Update(float) override {
    if (!ctx_.input.backPressed) return;
    if (ClosePopup()) return;
    if (ctx_.Get<engine::Navigator>().Current() == kTitleViewName) return;  // the title answers itself
    GoBack();
  }

  // Closes one of the popups on show; true when one was open (Back then does nothing else).
  bool ClosePopup() {
    // Goes from the last popup in the list to the first and stops at the first open one, so each
    // press closes a single popup.
    for (auto it = ownPopups.rbegin(); it != ownPopups.rend(); ++it)
      if (auto* popup = (*it)->GetBehaviour<engine::Popup>(); popup && popup->IsOpen()) {
        popup->Close();
        return true;
      }
    return ctx_.Get<Corvane::iPopup>().popupShowed;  // another helper's popup: leave it to it
  }

  // Also called by the back buttons of the views, which skip the popup check made in Update. On a
  // view not named here, the title among them, it does nothing.
  void GoBack() {
    engine::Navigator& navigator = ctx_.Get<engine::Navigator>();
    const std::string& current = navigator.Current();
    if (current == kLevelViewName) {
      navigator.Send(ChoosePack);
    } else if (current == kBoardViewName && ctx_.Get<PuzzleBoards>().playing) {
      // Tested before the plain board case below, because a puzzle plays under the same view name
      // but has no pack to return to.
      ctx_.Get<PuzzleBoards>().Leave();
    } else if (current == kBoardViewName) {
      // Through the handlers, so the grid or the endless list shows the progress made.
      const Corvane::PlayState& play = ctx_.Get<Corvane::PlayState>();
      // The endless list is reached through the same Pack handler as a level grid, with a reserved
      // button number in place of a pack number.
      if (play.IS_INFINITE)
        ui_.Pack(std::to_string(Corvane::UIController::kEndlessButton));
      else
        ui_.Pack(std::to_string(play.PACK));
    } else if (current == kPackViewName || current == kEndlessViewName || current == kSettingsViewName ||
               current == kDailyViewName) {
      navigator.Send(kTitleEvent);
    }
  }

  // The title calls this for its own Back. An open popup uses up the press, so quitting then takes
  // another one.
  void QuitFromTitle() {
    if (ClosePopup()) return;
    ctx_.Get<MenuExit>().quitRequested = true;
    if (onQuit_) onQuit_();
  }

  // Called for each event the navigator announces. Play is ended first, so that the refreshes
  // below work on the state after the board was left.
  void Shown(const std::string& event) {
    if (event != PlayGame && ui_.isPlaying) ui_.Back2ChoosePack();
    if (event == ChoosePack) {
      ui_.UpdatePack();
      ui_.UnlockInfinitive(false);
    } else if (event == kTitleEvent) {
      ui_.UnlockInfinitive(false);
    } else if (event == ChooseLevel) {
      MarkReachedLevel(ctx_, ui_);
    }
    FadeBackground(event != PlayGame);
  }

 private:
  // The board is drawn below the canvas: the backdrop leaves while it plays.
  void FadeBackground(bool show) {
    // The older fade is killed first: a hide still running could otherwise finish during a new
    // show and switch the backdrop off. The new fade starts from the present alpha, so a quick
    // change of view causes no jump.
    Node* node = &background_;
    if (!node->canvasGroup) node->canvasGroup.emplace();
    ctx_.tweens.Kill(node);
    if (show) node->SetActive(true);
    ctx_.tweens
        .FromTo<float>(node->canvasGroup->alpha, show ? 1.0f : 0.0f, kBackgroundFade,
                       [node](float a) { node->canvasGroup->alpha = a; })
        .SetTarget(node)
        .OnComplete([node, show] {
          // Switched off only once the fade has ended; when showing, the node is switched on
          // before the fade begins.
          if (!show) node->SetActive(false);
        });
  }

  engine::Context& ctx_;
  std::function<void()> onQuit_;
  Corvane::UIController& ui_;
  Node& background_;
};

// Daily and custom boards play on the board of their code's shape, with the other board
// put away; leaving the board view puts theirs away too.
void WirePuzzleBoards(engine::Context& ctx, Corvane::Pipeway::GameController* board,
                      Corvane::Pipeway::GameController* hexBoard, Corvane::UIController& ui) {
  PuzzleBoards& puzzles = ctx.Get<PuzzleBoards>();
  if (!board) return;  // another game's board: no daily boards
  engine::Context* context = &ctx;
  PuzzleBoards* kept = &puzzles;
  Corvane::UIController* controller = &ui;
  // Holds copies of the two pointers, either of which may be null for the hex board, so it can be
  // kept by both closures below after this function returns.
  auto putAway = [board, hexBoard] {
    for (Corvane::Pipeway::GameController* game : {board, hexBoard})
      if (game && game->GetNode().ActiveSelf()) game->GetNode().SetActive(false);
  };
  puzzles.start = [context, kept, board, hexBoard, controller, putAway](const Corvane::Daily::PuzzleCode& code,
                                                                       const std::string& levelText) {
    // Works on a copy of the play state: mode, level and puzzle code are changed for this request
    // without these lines touching the shared state.
    Corvane::PlayState request = context->Get<Corvane::PlayState>();
    request.GAME_MODE = Corvane::ModeNumber(code.mode);
    request.IS_INFINITE = false;
    request.LEVEL = 1;
    request.PUZZLE = Corvane::Daily::WriteCode(code);
    // The hex board is used only if the mode's rules ask for it and one exists; otherwise the
    // square board plays.
    Corvane::Pipeway::GameController* game = request.Rules().hexBoard && hexBoard ? hexBoard : board;
    // Comes before StartPuzzle, since putting the boards away afterwards would hide the one just
    // started.
    putAway();
    Corvane::Pipeway::BoardTexts& texts = game->Texts();
    // A set dailyDate marks a daily board, which shows its date and the clock kept so far. Without
    // it a board of 7 columns and 9 rows reads "CUSTOM" and "7 x 9".
    texts.puzzleTitle = kept->dailyDate ? "DAILY " + Corvane::Daily::DateText(*kept->dailyDate) : "CUSTOM";
    texts.puzzleSubtitle = kept->dailyDate ? ClockText(static_cast<int>(kept->seconds))
                                           : std::to_string(code.size.columns) + " x " + std::to_string(code.size.rows);
    game->StartPuzzle(request, code.size, levelText);
    // Set before the event is sent, so that the next event other than PlayGame makes
    // MenuFlow::Shown end the play.
    controller->isPlaying = true;
    context->Get<engine::Navigator>().Send(PlayGame);
  };
  puzzles.leave = [context](bool daily) {
    context->Get<engine::Navigator>().Send(daily ? kDailyEvent : ChoosePack);
  };
  // Covers every way out of a puzzle, not just Back. The clock is kept while the puzzle still
  // counts as playing, and clearing the flag makes later events pass without effect.
  ctx.Get<engine::Navigator>().AddListener([kept, putAway](const std::string& event) {
    if (event == PlayGame || !kept->playing) return;
    kept->KeepClock();
    kept->playing = false;
    putAway();
  });
}

}  // namespace

void BuildMenus(engine::Context& ctx, MenuWiring& wiring) {
  Corvane::iTheme& theme = ctx.Get<Corvane::iTheme>();
  // The theme must be complete here, because the style used by all the views below is derived from
  // it.
  if (wiring.applyTheme)
    wiring.applyTheme(theme);
  else
    Corvane::UseTangleTheme(theme);
  const Style style = StyleFrom(theme);
  ctx.camera.background = style.background;

  // Boards are made only for the line puzzle. Without buildBoard both pointers are therefore set
  // from here on, which the dereferences in the board section below depend on.
  if (!wiring.board && !wiring.buildBoard) wiring.board = &Corvane::Pipeway::CreateSquareBoard(ctx);
  if (!wiring.hexBoard && !wiring.buildBoard) wiring.hexBoard = &Corvane::Pipeway::CreateHexBoard(ctx);
  Corvane::Pipeway::GameController* board = wiring.board;
  Corvane::Pipeway::GameController* hexBoard = wiring.hexBoard;
  Node& canvas = ctx.scene.Canvas();
  Node& background = BuildMenuBackground(ctx, canvas, style);

  Node& menus = canvas.AddChild("Menus");
  wiring.menuRoot = &menus;
  Corvane::UIController& ui = menus.AddBehaviour<Corvane::UIController>(ctx);
  wiring.controller = &ui;
  if (board) ui.gameRect = &board->GetNode();
  if (hexBoard) ui.gameHex = &hexBoard->GetNode();
  // Has to precede BuildPackList, which reads the names for its cards and compares the pointer to
  // decide whether the custom card is added.
  if (wiring.packNames) ui.packNames = wiring.packNames;
  ui.background = &background;
  MenuFlow& flow = menus.AddBehaviour<MenuFlow>(ctx, wiring.onQuit, ui, background);
  flow.startMusic = wiring.startMusic;
  MenuFlow* flowPtr = &flow;
  Corvane::UIController* controller = &ui;
  engine::Navigator& navigator = ctx.Get<engine::Navigator>();
  engine::Navigator* nav = &navigator;

  Node& title = BuildTitleView(ctx, TitleCallbacks{[controller] { controller->Play(); },
                                                   [flowPtr] { flowPtr->QuitFromTitle(); }});
  if (Node* play = title.Find("Play")) {
    ctx.tweens.Kill(play);  // the controller's pulse takes over
    ui.playButton = play;
  }
  AddTitleButtons(ctx, title, style, ui, [nav] { nav->Send(kSettingsEvent); });
  // Daily boards are the line puzzle's: another game's title has no DAILY button.
  if (!wiring.buildBoard) AddDailyButton(ctx, title, style, [nav] { nav->Send(kDailyEvent); });
  if (wiring.dressTitle) wiring.dressTitle(ctx, title, style);
  // The menus' own backdrop and lights already lie behind every view: the title's
  // would only hide them, at the cost of a second set of full-screen fills.
  for (const char* own : {"Backdrop", "LightTop", "LightLow", "LightSide"})
    if (Node* node = title.Find(own)) node->SetActive(false);

  auto back = [flowPtr] { flowPtr->GoBack(); };
  Node& packs = BuildPackList(ctx, canvas, style, ui, false, back);
  Node& endless = BuildPackList(ctx, canvas, style, ui, true, back);
  Node& grid = BuildLevelGrid(ctx, canvas, style, ui, back);
  Node* boardViewNode = nullptr;
  if (wiring.buildBoard) {
    BoardParts parts = wiring.buildBoard(ctx, canvas, style, ui, back);
    // Replaces any gameRect set above, so the controller works with the other game's board. The
    // returned view must not be null, as it is dereferenced below.
    ui.gameRect = parts.boardNode;
    boardViewNode = parts.view;
  } else {
    boardViewNode = &BuildBoardView(ctx, canvas, style, *board, BoardViewActions{back}, hexBoard);
    WireBoardFlow(ctx, *board, &ui);
    WireBoardFlow(ctx, *hexBoard, &ui);
  }
  Node& boardView = *boardViewNode;

  Node* daily = wiring.buildBoard ? nullptr : &BuildDailyCalendar(ctx, canvas, style, back);

  SettingsToggles toggles;
  Node& settings = BuildSettingsView(ctx, canvas, style, back, toggles);
  Corvane::SoundController& sound = ctx.Get<Corvane::SoundController>();
  sound.BindToggles(toggles.music, toggles.sound);
  // The saved value is set before the listener is added, so showing it does not call SafeBG.
  toggles.safeBackground->SetIsOn(ctx.Get<Corvane::Settings>().SAFE_BACKGROUND(), false);
  engine::Context* context = &ctx;
  toggles.safeBackground->AddListener([context](bool on) { context->Get<Corvane::SystemManager>().SafeBG(on); });

  flow.ownPopups = BuildFallbackPopups(ctx, canvas, style);
  // Last among the canvas's children: Back is read after the title has had its turn.
  menus.SetSiblingIndex(static_cast<int>(canvas.Children().size()) - 1);

  using Corvane::ViewEntrance;
  Corvane::AddAnimatedView(ctx, kTitleViewName, title);
  Corvane::AddAnimatedView(ctx, kPackViewName, packs, ViewEntrance::SlideFromRight);
  Corvane::AddAnimatedView(ctx, kEndlessViewName, endless, ViewEntrance::SlideFromRight);
  Corvane::AddAnimatedView(ctx, kLevelViewName, grid, ViewEntrance::SlideFromRight);
  Corvane::AddAnimatedView(ctx, kBoardViewName, boardView);
  Corvane::AddAnimatedView(ctx, kSettingsViewName, settings, ViewEntrance::SlideFromBottom);
  if (daily) {
    Corvane::AddAnimatedView(ctx, kDailyViewName, *daily, ViewEntrance::SlideFromRight);
    navigator.Bind(kDailyEvent, kDailyViewName);
  }
  navigator.Bind(kTitleEvent, kTitleViewName);
  navigator.Bind(ChoosePack, kPackViewName);
  navigator.Bind(Infinitive, kEndlessViewName);
  navigator.Bind(ChooseLevel, kLevelViewName);
  navigator.Bind(PlayGame, kBoardViewName);
  navigator.Bind(kSettingsEvent, kSettingsViewName);
  // Registered before the first event below, so the opening view gets its refresh and backdrop
  // too.
  navigator.AddListener([flowPtr](const std::string& event) { flowPtr->Shown(event); });
  WirePuzzleBoards(ctx, board, hexBoard, ui);

  // Needs both values, with the pack in range; otherwise the title opens. IS_INFINITE is cleared
  // first because the endless cards pass a pack number to the same Level call.
  if (wiring.startPack && wiring.startLevel && *wiring.startPack >= 1 &&
      *wiring.startPack <= Corvane::kPackCount && *wiring.startLevel >= 1) {
    ctx.Get<Corvane::PlayState>().IS_INFINITE = false;
    ui.Pack(std::to_string(*wiring.startPack));
    ui.Level(std::to_string(*wiring.startLevel));
  } else {
    navigator.Send(kTitleEvent);
  }
  // A board asked for at the start opens over the title (a refused one leaves it shown).
  PuzzleBoards& puzzles = ctx.Get<PuzzleBoards>();
  // If both a day and a code are given, the day wins and the code is ignored.
  if (wiring.startDaily)
    puzzles.OpenDaily(*wiring.startDaily, ctx.Get<Corvane::PlayState>().GAME_MODE);
  else if (wiring.startPuzzle)
    puzzles.Open(*wiring.startPuzzle);
}

}  // namespace app::views
