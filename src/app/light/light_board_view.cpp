// The light board's chrome on the canvas: the pack and level above the board with the
// houses, lit cells and turns counted, the levels, restart and hint buttons below it,
// and the completion card that slides up with "Perfect" (and its badge) or "Good".
#include <string>

#include "app/light/light_game.h"
#include "app/views/menus.h"
#include "app/views/view_parts.h"
#include "engine/context.h"
#include "engine/shapes.h"
#include "engine/navigator.h"
#include "engine/ui.h"
#include "light/game_controller.h"

namespace app::light {

namespace {

using engine::Node;
using Corvane::Gridlamp::GameController;
using views::AddIcon;
using views::AddIconButton;
using views::AddLabel;
using views::AddPanel;
using views::EdgeAnchor;
using views::Style;
namespace Layer = views::Layer;

constexpr int kChrome = Layer::Chrome;
constexpr float kButtonY = -790;
constexpr float kButtonSize = 142;
constexpr const char* kHouseGlyph = "\xEF\x80\x95";  // home U+F015
constexpr const char* kBoltGlyph = "\xEF\x83\xA7";   // bolt U+F0E7
constexpr const char* kTurnGlyph = "\xEF\x80\x9E";   // repeat U+F01E

// Returns the value label, not the chip, so the caller can keep it and change the number later.
// Chips are 306 wide and placed 330 apart, which leaves a gap of 24 between neighbours.
Node* AddCounter(Node& parent, const Style& style, const char* name, const char* caption, const char* glyph, float x) {
  Node& chip = AddPanel(parent, name, engine::shapes::kRounded, {306, 92}, style.surface.WithAlpha(0.92f), {x, 0},
                        kChrome);
  AddIcon(chip, "Icon", glyph, 34, style.accent, {-112, 0}, kChrome + 1);
  AddLabel(chip, "Caption", caption, views::kCaptionText, style.muted, {-74, 20}, kChrome + 1, true, engine::TextAlign::Left);
  return &AddLabel(chip, "Value", "0", 40, style.onSurface, {-74, -16}, kChrome + 1, true, engine::TextAlign::Left);
}

// The caption is a sibling of the button under parent, not its child, so hiding or moving the
// returned button alone leaves the caption where it is. It sits 104 below the button, at y -894.
Node& AddChromeButton(Node& parent, const Style& style, const char* name, const char* glyph, const char* caption,
                      float x, engine::Color color, engine::Color glyphColor, engine::ClickListener onClick) {
  Node& button = AddIconButton(parent, name, glyph, kButtonSize, color, glyphColor, {x, kButtonY}, kChrome,
                               std::move(onClick));
  AddLabel(parent, std::string(name) + "Label", caption, views::kCaptionText, style.muted, {x, kButtonY - 104}, kChrome);
  return button;
}

// Pointers into the card's node tree, which the view owns. The struct is copied into the board's
// hooks, so those copies are valid only while the view exists.
struct Card {
  engine::Drawer* panel = nullptr;
  Node* message = nullptr;
  Node* detail = nullptr;
  Node* badge = nullptr;
};

// Builds the card once, hidden, with placeholder texts that the onSolved hook replaces before it
// opens the drawer. The layer offsets set the stacking: the badge's halo is a child of the disc
// but has a lower layer (+3 against +4), so it glows behind it, while the rim and glyph lie above.
Card BuildCompleteCard(engine::Context& ctx, Node& view, const Style& style) {
  Node& root = view.AddChild("CompletePanel");
  root.AddBehaviour<EdgeAnchor>(ctx, EdgeAnchor::Edge::Bottom, 0);
  Node& content = root.AddChild("Content");
  content.position = {0, -700, 0};
  AddPanel(content, "Shadow", engine::shapes::kShadow, {1040, 540}, engine::Color{0, 0, 0, 0.55f}, {0, -40},
           Layer::Drawer);
  Node& cardPanel = AddPanel(content, "Card", engine::shapes::kRounded, {980, 460}, style.surface, {0, -30}, Layer::Drawer + 1);
  // The card stops presses: the board's buttons it covers cannot be pressed (or focused) through it.
  cardPanel.collider = engine::Collider{cardPanel.sprite->size, {}};
  AddPanel(content, "Glow", engine::shapes::kGlow, {900, 380}, style.accent.WithAlpha(0.2f), {0, 60}, Layer::Drawer + 2);
  Card card;
  // The card panel is 460 high and centred at y -30, so its top edge is at -30 + 230 = 200. The
  // badge is centred on that edge and stands half out of the card.
  Node& badge = AddPanel(content, "Badge", engine::shapes::kDisc, {168, 168}, style.accent, {0, 200}, Layer::Drawer + 4);
  AddPanel(badge, "Halo", engine::shapes::kGlow, {380, 380}, style.accent.WithAlpha(0.5f), {0, 0}, Layer::Drawer + 3);
  AddPanel(badge, "Rim", engine::shapes::kRing, {168, 168}, engine::Color{1, 1, 1, 0.5f}, {0, 0}, Layer::Drawer + 5);
  AddIcon(badge, "Glyph", kBoltGlyph, 84, style.background, {0, 0}, Layer::Drawer + 6);
  card.badge = &badge;
  card.message = &AddLabel(content, "Message", "Perfect", 96, style.onSurface, {0, 30}, Layer::Drawer + 3);
  card.detail = &AddLabel(content, "Detail", "", 32, style.muted, {0, -70}, Layer::Drawer + 3);
  AddLabel(content, "Next", "NEXT LEVEL COMING UP", views::kCaptionText, style.accent, {0, -140}, Layer::Drawer + 3);
  engine::Drawer& panel = root.AddBehaviour<engine::Drawer>();
  panel.edge = engine::Edge::Bottom;
  panel.duration = 0.35f;
  card.panel = &panel;
  root.SetActive(false);
  return card;
}

}  // namespace

// Wires both directions between the view and the controller. Buttons call actions stored on the
// board, and the board calls its on... hooks after updating its own text fields, which the hooks
// copy into labels. The hooks carry no text themselves, so the controller must set a field before
// it calls the matching hook.
Node& BuildLightBoardView(engine::Context& ctx, Node& canvas, const Style& style, GameController& board,
                          std::function<void()> back) {
  Node& view = canvas.AddChild(views::kBoardViewName);
  // The lambdas below keep these raw pointers after this function returns, so the context and the
  // board must outlive every button and hook that uses them.
  engine::Context* context = &ctx;
  GameController* game = &board;

  Node& top = view.AddChild("Top");
  top.AddBehaviour<EdgeAnchor>(ctx, EdgeAnchor::Edge::Top, 0);
  Node& info = top.AddChild("Info");
  // The board supplies the resting position of the information block and receives the node itself,
  // which gives the controller direct access to the block.
  info.position = board.infoAnchoredPosition;
  board.infoRectTransform = &info;
  AddLabel(info, "Mode", "LIGHT UP", 30, style.accent, {0, 196}, kChrome);
  Node& pack = AddLabel(info, "Pack", "", 46, style.onBackground, {0, 146}, kChrome);
  Node& level = AddLabel(info, "Level", "", 86, style.onBackground, {0, 64}, kChrome);
  Node& counters = info.AddChild("Counters");
  counters.position = {0, -34, 0};
  Node* houses = AddCounter(counters, style, "Houses", "HOUSES", kHouseGlyph, -330);
  Node* lit = AddCounter(counters, style, "Lit", "LIT", kBoltGlyph, 0);
  Node* turns = AddCounter(counters, style, "Turns", "TURNS", kTurnGlyph, 330);

  Node& bottom = view.AddChild("Bottom");
  bottom.AddBehaviour<EdgeAnchor>(ctx, EdgeAnchor::Edge::Bottom, 0);
  AddChromeButton(bottom, style, "Back", views::Glyph::Grid, "LEVELS", -330, style.surface, style.onSurface,
                  [context, back](Node&) {
                    views::PlayClick(*context);
                    if (back) back();
                  });
  // The restart and hint actions, pressed by their buttons and by the R and H keys.
  board.restartButton = [context, game] {
    // The guard sits in the action and not in the button, so a key press is held to the same rule.
    // Once the level is complete, a restart must not undo the board while the completion card is
    // showing.
    if (!game->IsActiveAndEnabled() || game->Board().complete) return;
    views::PlayClick(*context);
    game->Refresh();
  };
  board.hintButton = [context, game] {
    if (!game->IsActiveAndEnabled() || game->Board().complete) return;
    views::PlayClick(*context);
    game->Hint();
  };
  // The click looks up restartButton on the board when pressed instead of holding a copy, so
  // button and key run the same action even if it is reassigned.
  AddChromeButton(bottom, style, "Restart", views::Glyph::Restart, "RESTART", 0, style.surface, style.onSurface,
                  [game](Node&) { game->restartButton(); });
  Node& hint = AddChromeButton(bottom, style, "Hint", views::Glyph::Hint, "HINT", 330, style.surface,
                               engine::Color{1, 1, 1, 1}, [game](Node&) { game->hintButton(); });
  // Found by child name, so it depends on the icon button calling its icon "Glyph". The hint hook
  // checks for null, and then only the ring shows the waiting state.
  Node* hintIcon = hint.Find("Glyph");
  // The ring is 26 wider than the button, 168 against 142, so it shows 13 units outside it on each
  // side. It stays hidden until the board reports a waiting hint.
  Node* hintRing = &AddPanel(hint, "Waiting", engine::shapes::kRing, {kButtonSize + 26, kButtonSize + 26},
                             board.hintActiveColor, {0, 0}, kChrome + 3);
  hintRing->SetActive(false);

  Card card = BuildCompleteCard(ctx, view, style);
  views::HideUnderCard(*card.panel, bottom);

  // pack and level are references to nodes in the view's tree, so capturing them by reference
  // remains valid after this function returns, for as long as the view exists.
  board.onLevelInfoChanged = [game, &pack, &level] {
    pack.text->text = game->packText;
    level.text->text = game->levelText;
  };
  board.onPlayInfoChanged = [game, houses, lit, turns] {
    houses->text->text = game->dotText;
    lit->text->text = game->fillText;
    turns->text->text = game->rotationText;
  };
  // Called with true when a hint starts waiting and with false when it ends. The colour is read
  // from the board on each call, so a later change to hintActiveColor is picked up; false restores
  // the white the button was built with.
  board.onHintStateChanged = [game, hintIcon, hintRing](bool waiting) {
    if (hintIcon && hintIcon->text) hintIcon->text->color = waiting ? game->hintActiveColor : engine::Color{1, 1, 1, 1};
    hintRing->sprite->tint = game->hintActiveColor;
    hintRing->SetActive(waiting);
  };
  // Texts and badge are set before Open, so the card slides up already filled. With rotateNumber 1
  // and a hint used the detail reads "ALL LIT IN 1 TURN WITH A HINT"; with 12 and no hint, "ALL
  // LIT IN 12 TURNS". The controller decides the message and whether the badge shows.
  board.onSolved = [game, card](bool badge) {
    card.message->text->text = game->completeMessageTxt;
    card.badge->SetActive(badge);
    const int taps = game->Board().rotateNumber;
    card.detail->text->text = "ALL LIT IN " + std::to_string(taps) + (taps == 1 ? " TURN" : " TURNS") +
                              (game->Board().usedHint ? " WITH A HINT" : "");
    card.panel->Open();
  };
  board.onCompletePanelClosed = [card] { card.panel->Close(); };
  return view;
}

}  // namespace app::light
