// Shared look of the menu views: colours taken from the theme, sorting layers, and
// small builders for labels, icons, panels and buttons on the canvas.
#pragma once

#include <functional>
#include <string>

#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/node.h"

namespace engine {
class Context;
}

namespace Corvane {
class iTheme;
}

namespace app::views {

// Colours of the interface, all read from the theme.
struct Style {
  engine::Color background;    // the deep backdrop
  engine::Color onBackground;  // text on it
  engine::Color surface;       // cards and buttons at rest
  engine::Color onSurface;     // text on cards
  engine::Color muted;         // secondary text
  engine::Color accent;        // primary main: play, highlights
  engine::Color accentDark;    // primary dark: level buttons
  engine::Color accentLight;
  engine::Color warm;          // secondary main: badges, hint
  engine::Color warmDark;
  engine::Color error;
};
Style StyleFrom(const Corvane::iTheme& theme);
// Darker (factor < 1) or lighter (factor > 1) with the same alpha.
engine::Color Shade(engine::Color c, float factor);

// Sorting orders of the canvas layers (higher draws on top and is hit first).
namespace Layer {
inline constexpr int Background = -100;  // the menu backdrop, below every view
inline constexpr int ViewBack = 100;     // cards and list entries
inline constexpr int ViewFront = 140;    // headers drawn over scrolled content
inline constexpr int Chrome = 200;       // the board view's texts and buttons
inline constexpr int Drawer = 400;       // the completion drawer
inline constexpr int Popup = 900;        // popups over everything
}  // namespace Layer

// Font Awesome glyphs (UTF-8) used by the views.
namespace Glyph {
inline constexpr const char* Back = "\xEF\x81\x93";      // chevron-left U+F053
inline constexpr const char* Forward = "\xEF\x81\x94";   // chevron-right U+F054
inline constexpr const char* Lock = "\xEF\x80\xA3";      // lock U+F023
inline constexpr const char* Cog = "\xEF\x80\x93";       // cog U+F013
inline constexpr const char* Restart = "\xEF\x80\xA1";   // refresh U+F021
inline constexpr const char* Hint = "\xEF\x83\xAB";      // lightbulb-o U+F0EB
inline constexpr const char* Grid = "\xEF\x80\x8A";      // th U+F00A
inline constexpr const char* Star = "\xEF\x80\x85";      // star U+F005
inline constexpr const char* Trophy = "\xEF\x82\x91";    // trophy U+F091
inline constexpr const char* Music = "\xEF\x80\x81";     // music U+F001
inline constexpr const char* Volume = "\xEF\x80\xA8";    // volume-up U+F028
inline constexpr const char* Shield = "\xEF\x84\xB2";    // shield U+F132
inline constexpr const char* Share = "\xEF\x87\xA0";     // share-alt U+F1E0
inline constexpr const char* Apps = "\xEF\x80\x89";      // th-large U+F009
inline constexpr const char* Document = "\xEF\x85\x9C";  // file-text U+F15C
inline constexpr const char* Mail = "\xEF\x83\xA0";      // envelope U+F0E0
inline constexpr const char* Check = "\xEF\x80\x8C";     // check U+F00C
inline constexpr const char* Undo = "\xEF\x83\xA2";      // undo U+F0E2
inline constexpr const char* Infinity = "\xE2\x88\x9E";  // U+221E, drawn with the text font
}  // namespace Glyph

// The smallest text a view draws, in canvas units: the canvas is drawn at half scale in
// the 540 x 960 window, so this is 14 pixels there. Captions under buttons and over
// counters, and other small print, use it.
inline constexpr float kCaptionText = 28;

engine::Node& AddLabel(engine::Node& parent, const std::string& name, const std::string& text, float size,
                       engine::Color color, engine::Vec2 at, int order, bool bold = true,
                       engine::TextAlign align = engine::TextAlign::Center);
engine::Node& AddIcon(engine::Node& parent, const std::string& name, const char* glyph, float size, engine::Color color,
                      engine::Vec2 at, int order);
engine::Node& AddPanel(engine::Node& parent, const std::string& name, const char* shape, engine::Vec2 size,
                       engine::Color color, engine::Vec2 at, int order);
// A pressable picture: sprite, collider of the same size and a button whose colours
// are the given one at rest and a darker one while held.
engine::Node& AddButton(engine::Node& parent, const std::string& name, const char* shape, engine::Vec2 size,
                        engine::Color color, engine::Vec2 at, int order, engine::ClickListener onClick);
// A round button with an icon glyph on it.
engine::Node& AddIconButton(engine::Node& parent, const std::string& name, const char* glyph, float diameter,
                            engine::Color color, engine::Color glyphColor, engine::Vec2 at, int order,
                            engine::ClickListener onClick);

// Keeps a node at a fixed distance from the top or bottom edge of the screen, so tall
// and short screens both show it where it belongs. `offset` is the node's y on the
// 1920-unit reference screen.
class EdgeAnchor : public engine::Behaviour {
 public:
  enum class Edge { Top, Bottom };
  EdgeAnchor(engine::Context& ctx, Edge edge, float offset) : ctx_(ctx), edge_(edge), offset_(offset) {}
  void Start() override { Place(); }
  void Update(float) override { Place(); }
  void Place();

 private:
  engine::Context& ctx_;
  Edge edge_;
  float offset_;
};

// A view's header: a band across the top with a back button and a title; it hides
// what scrolls beneath it and takes presses there.
struct Header {
  engine::Node* root = nullptr;
  engine::Node* title = nullptr;
  engine::Node* back = nullptr;
};
inline constexpr float kHeaderHeight = 230;
Header AddHeader(engine::Context& ctx, engine::Node& view, const Style& style, const std::string& title,
                 const std::string& subtitle, engine::ClickListener onBack);

// Plays the click cue through the sound switch.
void PlayClick(engine::Context& ctx);

}  // namespace app::views
