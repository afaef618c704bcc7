/*
 * Builds five popups under one canvas layer, hands them to the hub and keeps the open ones in
 * stacking order. Build makes the frames first, then registers them with the hub and with Stack,
 * whose opening hook lifts a popup's sorting orders over those already open. Topmost compares the
 * bases recorded there, and HandleBack, run by a frame hook, closes the popup it finds. Hooks and
 * button handlers keep raw pointers to the popups, their nodes and the PopupViews object, so these
 * must stay in place once built.
 */
#include "app/popup_views/popup_views.h"

#include <algorithm>

#include "app/loop_control.h"
#include "engine/context.h"
#include "engine/navigator.h"
#include "engine/node.h"
#include "shell/popup_hub.h"
#include "shell/system_manager.h"

namespace app {

using namespace popup_views;
using engine::Node;
using engine::Vec2;

namespace {

// Sorting orders of the popups start here, far above every view of the game.
constexpr int kFirstPopupBase = 1000;
// Room between the bases of two stacked popups (more than the orders of one popup).
constexpr int kPopupBaseStep = 20;

constexpr float kPanelWidth = 880;
constexpr Vec2 kWideButton{600, 140};
constexpr Vec2 kNarrowButton{600, 116};
// Characters per line of a body text at its font size on the panel.
constexpr size_t kBodyLineChars = 30;
constexpr float kBodySize = 42;
// The message panel's height is computed from this value, not measured from the drawn text, so a
// change of kBodySize needs a matching change here.
constexpr float kBodyLineHeight = 56;
constexpr float kTitleSize = 58;

}  // namespace

void PopupViews::Build(PopupViewCallbacks callbacks) {
  // The layer pointer doubles as the built flag, so callbacks passed to a second call are dropped.
  if (layer) return;
  layer = &ctx_.scene.Canvas().AddChild(kPopupLayerName);
  BuildMessage();
  BuildRate();
  BuildUpgrade();
  BuildEndless(std::move(callbacks.onEndlessPlay));
  BuildTip();

  Corvane::iPopup& hub = ctx_.Get<Corvane::iPopup>();
  for (PopupFrame* frame : {&message, &rate, &upgrade, &endless, &tip}) {
    hub.Watch(*frame->popup);
    Stack(*frame);
  }
  hub._popup = message.popup;
  // The same node that the message popup's opening hook wraps and measures, so a text has to be in
  // it before the popup opens.
  hub.messageTxt = message.panel->Find("Message");
  hub._ratePopup = rate.popup;
  hub._upgradePopup = upgrade.popup;
  hub._unlockInfinitivePopup = endless.popup;
  hub._tipPopup = tip.popup;
}

void PopupViews::Stack(PopupFrame& frame) {
  // ShiftSortingOrders takes a difference, not a target. The recorded base must therefore match
  // where the orders stand now, or later shifts would drift.
  ShiftSortingOrders(*frame.root, kFirstPopupBase);
  stacked_.push_back({frame.popup, frame.root, kFirstPopupBase});
  engine::Popup* popup = frame.popup;
  // The hook looks its entry up by popup at each opening; a reference into stacked_ would dangle
  // once a later push_back moved the vector.
  popup->onOpening.push_back([this, popup] {
    // Starts one step low, so a popup opening alone gets 980 + 20 = 1000. With another open at
    // 1000 it gets 1020, a shift of 20; opening alone again later shifts it by -20, back to 1000.
    int top = kFirstPopupBase - kPopupBaseStep;
    for (const Stacked& other : stacked_)
      if (other.popup != popup && other.popup->IsOpen()) top = std::max(top, other.base);
    for (Stacked& mine : stacked_) {
      if (mine.popup != popup) continue;
      int wanted = top + kPopupBaseStep;
      ShiftSortingOrders(*mine.root, wanted - mine.base);
      mine.base = wanted;
    }
  });
}

// Each opening takes a base one step above the highest open one, so the largest base among the
// open popups marks the last one opened.
engine::Popup* PopupViews::Topmost() const {
  const Stacked* best = nullptr;
  for (const Stacked& s : stacked_)
    if (s.popup->IsOpen() && (!best || s.base > best->base)) best = &s;
  return best ? best->popup : nullptr;
}

bool PopupViews::HandleBack() {
  if (!ctx_.input.backPressed) return false;
  engine::Popup* top = Topmost();
  if (!top) return false;
  // Cleared before Close, so whatever closing sets off already finds the press gone. With no popup
  // open the press is left for the views.
  ctx_.input.backPressed = false;
  top->Close();
  return true;
}

// ---- message ----

void PopupViews::BuildMessage() {
  message = BuildPopupFrame(ctx_, *layer, kMessagePopupName, {kPanelWidth, 640}, colour::kCyan);
  AddBadge(message, glyph::kInfo, colour::kCyan);
  AddLabel(*message.panel, "Title", "NOTICE", kTitleSize, colour::kTitle, 0, true);
  AddLabel(*message.panel, "Message", "", kBodySize, colour::kBody, 0, false);
  engine::Popup* popup = message.popup;
  AddPillButton(ctx_, *message.panel, "Ok", "OK", ButtonKind::Primary, colour::kCyan, kWideButton, 0,
                [popup] { popup->Close(); })
      .button->primary = true;
  AddCloseButton(ctx_, message);

  // Each opening fits the panel to the lines of the message it shows.
  PopupFrame* frame = &message;
  popup->onOpening.push_back([frame] {
    Node& panel = *frame->panel;
    Node* text = panel.Find("Message");
    // The wrapped text is written back to the node, so the count below includes the line breaks
    // that wrapping added. An empty message still counts as one line.
    text->text->text = WrapText(text->text->text, kBodyLineChars);
    int lines = 1 + static_cast<int>(std::count(text->text->text.begin(), text->text->text.end(), '\n'));
    float bodyHeight = lines * kBodyLineHeight;
    // 540 is the room for all but the body. Three lines give 168 + 540 = 708, so top is 354, the
    // title sits at 174, the text at 8 and the button at -229, measured from the panel's centre.
    float height = 540 + bodyHeight;
    ResizePanel(*frame, height);
    float top = height / 2;
    panel.Find("Title")->position = {0, top - 180, 0};
    text->position = {0, top - 262 - bodyHeight / 2, 0};
    panel.Find("Ok")->position = {0, -height / 2 + 125, 0};
  });
}

// ---- upgrade offer ----

void PopupViews::BuildUpgrade() {
  upgrade = BuildPopupFrame(ctx_, *layer, kUpgradePopupName, {kPanelWidth, 860}, colour::kGreen);
  AddBadge(upgrade, glyph::kRocket, colour::kGreen);
  Node& panel = *upgrade.panel;
  AddLabel(panel, "Title", "UPDATE READY", kTitleSize, colour::kTitle, 255, true);
  AddLabel(panel, "Body", "A new version of Tangle Span\nis out, with fresh fixes\nand polish.",
           kBodySize, colour::kBody, 120, false);
  engine::Popup* popup = upgrade.popup;
  engine::Context* ctx = &ctx_;
  AddPillButton(
      ctx_, panel, "Update", "UPDATE NOW", ButtonKind::Primary, colour::kGreen, kWideButton, -95,
      [ctx, popup] {
        ctx->Get<Corvane::SystemManager>().Upgrade();
        popup->Close();
      },
      glyph::kRocket);
  // LATER is the main button: a stray Enter never leaves the game for the store.
  AddPillButton(ctx_, panel, "Later", "LATER", ButtonKind::Secondary, colour::kGreen, kNarrowButton, -260,
                [popup] { popup->Close(); })
      .button->primary = true;
  AddCloseButton(ctx_, upgrade);
}

// ---- endless-mode notice ----

void PopupViews::BuildEndless(std::function<void()> onPlay) {
  endless = BuildPopupFrame(ctx_, *layer, kEndlessPopupName, {kPanelWidth, 820}, colour::kMagenta);
  AddBadge(endless, glyph::kTrophy, colour::kMagenta);
  Node& panel = *endless.panel;
  AddLabel(panel, "Title", "ENDLESS MODE", kTitleSize, colour::kTitle, 245, true);
  AddLabel(panel, "Body", "Every pack is complete!\nEndless mode is now open:\nfresh boards without end.", kBodySize,
           colour::kBody, 70, false);
  engine::Popup* popup = endless.popup;
  AddPillButton(ctx_, panel, "Play", "LET'S PLAY", ButtonKind::Primary, colour::kMagenta, kWideButton, -200,
                [popup, onPlay = std::move(onPlay)] {
                  popup->Close();
                  // Empty when the popups were built without callbacks, as the Sudoku scene does;
                  // the button then only closes the notice.
                  if (onPlay) onPlay();
                })
      .button->primary = true;
  AddCloseButton(ctx_, endless);
}

PopupViews& BuildPopupViews(engine::Context& ctx, PopupViewCallbacks callbacks) {
  PopupViews& views = ctx.Get<PopupViews>();
  // Returning here also keeps the Back hook from being added a second time.
  if (views.Built()) return views;
  views.Build(std::move(callbacks));
  ctx.Get<LoopControl>().AddFrameHook("popup back", [](engine::Context& c) { c.Get<PopupViews>().HandleBack(); });
  return views;
}

}  // namespace app
