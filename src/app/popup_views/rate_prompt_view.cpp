// The rate prompt: five stars and a confirm button on the main panel, and the feedback
// panel that a low score turns to.
#include <array>

#include "app/popup_views/popup_views.h"
#include "engine/context.h"
#include "engine/navigator.h"
#include "engine/node.h"
#include "engine/shapes.h"
#include "shell/rate.h"
#include "shell/system_manager.h"

namespace app {

using namespace popup_views;
using engine::Node;
using engine::Vec2;

namespace {

constexpr Vec2 kRatePanel{880, 900};
constexpr int kStarCount = 5;
constexpr float kStarSpacing = 150;
constexpr float kStarGlyphSize = 116;
constexpr float kStarHitSide = 146;

// A word for each score, shown under the stars (none before a star is chosen).
constexpr std::array<const char*, kStarCount + 1> kScoreWords = {
    "", "Not for me", "Could be better", "It's okay", "Really good", "Love it!",
};

// Moves the frame's badge into a panel, so it switches with that panel.
void MoveBadgeInto(PopupFrame& frame, Node& panel) {
  Node* badge = frame.panel->Find("Badge");
  panel.AddChild(badge->Detach());
}

}  // namespace

void PopupViews::BuildRate() {
  rate = BuildPopupFrame(ctx_, *layer, kRatePopupName, kRatePanel, colour::kGold);
  engine::Context* ctx = &ctx_;
  engine::Popup* popup = rate.popup;
  Corvane::iRate& r = rate.root->AddBehaviour<Corvane::iRate>(ctx_);
  rater = &r;
  r.ACTIVE_COLOR = engine::Color::FromHex(colour::kGold);
  r.UNACTIVE_COLOR = engine::Color::FromHex(colour::kStarOff);
  r.RATE_BUTTON_COLOR = engine::Color::FromHex(colour::kGold);

  // Main panel: the question, the stars, a word for the score and the confirm button.
  Node& main = rate.panel->AddChild("Main");
  r.main = &main;
  AddBadge(rate, glyph::kHeart, colour::kGold);
  MoveBadgeInto(rate, main);
  AddLabel(main, "Title", "ENJOYING TANGLE SPAN?", 54, colour::kTitle, 250, true);
  AddLabel(main, "Hint", "Tap a star to rate the game", 40, colour::kBody, 168, false);
  Node& words = AddLabel(main, "ScoreWord", "", 44, colour::kGold, -92, true);

  Node& stars = main.AddChild("Stars");
  stars.position = {0, 32, 0};
  for (int i = 1; i <= kStarCount; ++i) {
    Node& star = stars.AddChild("Star" + std::to_string(i));
    star.position = {(i - 3) * kStarSpacing, 0, 0};
    star.text = engine::Text{glyph::kStar, kStarGlyphSize, r.UNACTIVE_COLOR, engine::TextAlign::Center, false, true,
                             kButtonLabel};
    // A clear plate under the glyph: hits are ranked by a sprite's sorting order.
    star.sprite = engine::Sprite{engine::shapes::kDisc, engine::Color{1, 1, 1, 0}, {kStarHitSide, kStarHitSide},
                                 kButtonFace};
    star.collider = engine::Collider{{kStarHitSide, kStarHitSide}, {}};
    engine::Button part;
    part.tintSprite = false;  // the star's colour is iRate's to set
    Node* self = &star;
    Node* word = &words;
    part.AddListener([ctx, self, word, &r, i](Node&) {
      PlayPressPulse(*ctx, *self);
      r.SelectScore(i);
      word->text->text = kScoreWords[static_cast<size_t>(i)];
    });
    star.button = std::move(part);
    r.StarIcons.push_back(&star);
  }

  Node& confirm = AddPillButton(ctx_, main, "Confirm", "RATE", ButtonKind::Primary, colour::kGold, {600, 140}, -250,
                                [&r] { r.Rate(); }, glyph::kStar);
  confirm.button->interactable = false;  // until a star is chosen
  r.rateButton = &confirm;

  // Feedback panel: offered instead of the store for a low score.
  Node& feedback = rate.panel->AddChild("Feedback");
  r.main4Feedback = &feedback;
  AddBadge(rate, glyph::kEnvelope, colour::kViolet);
  MoveBadgeInto(rate, feedback);
  AddLabel(feedback, "Title", "HELP US IMPROVE", 58, colour::kTitle, 250, true);
  AddLabel(feedback, "Body",
           "Thank you for the honest score!\nTell us what would make the\ngame better. We read every mail.",
           42, colour::kBody, 100, false);
  AddPillButton(
      ctx_, feedback, "Send", "SEND FEEDBACK", ButtonKind::Primary, colour::kViolet, {600, 140}, -125,
      [ctx, popup] {
        ctx->Get<Corvane::SystemManager>().Feedback();
        popup->Close();
      },
      glyph::kPaperPlane);
  AddPillButton(ctx_, feedback, "Later", "MAYBE LATER", ButtonKind::Secondary, colour::kViolet, {600, 116}, -290,
                [popup] { popup->Close(); });
  feedback.SetActive(false);

  // The close cross is the main button: the score needs a choice first.
  AddCloseButton(ctx_, rate).button->primary = true;
  r.Attach(*popup);
  // Each opening also clears the word of the last score.
  popup->onOpening.push_back([word = &words] { word->text->text = ""; });
}

}  // namespace app
