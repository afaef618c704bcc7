// The one place that acts on what the Sudoku game reports: the board's pictures, the
// sound of each moment, the controls' states, the rate prompt after a solved board,
// navigation between the views, the per-frame time step (held while a popup or
// another view is over the board) and the time saved when the app quits.
#include <memory>
#include <string>

#include "app/loop_control.h"
#include "app/popup_views/popup_views.h"
#include "app/sudoku/sudoku_scene.h"
#include "app/views/view_parts.h"
#include "engine/context.h"
#include "engine/navigator.h"
#include "engine/platform.h"
#include "shell/popup_hub.h"
#include "shell/service.h"
#include "shell/sound_controller.h"
#include "shell/theme.h"
#include "sudoku/board_view.h"
#include "sudoku/cell_colors.h"
#include "sudoku/game.h"

namespace app::sudoku {

namespace {

using engine::Node;
using Sudoku::GameEvent;

// The game's cues, made from the synthesised sounds at their own pitches.
void PlayCue(engine::Context& ctx, GameEvent kind) {
  Corvane::SoundController& sound = ctx.Get<Corvane::SoundController>();
  // The kinds that fall to default get no sound from here; OnEvent plays the completion cue
  // itself.
  switch (kind) {
    case GameEvent::ConflictFound: sound.Play(Corvane::Cue::Leak, false); break;      // error
    case GameEvent::HintGiven: sound.Play(Corvane::Cue::Line, false, 1.25f); break;   // hint
    case GameEvent::MagicToggled: sound.Play(Corvane::Cue::Line, false, 1.6f); break; // magic
    case GameEvent::MoveUndone: sound.Play(Corvane::Cue::Click, false, 0.8f); break;  // erase
    default: break;
  }
}

// Joins the game to its views from two sides: Update runs by frame and passes time and blocking
// down, while OnEvent is called by the game and brings pictures, sounds and controls up to date.
// The game and board are held by reference and must outlive it; the controls are a copy of node
// pointers.
class SudokuFlow : public engine::Behaviour {
 public:
  SudokuFlow(engine::Context& ctx, Sudoku::Game& game, Sudoku::BoardView& board, BoardControls controls)
      : ctx_(ctx), game_(game), board_(board), controls_(controls) {}

  void Start() override {
    Corvane::SoundController& sound = ctx_.Get<Corvane::SoundController>();
    sound.Start();
    sound.PlayMusic();
    game_.Start();
    // Without a platform the label keeps its prefix and shows no version.
    std::string version = ctx_.platform ? ctx_.platform->AppVersion() : std::string();
    controls_.version->text->text = "Version: " + version;
  }

  void Update(float dt) override {
    engine::Navigator& navigator = ctx_.Get<engine::Navigator>();
    bool popupShowed = ctx_.Get<Corvane::iPopup>().popupShowed;
    // Read before Back is handled, so the frame in which Back leaves the board still counts as a
    // board frame below.
    bool onBoard = navigator.Current() == kBoardView;
    // While a popup shows, Back belongs to it and is ignored here. Otherwise it leads from any
    // other view to the title, and from the title out of the game.
    if (ctx_.input.backPressed && !popupShowed) {
      if (navigator.Current() == kTitleView) {
        ctx_.Get<LoopControl>().RequestQuit();
      } else {
        navigator.Send(kTitleView);
      }
    }
    // Covers both cases in which a touch is not meant for the board: a popup lies over it, or
    // another view is showing.
    board_.inputBlocked = popupShowed || !onBoard;
    // Away from the board the game waits whole: the clock, and the next puzzle after a
    // solve, go on when the player is back.
    if (onBoard) game_.Update(dt, popupShowed);
    controls_.time->text->text = game_.TimeText();
  }

  // The board's picture and the cue come first, then what this kind of event asks for. The
  // controls are refreshed last, after every kind, from the game's state at that moment.
  void OnEvent(const Sudoku::Event& event) {
    board_.Show(event);
    PlayCue(ctx_, event.kind);
    switch (event.kind) {
      case GameEvent::GroupCompleted:
        if (!completeCuePlayed_) ctx_.Get<Corvane::SoundController>().Play(Corvane::Cue::Complete, false);
        completeCuePlayed_ = true;
        break;
      case GameEvent::BoardSolved:
        if (ctx_.platform) ctx_.platform->OnMoment(engine::Platform::Moment::BoardSolved);
        // The bytes C2 B7 are the UTF-8 form of the middle dot, U+00B7. A solve without tools
        // reads NO AID and BADGE EARNED, then the time.
        controls_.solvedDetail->text->text =
            std::string(game_.UseTool() ? "WITH AID" : "NO AID \xC2\xB7 BADGE EARNED") + "  \xC2\xB7  " +
            game_.TimeText();
        // Stays up until a GameShown event hides it again.
        controls_.solvedBanner->SetActive(true);
        break;
      case GameEvent::NextPuzzleStarted: ctx_.Get<Corvane::iPopup>().CompletePopup(); break;
      case GameEvent::GameShown: controls_.solvedBanner->SetActive(false); break;
      default: break;
    }
    RefreshControls(event.kind == GameEvent::MagicToggled);
  }

  // Called after each event has been handled: one completion cue per written digit.
  void EventsDone() { completeCuePlayed_ = false; }

 private:
  // The dimming needs a canvas group, which is created the first time a button comes through here.
  // Switching a button off both stops its presses and fades it to 0.4.
  void SetEnabled(Node* button, bool enabled) {
    button->button->interactable = enabled;
    if (!button->canvasGroup) button->canvasGroup.emplace();
    button->canvasGroup->alpha = enabled ? 1.0f : 0.4f;
  }

  // Reads every state afresh from the game instead of working it out from the event, so it can be
  // called after any event and as often as needed.
  void RefreshControls(bool fadeMagic) {
    std::string name = game_.difficultString();
    // toupper is undefined for negative values, which a plain char may hold, hence the cast to
    // unsigned char first.
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    controls_.difficulty->text->text = name;
    std::array<bool, 9> numbers = game_.NumberButtons();
    for (int k = 0; k < 9; ++k) SetEnabled(controls_.numbers[k], numbers[k]);
    Sudoku::TaskButtons tasks = game_.TaskButtonStates();
    SetEnabled(controls_.undo, tasks.undo);
    SetEnabled(controls_.erase, tasks.erase);
    SetEnabled(controls_.flag, tasks.flag);
    SetEnabled(controls_.notes, tasks.notes);
    Sudoku::SudokuColors& colors = ctx_.Get<Sudoku::SudokuColors>();
    controls_.noteBox->sprite->tint =
        colors.CellColors(game_.IsNoting() ? Sudoku::CellColor::NOTE_ON : Sudoku::CellColor::NOTE_OFF);
    controls_.noteText->text->text = game_.IsNoting() ? "ON" : "OFF";
    bool paused = game_.IsPaused();
    controls_.pauseIcon->text->text = paused ? "\xEF\x85\x84" : "\xEF\x8A\x8B";  // U+F144 / U+F28B
    controls_.pauseOverlay->SetActive(paused);
    controls_.pauseBoardOverlay->SetActive(paused);
    // Unlike the buttons above, this node gets no canvas group here, so it must already have one
    // from where the controls are built.
    Node* magic = controls_.magicIcon;
    float alpha = game_.MagicEnabled() ? 1.0f : 0.5f;
    // Ends a fade still running, which would otherwise go on overwriting the alpha set below. It
    // finds the fade by the node given to SetTarget.
    ctx_.tweens.Kill(magic);
    if (fadeMagic) {
      // Starts from the alpha now shown, not from a fixed end: a fade stopped at 0.7 on its way to
      // 0.5 goes from 0.7 up to 1 without a jump.
      ctx_.tweens.FromTo<float>(magic->canvasGroup->alpha, alpha, 0.2f, [magic](float a) { magic->canvasGroup->alpha = a; })
          .SetTarget(magic);
    } else {
      magic->canvasGroup->alpha = alpha;
    }
  }

  engine::Context& ctx_;
  Sudoku::Game& game_;
  Sudoku::BoardView& board_;
  BoardControls controls_;
  bool completeCuePlayed_ = false;
};

}  // namespace

// Builds the scene in an order that matters: theme, popups, game and board, the views, then the
// flow that links them, and last the navigation that shows the title. Handlers made here outlive
// the call, so they capture pointers by value and never the local references.
void BuildSudokuScene(engine::Context& ctx) {
  Corvane::iTheme& theme = ctx.Get<Corvane::iTheme>();
  // Has to come before StyleFrom, which takes the style of all the views below from this theme.
  Corvane::UseTangleTheme(theme);
  const views::Style style = views::StyleFrom(theme);
  ctx.camera.background = style.background;
  // Comes before BuildFallbackPopups, which is there for the case that no message popup has been
  // given.
  BuildPopupViews(ctx);

  Sudoku::Game& game = ctx.Get<Sudoku::Game>();
  Node& boardNode = ctx.scene.World().AddChild("Sudoku");
  Sudoku::BoardView& board = boardNode.AddBehaviour<Sudoku::BoardView>(ctx, game);
  board.Layout();

  Node& canvas = ctx.scene.Canvas();
  Node& backdrop = views::BuildMenuBackground(ctx, canvas, style);
  engine::Navigator& navigator = ctx.Get<engine::Navigator>();
  engine::Navigator* nav = &navigator;
  Node* boardRoot = &boardNode;
  Node* backdropNode = &backdrop;
  Sudoku::Game* g = &game;
  Navigation navigation;
  navigation.show = [nav](const std::string& view) { nav->Send(view); };
  navigation.back = [nav] { nav->Send(kTitleView); };
  // A negative difficult starts nothing new and only goes to the board, with the game as it
  // stands. Otherwise Replay runs first, so the board comes up after the new game was asked for.
  navigation.play = [nav, g](int difficult) {
    if (difficult >= 0) g->Replay(difficult);
    nav->Send(kBoardView);
  };

  Node& title = BuildTitle(ctx, canvas, style, navigation);
  // Filled by BuildBoardChrome. SudokuFlow copies it when it is created, so the flow has to be
  // added after that call.
  BoardControls controls;
  Node& chrome = BuildBoardChrome(ctx, canvas, style, game, board, navigation, controls);
  Node& reports = BuildReportView(ctx, canvas, style, navigation);
  Node& tutorial = BuildTutorialView(ctx, canvas, style, navigation);
  views::BuildFallbackPopups(ctx, canvas, style);  // the message popup, where no other is given

  Node& flowNode = canvas.AddChild("SudokuFlow");
  SudokuFlow& flow = flowNode.AddBehaviour<SudokuFlow>(ctx, game, board, controls);
  SudokuFlow* flowPtr = &flow;
  game.onEvent = [flowPtr](const Sudoku::Event& event) {
    flowPtr->OnEvent(event);
    flowPtr->EventsDone();
  };
  ctx.Get<LoopControl>().AddExitHook("save the time played", [g](engine::Context&) { g->Quit(); });

  // Each view is registered under its node's name and bound to an event of that same name. The
  // nodes must therefore carry the names that Send and the comparisons with kBoardView, kTitleView
  // and kReportView use.
  for (Node* view : {&title, &chrome, &reports, &tutorial}) navigator.AddView(view->name, *view);
  for (Node* view : {&title, &chrome, &reports, &tutorial}) navigator.Bind(view->name, view->name);
  engine::Context* context = &ctx;
  Node* reportView = &reports;
  // The board hangs under the world and the backdrop is not among the navigator's views, so both
  // are switched here by hand.
  navigator.AddListener([context, boardRoot, backdropNode, reportView](const std::string& event) {
    // The board is drawn only under its own view; the backdrop everywhere else.
    bool onBoard = event == kBoardView;
    boardRoot->SetActive(onBoard);
    backdropNode->SetActive(!onBoard);
    // Filled on each visit and not once at building, so the report follows the games played in
    // between.
    if (event == kReportView) FillReportView(*context, *reportView);
  });
  // Sent only after the views are bound and the listener is added; sent earlier, it would leave
  // the board and backdrop unswitched.
  navigator.Send(kTitleView);
  // A sync address from the options must be set on the service before this point; BuildScene does
  // so before it calls this function.
  ctx.scene.Canvas().AddChild("Service").AddBehaviour<Corvane::ServiceStart>(ctx);
}

}  // namespace app::sudoku
