// The one place that acts on what the light board reports: progress and play reports
// in the settings store, the cues, the completion popup, and where the player goes
// after the last level of a pack.
#include "app/light/light_game.h"
#include "engine/context.h"
#include "engine/platform.h"
#include "engine/navigator.h"
#include "light/game_controller.h"
#include "shell/popup_hub.h"
#include "shell/sound_controller.h"
#include "shell/ui_controller.h"
#include "state/play_state.h"
#include "state/settings.h"

namespace app::light {

namespace {

constexpr float kTurnPitch = 1.35f;  // a tap's turn: the line cue, higher

}  // namespace

void WireLightFlow(engine::Context& ctx, Corvane::Gridlamp::GameController& board, Corvane::UIController* ui) {
  using Corvane::PlayState;
  engine::Context* context = &ctx;
  Corvane::Gridlamp::GameController* game = &board;
  Corvane::UIController* menus = ui;

  if (ui)
    ui->onPlayGame = [game, context](const PlayState& request) {
      game->Start(request);
      // The first level of the first pack explains the goal and the turns, once.
      context->Get<Corvane::iPopup>().FirstTip(request);
    };
  ctx.Get<Corvane::iPopup>().onShowChanged = [game](bool showed) { game->inputBlocked = showed; };
  board.inputBlocked = ctx.Get<Corvane::iPopup>().popupShowed;

  board.onTileTurned = [context] {
    context->Get<Corvane::SoundController>().Play(Corvane::Cue::Line, false, kTurnPitch);
  };
  board.onBoardSolved = [context](const Corvane::Gridlamp::LightSolved& solved) {
    // The level reached rises with the play state, capped at the pack's last level
    // outside endless mode.
    PlayState& play = context->Get<PlayState>();
    play = solved.play;
    Corvane::Settings& settings = context->Get<Corvane::Settings>();
    settings.ReachLevel(!play.IS_INFINITE && play.LEVEL > Corvane::kLevelsPerPack
                            ? Corvane::kLevelsPerPack
                            : play.LEVEL);
    // The shared level grid marks the pack's solved levels, and the "Perfect" ones with a star.
    if (!play.IS_INFINITE) settings.MarkLevel(play.LEVEL - 1, solved.badge);
    context->Get<Corvane::SoundController>().Play(Corvane::Cue::Complete, false);
    if (context->platform) context->platform->OnMoment(engine::Platform::Moment::BoardSolved);
    context->Get<Corvane::iPopup>().CompletePopup();
  };
  board.onResultShown = [context](const Corvane::Gridlamp::LightSolved& solved) {
    const int difficulty = Corvane::Gridlamp::PackDifficulty(solved.play.PACK);
    if (difficulty >= 0) context->Get<Corvane::Settings>().SaveReport(difficulty, solved.badge);
  };
  board.onPackFinished = [context, menus](const PlayState&) {
    context->Get<Corvane::Settings>().UnlockInfinitive();
    context->Get<engine::Navigator>().Send(Corvane::MenuEvent::ChoosePack);
    if (menus) menus->Back2ChoosePack();
  };
}

}  // namespace app::light
