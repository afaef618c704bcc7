// Builders of the single menu views, used by BuildMenus (menus.cpp). Each builds its
// view under the given parent and hands the controller the references it needs.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/views/style.h"

namespace engine {
class Context;
class Node;
class Toggle;
class Popup;
}  // namespace engine

namespace Corvane {
class UIController;
namespace Pipeway {
class GameController;
}
}  // namespace Corvane

namespace app::views {

// The menu backdrop below every view; given to the controller as its background.
engine::Node& BuildMenuBackground(engine::Context& ctx, engine::Node& parent, const Style& style);

// Adds the endless-mode button (with its lock) and the settings button to the title.
void AddTitleButtons(engine::Context& ctx, engine::Node& title, const Style& style, Corvane::UIController& ui,
                     std::function<void()> openSettings);
// Adds the button of the daily calendar to the title.
void AddDailyButton(engine::Context& ctx, engine::Node& title, const Style& style, std::function<void()> openDaily);

// The CUSTOM card that ends the pack list: a board of a chosen size with a code.
engine::Node& AddCustomCard(engine::Context& ctx, engine::Node& list, const Style& style);

// The pack list (endless = false) or the endless pack list (true).
engine::Node& BuildPackList(engine::Context& ctx, engine::Node& parent, const Style& style, Corvane::UIController& ui,
                            bool endless, std::function<void()> onBack);

engine::Node& BuildLevelGrid(engine::Context& ctx, engine::Node& parent, const Style& style, Corvane::UIController& ui,
                             std::function<void()> onBack);

// Marks the reached level of the pack just opened with a ring.
void MarkReachedLevel(engine::Context& ctx, Corvane::UIController& ui);

struct BoardViewActions {
  std::function<void()> back;  // to the level grid (or the endless list)
};
// The board view: panel texts, counters, buttons and the completion drawer. A second
// board (the hex board) may share it: the texts follow whichever board changed them and
// the buttons act on the board in play.
engine::Node& BuildBoardView(engine::Context& ctx, engine::Node& parent, const Style& style,
                             Corvane::Pipeway::GameController& board, BoardViewActions actions,
                             Corvane::Pipeway::GameController* secondBoard = nullptr);

// Keeps the completion card above the board's buttons: they are hidden from the card
// being fully open until it is fully closed, so they never show through it, not even
// while the whole view fades out with the card on it (the end of a pack).
void HideUnderCard(engine::Popup& card, engine::Node& covered);

struct SettingsToggles {
  engine::Toggle* music = nullptr;
  engine::Toggle* sound = nullptr;
  engine::Toggle* safeBackground = nullptr;
};
engine::Node& BuildSettingsView(engine::Context& ctx, engine::Node& parent, const Style& style,
                                std::function<void()> onBack, SettingsToggles& toggles);

// Simple popups for the message and the endless-mode notice, made only where no other
// popup has been given to the popup hub yet. Returns the popups it made.
std::vector<engine::Node*> BuildFallbackPopups(engine::Context& ctx, engine::Node& parent, const Style& style);

}  // namespace app::views
