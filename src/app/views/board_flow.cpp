// The one place that acts on what a board (square or hex) reports: the board's store (its
// stored endless board and board in progress), where progress and play reports are saved,
// which cue each moment plays, when the rate prompt is offered, and where the player goes
// after the last level of a pack.
#include "app/views/board_flow.h"
#include "app/views/puzzle_boards.h"
#include "lines/view/board_store.h"
#include "lines/view/game_controller.h"
#include "lines/shape/pack_board_size.h"
#include "engine/context.h"
#include "engine/navigator.h"
#include "engine/platform.h"
#include "shell/popup_hub.h"
#include "shell/sound_controller.h"
#include "shell/ui_controller.h"
#include "state/play_state.h"
#include "state/settings.h"

namespace app::views {

namespace {

// The board's sound cues.
constexpr const char* kForwardCue = "line";
constexpr const char* kLeakCue = "leak";
constexpr const char* kCompleteCue = "complete";

}  // namespace

void WireBoardFlow(engine::Context& ctx, Corvane::Pipeway::GameController& board, Corvane::UIController* ui) {
  using Corvane::PlayState;
  engine::Context* context = &ctx;
  Corvane::Pipeway::GameController* game = &board;
  Corvane::UIController* menus = ui;

  // Each board starts the plays of its own shape; a board wired earlier keeps the others.
  const bool hexBoard = dynamic_cast<Corvane::Pipeway::GameHex*>(&board) != nullptr;
  if (ui) {
    auto earlier = std::move(ui->onPlayGame);
    ui->onPlayGame = [context, game, hexBoard, earlier](const PlayState& request) {
      if (request.Rules().hexBoard != hexBoard) {
        if (earlier) earlier(request);
        return;
      }
      game->Start(request);
      // The first level of the first pack explains the goal and the mode's rule, once
      // per mode.
      context->Get<Corvane::iPopup>().FirstTip(request);
    };
  }
  Corvane::iPopup& popups = ctx.Get<Corvane::iPopup>();
  auto earlierPopupHook = std::move(popups.onShowChanged);
  popups.onShowChanged = [game, earlierPopupHook](bool showed) {
    game->inputBlocked = showed;
    if (earlierPopupHook) earlierPopupHook(showed);
  };
  board.inputBlocked = ctx.Get<Corvane::iPopup>().popupShowed;

  board.events.onLeaked = [context] { context->Get<Corvane::SoundController>().Play(kLeakCue, false); };
  board.events.onLineFinished = [context](float pitch) {
    context->Get<Corvane::SoundController>().Play(kForwardCue, false, pitch);
    if (context->platform) context->platform->OnMoment(engine::Platform::Moment::LineJoined);
  };
  board.events.onBoardSolved = [context](const Corvane::Pipeway::BoardSolved& solved) {
    // A daily or custom board counts toward no pack: a daily one keeps its result.
    if (solved.play.IsPuzzle()) {
      PuzzleBoards& puzzle = context->Get<PuzzleBoards>();
      puzzle.ForgetClock();
      if (puzzle.dailyDate)
        StoreDayResult(*context, solved.play.GAME_MODE, *puzzle.dailyDate,
                       {static_cast<int>(puzzle.seconds), solved.moves, solved.hints, solved.perfect});
      context->Get<Corvane::SoundController>().Play(kCompleteCue, false);
      return;
    }
    // The level reached rises with the play state, capped at the last level of a pack
    // outside endless mode.
    PlayState& play = context->Get<PlayState>();
    play = solved.play;
    Corvane::Settings& settings = context->Get<Corvane::Settings>();
    settings.ReachLevel(!play.IS_INFINITE && play.LEVEL > Corvane::kLevelsPerPack ? Corvane::kLevelsPerPack
                                                                                   : play.LEVEL);
    // The level grid marks the pack's solved levels, and the "Perfect" ones with a star.
    if (!play.IS_INFINITE) settings.MarkLevel(play.LEVEL - 1, solved.perfect);
    context->Get<Corvane::SoundController>().Play(kCompleteCue, false);
    if (context->platform) context->platform->OnMoment(engine::Platform::Moment::BoardSolved);
    context->Get<Corvane::iPopup>().CompletePopup();
  };
  // The play report counts a board once its result was shown.
  board.events.onResultShown = [context](const Corvane::Pipeway::BoardSolved& solved) {
    if (solved.play.IsPuzzle()) return;
    Corvane::Settings& settings = context->Get<Corvane::Settings>();
    const int difficulty = Corvane::Pipeway::PackDifficulty(solved.play.PACK);
    if (difficulty >= 0) settings.SaveReport(difficulty, solved.perfect);
  };
  board.events.onPackFinished = [context, menus](const PlayState&) {
    context->Get<Corvane::Settings>().UnlockInfinitive();
    context->Get<engine::Navigator>().Send(Corvane::MenuEvent::ChoosePack);
    if (menus) menus->Back2ChoosePack();
  };
  // A daily board's clock is kept with each stroke, as its board in progress is.
  board.events.onStrokeEnded = [context, game] {
    if (game->Play().IsPuzzle() && !game->Board().complete) context->Get<PuzzleBoards>().KeepClock();
  };
  board.events.onPuzzleFinished = [context](const PlayState&) { context->Get<PuzzleBoards>().Leave(); };
  // The board's stored values answer its events first: a solve is stored before the
  // progress above.
  Corvane::Pipeway::AddBoardStore(board);
}

}  // namespace app::views
