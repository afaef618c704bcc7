// The first-time tip: what the goal is, and the rule of the mode being played (the
// bridge, the frozen cells, the six sides, the turns of the light game). Shown once per
// mode on the first level of the first pack, and from the settings whenever asked for.
#include "app/popup_views/popup_views.h"
#include "engine/context.h"
#include "engine/navigator.h"
#include "engine/node.h"
#include "light/light_rules.h"
#include "state/game_mode.h"
#include "state/play_state.h"

namespace app {

using namespace popup_views;

namespace {

constexpr float kTipWidth = 880;
constexpr engine::Vec2 kTipButton{600, 140};

constexpr const char* kLineGoal = "Join each pair of dots\nwith a line of its colour.\nFill every cell; lines never cross.";

}  // namespace

TipText TipOf(int mode) {
  using Corvane::GameMode;
  if (mode == Corvane::Gridlamp::kLightGameMode)
    return {"Tap a tile to turn it. Turn\nthe tiles until the power\nlights every house.",
            "For Perfect, light them all\nwithin the turns shown:\nturns / allowance."};
  switch (Corvane::GameModeFromNumber(mode).value_or(GameMode::Classic)) {
    case GameMode::Bridge:
      return {kLineGoal, "The ring is a bridge: two lines\ncross it, one straight across\nand one straight down."};
    case GameMode::Freeze:
      return {kLineGoal, "The gaps are frozen cells:\nthey take no line. Go round\nthem and fill the rest."};
    case GameMode::Hexagon:
      return {kLineGoal, "Each cell has six neighbours:\na line may leave it through\nany of its six sides."};
    case GameMode::HexaFreeze:
      return {kLineGoal, "Six neighbours to each cell;\nthe gaps are frozen cells\nand take no line."};
    case GameMode::Classic: break;
  }
  return {kLineGoal, "Every pair joined is not yet\nenough: the board is solved\nwhen no cell is left empty."};
}

void PopupViews::BuildTip() {
  tip = BuildPopupFrame(ctx_, *layer, kTipPopupName, {kTipWidth, 980}, colour::kGold);
  AddBadge(tip, glyph::kInfo, colour::kGold);
  engine::Node& panel = *tip.panel;
  AddLabel(panel, "Title", "HOW TO PLAY", 58, colour::kTitle, 325, true);
  engine::Node& goal = AddLabel(panel, "Goal", "", 40, colour::kBody, 165, false);
  engine::Node& rule = AddLabel(panel, "Rule", "", 40, colour::kBody, -40, false);
  engine::Popup* popup = tip.popup;
  // Each opening says the tip of the mode being played.
  engine::Context* context = &ctx_;
  auto fill = [context, goalText = &goal, ruleText = &rule] {
    const TipText text = TipOf(context->Get<Corvane::PlayState>().GAME_MODE);
    goalText->text->text = text.goal;
    ruleText->text->text = text.rule;
  };
  fill();
  popup->onOpening.push_back(fill);
  AddPillButton(ctx_, panel, "Ok", "GOT IT", ButtonKind::Primary, colour::kGold, kTipButton, -320,
                [popup] { popup->Close(); })
      .button->primary = true;
  AddCloseButton(ctx_, tip);
}

}  // namespace app
