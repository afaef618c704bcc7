// The pack list and the endless pack list: fifteen cards in a column that scrolls
// vertically, each named after its pack number.
#include <algorithm>
#include <string>

#include "app/views/menus.h"
#include "app/views/view_parts.h"
#include "engine/context.h"
#include "engine/keyboard_focus.h"
#include "engine/shapes.h"
#include "shell/pagination.h"
#include "shell/theme.h"
#include "shell/ui_controller.h"
#include "state/constant.h"
#include "state/play_state.h"
#include "state/settings.h"

namespace app::views {

namespace {

using engine::Node;
using engine::Vec2;

// With the gap below, neighbouring card centres lie 172 + 26 = 198 units apart.
constexpr Vec2 kCard{960, 172};
constexpr float kCardGap = 26;
constexpr int kCards = Layer::ViewBack;

// Sizes the scroll view to the screen below the header.
class FillBelowHeader : public engine::Behaviour {
 public:
  explicit FillBelowHeader(engine::Context& ctx) : ctx_(ctx) {}
  void Start() override { Fit(); }
  void Update(float) override { Fit(); }
  // Runs every frame to follow a resized screen, but stops at the comparison while the size is
  // unchanged, so the list is laid out again only when needed.
  void Fit() {
    Vec2 extent = ctx_.canvas.Extent(ctx_.screen);
    Vec2 size{extent.x, extent.y - kHeaderHeight};
    if (Corvane::RectSize(GetNode()) == size) return;
    Corvane::SetRectSize(GetNode(), size);
    GetNode().collider = engine::Collider{size, {}};
    // The header takes its height from the top alone, so the shorter box moves down by half of it:
    // its bottom stays on the screen's edge and its top meets the header.
    GetNode().position.y = -kHeaderHeight / 2;
    if (auto* scroll = GetNode().GetBehaviour<Corvane::ScrollRect>(); scroll && scroll->content) {
      Node& list = *scroll->content;
      // The content is updated and arranged for the new size before the old offset is applied
      // again, so the player's place in the list is kept.
      list.GetBehaviour<Corvane::iLayoutGroup>()->UpdateContentProperties();
      list.GetBehaviour<Corvane::LayoutGroup>()->Arrange();
      scroll->SetOffset(scroll->Offset());
    }
  }

 private:
  engine::Context& ctx_;
};

// Scrolls the list so that the card the keys focus is wholly in view, with a margin.
class RevealFocusedCard : public engine::FocusScroller {
 public:
  // Called with the focused card; compares its edges with the view's in world space and moves the
  // offset by just the part that sticks out. A card already in view leaves the offset as it was,
  // apart from the clamp.
  void Reveal(Node& card) override {
    Node& view = GetNode();
    auto* scroll = view.GetBehaviour<Corvane::ScrollRect>();
    if (!scroll || !scroll->content) return;
    const float viewTop = view.WorldPosition().y + Corvane::RectSize(view).y / 2;
    const float viewBottom = viewTop - Corvane::RectSize(view).y;
    // For a standard card this is 86 + 26 + 20 = 132. With the view's top at 700 and the card's
    // centre at 650, the upper edge is 782, so the offset drops by 82.
    const float half = Corvane::RectSize(card).y / 2 + kCardGap + 20;  // room for the ring
    const float cardY = card.WorldPosition().y;
    Vec2 offset = scroll->Offset();
    if (cardY + half > viewTop) offset.y -= cardY + half - viewTop;             // above: scroll up
    else if (cardY - half < viewBottom) offset.y += viewBottom - (cardY - half);  // below: scroll down
    // A list shorter than the view gives 0 here, which pins it to the top and keeps the clamp's
    // bounds in order.
    const float most = std::max(0.0f, Corvane::RectSize(*scroll->content).y - Corvane::RectSize(view).y);
    // The margin asked for around the first or last card may reach past the list's end, so the
    // offset is held within the content.
    offset.y = std::clamp(offset.y, 0.0f, most);
    scroll->SetOffset(offset);
  }
};

// The bar under a pack's name: the share of the pack's levels reached, read each time
// the list is shown.
class PackProgressBar : public engine::Behaviour {
 public:
  PackProgressBar(engine::Context& ctx, int pack) : ctx_(ctx), pack_(pack) {}
  void OnEnable() override {
    int level = ctx_.Get<Corvane::Settings>().GET_LEVEL(std::to_string(pack_), false, 99);
    // The level reached is the one after the last solved: level 1 means none solved.
    float share = std::clamp((level - 1) / 159.0f, 0.0f, 1.0f);
    if (level >= Corvane::kLevelsPerPack) share = 1;
    GetNode().sprite->fillAmount = std::max(share, 0.02f);
  }

 private:
  engine::Context& ctx_;
  int pack_;
};

// A finished pack (its last level solved) looks finished: a tick, and COMPLETE with the
// count of its levels solved "Perfect", in place of the level reached and its bar. Read
// each time the list is shown.
class FinishedPackLook : public engine::Behaviour {
 public:
  FinishedPackLook(engine::Context& ctx, int pack) : ctx_(ctx), pack_(pack) {}
  void OnEnable() override {
    const std::string marks = ctx_.Get<Corvane::Settings>().LEVEL_MARKS(pack_);
    const bool finished = !marks.empty() && marks.back() != Corvane::Settings::kLevelOpen;
    const auto perfect = std::count(marks.begin(), marks.end(), Corvane::Settings::kLevelPerfect);
    Node& card = GetNode();
    for (const char* part : {"Progress", "Track", "Fill"})
      if (Node* n = card.Find(part)) n->SetActive(!finished);
    if (Node* tick = card.Find("Tick")) tick->SetActive(finished);
    if (Node* complete = card.Find("Complete")) {
      complete->SetActive(finished);
      complete->text->text = "COMPLETE \xC2\xB7 " + std::to_string(perfect) + " PERFECT";
    }
  }

 private:
  engine::Context& ctx_;
  int pack_;
};

// Makes the card of the pack being played the list's main button (Enter and the first
// arrow go to it), read each time the list is shown.
class CurrentPackIsMain : public engine::Behaviour {
 public:
  CurrentPackIsMain(engine::Context& ctx, int pack) : ctx_(ctx), pack_(pack) {}
  void OnEnable() override { GetNode().button->primary = ctx_.Get<Corvane::PlayState>().PACK == pack_; }

 private:
  engine::Context& ctx_;
  int pack_;
};

Node& AddCard(engine::Context& ctx, Node& list, const Style& style, Corvane::UIController& ui, int pack, bool endless) {
  const engine::Color tint = ctx.Get<Corvane::iTheme>().PackColor(pack);
  Corvane::UIController* controller = &ui;
  engine::Context* context = &ctx;
  Node& card = AddButton(list, std::to_string(pack), engine::shapes::kRounded, kCard, style.surface, {0, 0}, kCards,
                         [controller, context, endless](Node& pressed) {
                           PlayClick(*context);
                           if (endless)
                             controller->Level(pressed.name);
                           else
                             controller->Pack(pressed.name);
                         });
  Corvane::SetRectSize(card, kCard);
  card.AddBehaviour<CurrentPackIsMain>(ctx, pack);
  AddPanel(card, "Stripe", engine::shapes::kRounded, {14, kCard.y - 56}, tint, {-kCard.x / 2 + 22, 0}, kCards + 1);
  Node& badge = AddPanel(card, "Badge", engine::shapes::kDisc, {112, 112}, tint, {-352, 0}, kCards + 1);
  AddPanel(badge, "Glow", engine::shapes::kGlow, {210, 210}, tint.WithAlpha(0.35f), {0, 0}, kCards);
  if (endless)
    AddIcon(badge, "Number", Glyph::Infinity, 64, style.background, {0, 4}, kCards + 2);
  else
    AddLabel(badge, "Number", std::to_string(pack), 52, style.background, {0, 0}, kCards + 2);

  AddLabel(card, "Name", (*ui.packNames)[static_cast<size_t>(pack - 1)], 50, style.onSurface, {-262, 30}, kCards + 2, true,
           engine::TextAlign::Left);
  Node& progress = AddLabel(card, "Progress", "LEVEL 1", 34, style.muted, {-262, -34}, kCards + 2, true,
                            engine::TextAlign::Left);
  Corvane::InfyPack entry{&progress, pack};
  if (endless) {
    ui.pack8Levels.push_back(entry);
  } else {
    ui.packLevels.push_back(entry);
    AddPanel(card, "Track", engine::shapes::kRounded, {250, 16}, style.background.WithAlpha(0.8f), {222, -34},
             kCards + 1);
    Node& fill = AddPanel(card, "Fill", engine::shapes::kRounded, {250, 16}, tint, {222, -34}, kCards + 2);
    fill.AddBehaviour<PackProgressBar>(ctx, pack);
    AddLabel(card, "Complete", "COMPLETE", 34, tint, {-262, -34}, kCards + 2, true, engine::TextAlign::Left)
        .SetActive(false);
    Node& tick = AddPanel(card, "Tick", engine::shapes::kDisc, {64, 64}, tint, {300, -30}, kCards + 2);
    AddIcon(tick, "Glyph", Glyph::Check, 34, style.background, {0, 0}, kCards + 3);
    tick.SetActive(false);
    card.AddBehaviour<FinishedPackLook>(ctx, pack);
  }
  AddIcon(card, "Chevron", Glyph::Forward, 40, tint, {420, endless ? 0.0f : 24.0f}, kCards + 2);
  return card;
}

}  // namespace

Node& BuildPackList(engine::Context& ctx, Node& parent, const Style& style, Corvane::UIController& ui, bool endless,
                    std::function<void()> onBack) {
  Node& view = parent.AddChild(endless ? kEndlessViewName : kPackViewName);
  engine::Context* context = &ctx;
  AddHeader(ctx, view, style, endless ? "ENDLESS" : "SELECT PACK",
            endless ? "FRESH BOARDS, NO END" : Corvane::Constant::ModeName(ctx.Get<Corvane::PlayState>().GAME_MODE) + " MODE",
            [context, onBack](Node&) {
              PlayClick(*context);
              if (onBack) onBack();
            });

  Node& scrollNode = view.AddChild("Scroll");
  Corvane::ScrollRect& scroll = scrollNode.AddBehaviour<Corvane::ScrollRect>(ctx);
  scroll.horizontal = false;
  Node& list = scrollNode.AddChild("List");
  scroll.content = &list;
  Corvane::LayoutGroup& column = list.AddBehaviour<Corvane::LayoutGroup>();
  column.axis = Corvane::LayoutAxis::Column;
  column.padding = {0, 0, 44, 120};
  column.spacing = kCardGap;
  column.childAlignment = Corvane::TextAnchor::UpperCenter;
  list.AddBehaviour<Corvane::iLayoutGroup>();
  for (int pack = 1; pack <= static_cast<int>(Corvane::Constant::pack2String.size()); ++pack)
    AddCard(ctx, list, style, ui, pack, endless);
  // Daily and custom boards are the line puzzle's (another game brings its own board).
  // The list's height counts every card as tall as the first: the taller last card adds
  // its difference below.
  if (!endless && ui.packNames == &Corvane::Constant::pack2String) {
    Node& custom = AddCustomCard(ctx, list, style);
    column.padding.bottom += Corvane::RectSize(custom).y - kCard.y;
  }
  scrollNode.AddBehaviour<FillBelowHeader>(ctx).Fit();
  scrollNode.AddBehaviour<RevealFocusedCard>();
  return view;
}

}  // namespace app::views
