// The title view's side buttons: endless mode (with its lock until every pack is
// played through) and settings; and the daily calendar's button in the top corner.
#include "app/views/view_parts.h"
#include "engine/context.h"
#include "engine/shapes.h"
#include "shell/ui_controller.h"

namespace app::views {

using engine::Node;

namespace {
constexpr float kSideButton = 168;
constexpr float kSideX = 330;
// Canvas y grows upwards from the centre, so this lies in the lower part of the screen.
constexpr float kButtonY = -560;
// Still below Layer::ViewBack (100), so cards and list entries draw over these buttons.
constexpr int kOrder = 60;  // above the title view's own layers
}  // namespace

// Places two equal discs at -kSideX and +kSideX, each built up from rising sorting orders: disc,
// ring, glyph. The click handlers outlive this call, so they hold pointers to the context and
// controller, and both must live as long as the buttons.
void AddTitleButtons(engine::Context& ctx, Node& title, const Style& style, Corvane::UIController& ui,
                     std::function<void()> openSettings) {
  Corvane::UIController* controller = &ui;
  engine::Context* context = &ctx;

  // The node's name is data here: the handler passes it to Pack, so renaming the node changes
  // which pack is asked for. The handler itself does not test the lock.
  Node& endless = AddButton(title, "99", engine::shapes::kDisc, {kSideButton, kSideButton}, style.surface,
                            {-kSideX, kButtonY}, kOrder, [controller, context](Node& pressed) {
                              PlayClick(*context);
                              controller->Pack(pressed.name);
                            });
  AddPanel(endless, "Ring", engine::shapes::kRing, {kSideButton, kSideButton}, style.warm.WithAlpha(0.55f), {0, 0},
           kOrder + 1);
  AddIcon(endless, "Glyph", Glyph::Infinity, 92, style.warm, {0, 4}, kOrder + 2);
  // Orders +3 to +5 put the whole badge above the infinity glyph at +2. Its centre is about 79
  // units from the middle of a disc of radius 84, so it straddles the lower right rim.
  Node& lock = AddPanel(endless, "Lock", engine::shapes::kDisc, {66, 66}, style.background, {56, -56}, kOrder + 3);
  AddPanel(lock, "Rim", engine::shapes::kRing, {66, 66}, style.warm.WithAlpha(0.8f), {0, 0}, kOrder + 4);
  AddIcon(lock, "Glyph", Glyph::Lock, 30, style.warm, {0, 0}, kOrder + 5);
  // The controller keeps a plain pointer to this node, so the node must not be removed while the
  // controller may still use it.
  ui.lockInfinitiveIcon = &lock;
  // 122 below the centre is 38 below the disc's lower edge (radius 84).
  AddLabel(title, "EndlessLabel", "ENDLESS", 30, style.muted, {-kSideX, kButtonY - 122}, kOrder);

  Node& settings = AddButton(title, "Settings", engine::shapes::kDisc, {kSideButton, kSideButton}, style.surface,
                             {kSideX, kButtonY}, kOrder, [context, openSettings](Node&) {
                               // The click sounds even when no openSettings was given.
                               PlayClick(*context);
                               if (openSettings) openSettings();
                             });
  AddPanel(settings, "Ring", engine::shapes::kRing, {kSideButton, kSideButton}, style.accent.WithAlpha(0.45f), {0, 0},
           kOrder + 1);
  AddIcon(settings, "Glyph", Glyph::Cog, 76, style.accentLight, {0, 0}, kOrder + 2);
  AddLabel(title, "SettingsLabel", "SETTINGS", 30, style.muted, {kSideX, kButtonY - 122}, kOrder);
}

void AddDailyButton(engine::Context& ctx, Node& title, const Style& style, std::function<void()> openDaily) {
  constexpr float kDailyButton = 136;
  // With a radius of 68 the disc reaches x 468 and y 898, inside the 540 by 960 half extents of
  // the reference canvas.
  constexpr engine::Vec2 kDailyAt{400, 830};
  engine::Context* context = &ctx;
  Node& daily = AddButton(title, "Daily", engine::shapes::kDisc, {kDailyButton, kDailyButton}, style.surface, kDailyAt,
                          kOrder, [context, openDaily](Node&) {
                            PlayClick(*context);
                            if (openDaily) openDaily();
                          });
  AddPanel(daily, "Ring", engine::shapes::kRing, {kDailyButton, kDailyButton}, style.accent.WithAlpha(0.45f), {0, 0},
           kOrder + 1);
  AddIcon(daily, "Glyph", "\xEF\x81\xB3", 60, style.accentLight, {0, 0}, kOrder + 2);  // calendar U+F073
  // The smaller disc needs a smaller drop: 96 puts the text's centre 28 below the edge.
  AddLabel(title, "DailyLabel", "DAILY", 30, style.muted, {kDailyAt.x, kDailyAt.y - 96}, kOrder);
}

}  // namespace app::views
