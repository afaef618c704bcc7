// The first-time tip: what the goal is, and how the bridge works. Shown once on the
// first level of the first pack, and from the settings whenever asked for.
#include "app/popup_views/popup_views.h"
#include "engine/navigator.h"
#include "engine/node.h"

namespace app {

using namespace popup_views;

namespace {

constexpr float kTipWidth = 880;
constexpr engine::Vec2 kTipButton{600, 140};

}  // namespace

void PopupViews::BuildTip() {
  tip = BuildPopupFrame(ctx_, *layer, kTipPopupName, {kTipWidth, 980}, colour::kGold);
  AddBadge(tip, glyph::kInfo, colour::kGold);
  engine::Node& panel = *tip.panel;
  AddLabel(panel, "Title", "HOW TO PLAY", 58, colour::kTitle, 325, true);
  AddLabel(panel, "Goal", "Join each pair of dots\nwith a line of its colour.\nFill every cell; lines never cross.",
           40, colour::kBody, 165, false);
  AddLabel(panel, "Bridge", "The ring is a bridge: two lines\ncross it, one straight across\nand one straight down.", 40,
           colour::kBody, -40, false);
  engine::Popup* popup = tip.popup;
  AddPillButton(ctx_, panel, "Ok", "GOT IT", ButtonKind::Primary, colour::kGold, kTipButton, -320,
                [popup] { popup->Close(); })
      .button->primary = true;
  AddCloseButton(ctx_, tip);
}

}  // namespace app
