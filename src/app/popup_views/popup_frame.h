// The common look of the game's popups: a dimmed backdrop that catches every press, a
// rounded navy panel with a soft accent glow, a round icon badge riding on the panel's
// top edge, a title, a body text, pill buttons and a close cross.
#pragma once

#include <functional>
#include <string>

#include "engine/math.h"

namespace engine {
class Context;
class Node;
class Popup;
}  // namespace engine

namespace app::popup_views {

// Font Awesome glyphs (UTF-8) used by the popups.
namespace glyph {
inline constexpr const char* kStar = "\xEF\x80\x85";        // U+F005
inline constexpr const char* kHeart = "\xEF\x80\x84";       // U+F004
inline constexpr const char* kClose = "\xEF\x80\x8D";       // U+F00D
inline constexpr const char* kInfo = "\xEF\x81\x9A";        // U+F05A
inline constexpr const char* kEnvelope = "\xEF\x83\xA0";    // U+F0E0
inline constexpr const char* kRocket = "\xEF\x84\xB5";      // U+F135
inline constexpr const char* kTrophy = "\xEF\x82\x91";      // U+F091
inline constexpr const char* kPaperPlane = "\xEF\x87\x98";  // U+F1D8
}  // namespace glyph

// Colours of the popups, in the title view's deep-navy palette.
namespace colour {
inline constexpr unsigned kPanel = 0x141B3F;
inline constexpr unsigned kPanelEdge = 0x2B3772;
inline constexpr unsigned kTitle = 0xF5F7FF;
inline constexpr unsigned kBody = 0x9FB0E8;
inline constexpr unsigned kSecondaryFill = 0x222C5E;
inline constexpr unsigned kSecondaryText = 0xC3CEFF;
inline constexpr unsigned kOnAccent = 0x0B1030;
inline constexpr unsigned kCyan = 0x2FB7F2;
inline constexpr unsigned kGold = 0xFFC94A;
inline constexpr unsigned kViolet = 0x8B6CFF;
inline constexpr unsigned kGreen = 0x3DDC97;
inline constexpr unsigned kMagenta = 0xC46CFF;
inline constexpr unsigned kStarOff = 0x35407A;
}  // namespace colour

// Sorting orders inside one popup, added to the popup's stacking base.
enum Order {
  kBackdrop = 0,
  kPanelShadow = 2,
  kPanelEdge = 3,
  kPanelFace = 4,
  kPanelGlow = 5,
  kBadgeGlow = 6,
  kBadgeDisc = 7,
  kBadgeGlyph = 8,
  kTextOrder = 9,
  kButtonFace = 10,
  kButtonLabel = 11,
};

// What BuildPopupFrame makes. The root starts hidden; the popup opens and closes it,
// its opening played by entrance animators on the backdrop and the content.
struct PopupFrame {
  engine::Node* root = nullptr;
  engine::Node* content = nullptr;  // grows in and out with the popup
  engine::Node* panel = nullptr;    // parent of the panel's own parts (badge, texts, buttons)
  engine::Popup* popup = nullptr;
  engine::Vec2 size{};
};

// A popup under `layer` with a panel of `size` canvas units and the given accent.
PopupFrame BuildPopupFrame(engine::Context& ctx, engine::Node& layer, const std::string& name, engine::Vec2 size, unsigned accent);

// Sets the panel's height (the badge and the close cross follow the top edge).
void ResizePanel(PopupFrame& frame, float height);

// The round icon badge on the panel's top edge.
engine::Node& AddBadge(PopupFrame& frame, const char* icon, unsigned accent);

engine::Node& AddLabel(engine::Node& parent, const std::string& name, const std::string& text, float fontSize,
                       unsigned rgb, float y, bool bold);

enum class ButtonKind { Primary, Secondary };

// A pill button with a centred label (and an optional glyph before it).
engine::Node& AddPillButton(engine::Context& ctx, engine::Node& parent, const std::string& name,
                            const std::string& label, ButtonKind kind, unsigned accent, engine::Vec2 size, float y,
                            std::function<void()> onClick, const char* icon = nullptr);

// The cross in the panel's top-right corner; closes the popup.
engine::Node& AddCloseButton(engine::Context& ctx, PopupFrame& frame);

// Breaks a text into lines of at most maxChars characters at blanks (existing line
// breaks are kept; a word longer than a line stays whole).
std::string WrapText(const std::string& text, size_t maxChars);

// Shifts every sorting order in the subtree by delta.
void ShiftSortingOrders(engine::Node& root, int delta);

// A short squash of a pressed control, for touch feedback.
void PlayPressPulse(engine::Context& ctx, engine::Node& node);

}  // namespace app::popup_views
