#include "shell/rate.h"

#include "engine/context.h"
#include "engine/navigator.h"
#include "engine/node.h"
#include "shell/system_manager.h"
#include "state/constant.h"
#include "state/settings.h"

namespace Corvane {

iRate::iRate(engine::Context& ctx) : ctx_(ctx) {}

void iRate::Attach(engine::Popup& prompt) {
  popup = &prompt;
  prompt.onOpening.push_back([this] { ResetForOpening(); });
}

void iRate::ResetForOpening() {
  SelectScore(0);
  if (main) main->SetActive(true);
  if (main4Feedback) main4Feedback->SetActive(false);
}

void iRate::SelectScore(int s) {
  if (s < 0) s = 0;
  score = s;
  for (size_t i = 0; i < StarIcons.size(); ++i) {
    engine::Node* star = StarIcons[i];
    if (star && star->text) star->text->color = static_cast<int>(i) < s ? ACTIVE_COLOR : UNACTIVE_COLOR;
  }
  if (!rateButton || !rateButton->button) return;
  // With no star the confirm button is locked again: an earlier opening may have
  // unlocked it, and a prompt must not be confirmed without a score.
  rateButton->button->interactable = s > 0;
  if (s > 0) {
    rateButton->button->normal = RATE_BUTTON_COLOR;
    if (rateButton->sprite && !rateButton->button->tintSprite) rateButton->sprite->tint = RATE_BUTTON_COLOR;
  }
}

void iRate::Rate() {
  if (score <= 0) return;  // nothing chosen: the button is locked, and a stray call does nothing
  if (score >= kLowestStoreScore) {
    OpenAddress(ctx_, Constant::APP_STORE_URL);
    ctx_.Get<Settings>().CAN_RATE(false);
    if (popup) popup->Close();
    return;
  }
  // A low score: offer the feedback mail instead; the prompt returns after 12 hours.
  if (main) main->SetActive(false);
  if (main4Feedback) main4Feedback->SetActive(true);
}

}  // namespace Corvane
