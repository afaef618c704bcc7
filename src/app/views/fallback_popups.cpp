// Plain popups for the message and the endless-mode notice, made only where the popup
// hub has none yet, so the menus can always say what they need to.
#include <string>

#include "app/views/view_parts.h"
#include "engine/context.h"
#include "engine/navigator.h"
#include "engine/shapes.h"
#include "shell/entrances.h"
#include "shell/popup_hub.h"

namespace app::views {

namespace {

using engine::Node;

constexpr float kOpenSeconds = 0.25f;

// What BuildCard hands back: the root to return to the caller, the content to add icons and texts
// to, and the popup for the hub to open.
struct Card {
  Node* root = nullptr;
  Node* content = nullptr;
  engine::Popup* popup = nullptr;
};

// Makes the shared frame of both popups: a dimmed backdrop, a card and an OK button that closes
// it. The backdrop takes presses but has no listener, so a press beside the card does nothing. The
// root is switched off last, once everything is attached.
Card BuildCard(engine::Context& ctx, Node& parent, const Style& style, const std::string& name, float height) {
  Card card;
  Node& root = parent.AddChild(name);
  card.root = &root;
  Node& backdrop = AddPanel(root, "Backdrop", engine::shapes::kSquare, {6000, 6000}, engine::Color{0.01f, 0.02f, 0.06f, 0.72f},
                            {0, 0}, Layer::Popup);
  backdrop.collider = engine::Collider{backdrop.sprite->size, {}};  // presses stop here
  Node& content = root.AddChild("Content");
  card.content = &content;
  AddPanel(content, "Shadow", engine::shapes::kShadow, {920, height + 80}, engine::Color{0, 0, 0, 0.6f}, {0, -12},
           Layer::Popup + 1);
  Node& panel = AddPanel(content, "Card", engine::shapes::kRounded, {860, height}, style.surface, {0, 0}, Layer::Popup + 2);
  panel.collider = engine::Collider{panel.sprite->size, {}};
  engine::Popup& popup = Corvane::AddAnimatedPopup(ctx, root, kOpenSeconds);
  card.popup = &popup;
  engine::Popup* self = &popup;
  engine::Context* context = &ctx;
  // The button sits 100 above the card's lower edge: a height of 440 puts it at -120, reaching
  // down to -179 with the edge at -220.
  AddButton(content, "Ok", engine::shapes::kRounded, {360, 118}, style.accent, {0, -height / 2 + 100}, Layer::Popup + 3,
            [self, context](Node&) {
              PlayClick(*context);
              self->Close();
            });
  // The lookup is dereferenced unchecked, so its name must match the one given to the button just
  // above.
  AddLabel(*content.Find("Ok"), "Label", "OK", 46, style.background, {0, 0}, Layer::Popup + 4);
  ctx.Get<Corvane::iPopup>().Watch(popup);
  root.SetActive(false);
  return card;
}

}  // namespace

// Returns the roots of the popups made here, and an empty list when the hub already had both. Run
// it after the hub has received its own popups, or duplicates are built and then replaced. A
// second call adds nothing, since the hub's pointers are set by then.
std::vector<Node*> BuildFallbackPopups(engine::Context& ctx, Node& parent, const Style& style) {
  Corvane::iPopup& hub = ctx.Get<Corvane::iPopup>();
  std::vector<Node*> made;
  if (!hub._popup) {
    Card card = BuildCard(ctx, parent, style, "MessagePopup", 440);
    AddIcon(*card.content, "Icon", Glyph::Lock, 64, style.warm, {0, 130}, Layer::Popup + 3);
    // Starts empty; the hub keeps the pointer and owns the wording.
    hub.messageTxt = &AddLabel(*card.content, "Message", "", 44, style.onSurface, {0, 30}, Layer::Popup + 3);
    hub._popup = card.popup;
    made.push_back(card.root);
  }
  if (!hub._unlockInfinitivePopup) {
    Card card = BuildCard(ctx, parent, style, "EndlessUnlockedPopup", 560);
    Node& badge = AddPanel(*card.content, "Badge", engine::shapes::kDisc, {150, 150}, style.warm, {0, 170},
                           Layer::Popup + 3);
    AddIcon(badge, "Glyph", Glyph::Infinity, 96, style.background, {0, 4}, Layer::Popup + 4);
    AddLabel(*card.content, "Title", "ENDLESS MODE UNLOCKED", 50, style.onSurface, {0, 44}, Layer::Popup + 3);
    AddLabel(*card.content, "Detail", "Every pack now deals fresh boards\nwithout end.", 34, style.muted, {0, -50},
             Layer::Popup + 3, false);
    hub._unlockInfinitivePopup = card.popup;
    made.push_back(card.root);
  }
  return made;
}

}  // namespace app::views
