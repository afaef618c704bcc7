// The level grid of a pack: 4 pages of 40 level buttons (5 across, 8 down), swiped
// one page at a time, with a dot per page below.
#include <algorithm>
#include <string>

#include "app/views/menus.h"
#include "app/views/view_parts.h"
#include "engine/context.h"
#include "engine/shapes.h"
#include "shell/pagination.h"
#include "shell/ui_controller.h"
#include "state/settings.h"

namespace app::views {

namespace {

using engine::Node;
using engine::Vec2;

constexpr int kPages = 4;
constexpr int kColumns = 5;
constexpr int kRows = 8;
constexpr float kCell = 152;
constexpr float kGapX = 34;
constexpr float kGapY = 24;
// Eight cells of 152 and seven gaps of 24 make 1384; the extra 40 brings the height to 1424. That
// leaves 20 spare at the top and bottom, enough for the ring, which reaches 15 beyond its button.
constexpr float kGridHeight = kRows * kCell + (kRows - 1) * kGapY + 40;
constexpr float kGridY = -30;
constexpr int kButtons = Layer::ViewBack;

// The level number counts through the whole pack (1 to 160) and becomes the button's name. The
// press handler hands that name to the controller, so renaming a button changes which level it
// opens.
void AddLevelButton(engine::Context& ctx, Node& page, const Style& style, Corvane::UIController& ui, int level) {
  // Levels count from 1 and slots from 0 on each page: level 48 gives slot 47 % 40 = 7, so column
  // 2, row 1, the third button of the second row.
  int slot = (level - 1) % (kColumns * kRows);
  int column = slot % kColumns, row = slot / kColumns;
  // Offsets are taken from the page's centre. Column 0 lies at -2 * 186 = -372 and column 4 at
  // 372; row 0 lies at 3.5 * 176 = 616, so rows run downwards.
  Vec2 at{(column - (kColumns - 1) / 2.0f) * (kCell + kGapX), ((kRows - 1) / 2.0f - row) * (kCell + kGapY)};
  Corvane::UIController* controller = &ui;
  engine::Context* context = &ctx;
  Node& button = AddButton(page, std::to_string(level), engine::shapes::kRounded, {kCell, kCell}, style.accentDark, at,
                           kButtons, [controller, context](Node& pressed) {
                             PlayClick(*context);
                             controller->Level(pressed.name);
                           });
  button.button->interactable = false;  // a level opens once the pack has reached it
  button.button->disabled = Shade(style.surface, 1.12f);
  AddPanel(button, "Shine", engine::shapes::kGlow, {kCell * 0.9f, kCell * 0.6f}, engine::Color{1, 1, 1, 0.10f},
           {-18, 30}, kButtons + 1);
  // The ring and the star start hidden, and MarkReachedLevel looks them up by these names.
  Node& ring = AddPanel(button, "Reached", engine::shapes::kRing, {kCell + 30, kCell + 30}, style.warm, {0, 0},
                        kButtons + 1);
  ring.SetActive(false);
  Node& star = AddIcon(button, "Perfect", Glyph::Star, 30, style.warm, {kCell / 2 - 26, kCell / 2 - 26}, kButtons + 3);
  star.SetActive(false);
  Corvane::LevelItem& item = button.AddBehaviour<Corvane::LevelItem>(ctx);
  item.label = &AddLabel(button, "Number", std::to_string(level), 56, engine::Color{1, 1, 1, 1}, {0, 0}, kButtons + 2);
  item.lockIcon = &AddIcon(button, "Lock", Glyph::Lock, 44, style.muted.WithAlpha(0.7f), {0, 0}, kButtons + 2);
  // Number and lock share the button's centre, so the number starts hidden behind a button that is
  // still locked.
  item.label->SetActive(false);
}

}  // namespace

// Runs when the level grid is shown. It relies on ui.levels being in level order, since index i
// stands for level i + 1 both here and in the marks.
void MarkReachedLevel(engine::Context& ctx, Corvane::UIController& ui) {
  // One read for the whole pack.
  const std::string marks = ctx.Get<Corvane::Settings>().LEVEL_MARKS();
  // A finished pack has no level left to reach: no ring.
  const bool finished = !marks.empty() && marks.back() != Corvane::Settings::kLevelOpen;
  for (size_t i = 0; i < ui.levels.size(); ++i) {
    Node& button = ui.levels[i]->GetNode();
    bool reached = !finished && static_cast<int>(i) == ui.packLevel - 1;
    // The level reached is the grid's main button (a finished pack's last level).
    button.button->primary = static_cast<int>(i) == ui.packLevel - 1;
    // The marks may be fewer than the buttons, so the index is checked first; a level without a
    // mark gets no star.
    if (Node* star = button.Find("Perfect")) star->SetActive(i < marks.size() && marks[i] == Corvane::Settings::kLevelPerfect);
    if (Node* ring = button.Find("Reached")) ring->SetActive(reached);
    // The level reached is round, so that its ring closes neatly around it.
    if (button.sprite) button.sprite->shape = reached ? engine::shapes::kDisc : engine::shapes::kRounded;
  }
}

Node& BuildLevelGrid(engine::Context& ctx, Node& parent, const Style& style, Corvane::UIController& ui,
                     std::function<void()> onBack) {
  Node& view = parent.AddChild(kLevelViewName);
  engine::Context* context = &ctx;
  Header header = AddHeader(ctx, view, style, "PACK", "SELECT LEVEL", [context, onBack](Node&) {
    PlayClick(*context);
    if (onBack) onBack();
  });
  ui.packTxt = header.title;

  // Measured once, while building: a canvas wider than the reference gets wider pages, a narrower
  // one keeps the reference width.
  const float pageWidth = std::max(engine::CanvasSpace::kReferenceWidth, ctx.canvas.Extent(ctx.screen).x);
  Node& pager = view.AddChild("Pages");
  pager.position = {0, kGridY, 0};
  Corvane::SetRectSize(pager, {pageWidth, kGridHeight});
  pager.collider = engine::Collider{{pageWidth, kGridHeight}, {}};
  Corvane::ScrollRect& scroll = pager.AddBehaviour<Corvane::ScrollRect>(ctx);
  scroll.vertical = false;
  scroll.inertia = false;
  Node& content = pager.AddChild("Content");
  scroll.content = &content;
  // Pages are stored in order, and p * 40 + i keeps the numbering running on: the second page (p =
  // 1) holds levels 41 to 80.
  for (int p = 0; p < kPages; ++p) {
    Node& page = content.AddChild("Page " + std::to_string(p + 1));
    ui.levelPages.push_back(&page);
    for (int i = 1; i <= kColumns * kRows; ++i) AddLevelButton(ctx, page, style, ui, p * kColumns * kRows + i);
  }

  Node& dots = view.AddChild("Dots");
  dots.position = {0, kGridY - kGridHeight / 2 - 60, 0};
  Corvane::SetRectSize(dots, {600, 40});
  Corvane::iPageIndicator& indicator = dots.AddBehaviour<Corvane::iPageIndicator>(ctx);
  indicator.numberPage = kPages;
  indicator.cellSize = {26, 26};
  indicator.spacing = 34;
  indicator.activeColor = style.accent;
  indicator.unactiveColor = style.muted.WithAlpha(0.45f);
  // The dots must exist before the loop below sets their drawing order, and their count, size and
  // colours must be set before this call.
  indicator.UpdateContentProperties();
  for (const auto& dot : dots.Children()) dot->sprite->sortingOrder = kButtons;

  Corvane::iPagination& pagination = pager.AddBehaviour<Corvane::iPagination>(ctx);
  pagination.indicator = &indicator;
  ui.pagination = &pagination;
  return view;
}

}  // namespace app::views
