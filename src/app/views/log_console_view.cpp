/*
 * Builds an in-game log console: an opener button that is always outside the panel, and a panel
 * with filters, a list of lines and a detail box. LogTracking holds the log's state; this code
 * gives it the nodes to write to and a template for making lines, and forwards presses to it.
 * Separately, a layout behaviour on the list decides with each update which lines show and where.
 * The nodes and LogTracking share one root, so the pointers between them stay good while that root
 * exists.
 */
#include "app/views/log_console_view.h"

#include <string>

#include "app/views/view_parts.h"
#include "engine/context.h"
#include "engine/node.h"
#include "engine/shapes.h"
#include "shell/log_tracking.h"

namespace app::views {

namespace {

using engine::Color;
using engine::Node;
using engine::Vec2;

// Far above the popups: the console is for looking at whatever the game shows.
constexpr int kOrder = 3000;
constexpr Vec2 kPanel{1040, 1240};
constexpr float kPanelY = 60;
constexpr float kLineHeight = 50;
constexpr int kVisibleLines = 19;
constexpr size_t kLineChars = 54;
constexpr float kListTop = kPanelY + kPanel.y / 2 - 190;

namespace glyph {
constexpr const char* kTerminal = "\xEF\x84\xA0";  // U+F120
constexpr const char* kInfo = "\xEF\x81\x9A";      // info-circle U+F05A
constexpr const char* kWarn = "\xEF\x81\xB1";      // warning U+F071
constexpr const char* kError = "\xEF\x81\x97";     // times-circle U+F057
constexpr const char* kClose = "\xEF\x80\x8D";     // U+F00D
}  // namespace glyph

const Color kInk = Color::FromHex(0xE8ECFF);
const Color kDim = Color::FromHex(0x8FA0D8);
const Color kInfoColour = Color::FromHex(0x6FC3FF);
const Color kWarnColour = Color::FromHex(0xFFC94A);
const Color kErrorColour = Color::FromHex(0xFF5C6C);

// Keeps the newest lines of the list in sight, one under the other, and cuts texts
// that would run past the panel's edge (at a whole UTF-8 character).
class ConsoleListLayout : public engine::Behaviour {
 public:
  void Update(float) override {
    std::vector<Node*> lines;
    // Destroyed nodes can still be among the children; counting them would leave gaps and push
    // live lines out of sight.
    for (const auto& child : GetNode().Children())
      if (!child->IsDestroyed()) lines.push_back(child.get());
    size_t first = lines.size() > kVisibleLines ? lines.size() - kVisibleLines : 0;
    for (size_t i = 0; i < lines.size(); ++i) {
      Node& line = *lines[i];
      bool shown = i >= first;
      if (line.ActiveSelf() != shown) line.SetActive(shown);
      if (!shown) continue;
      line.position = {0, kListTop - static_cast<float>(i - first) * kLineHeight, 0};
      if (Node* text = line.Find("Text"); text && text->text && text->text->text.size() > kLineChars) {
        std::string& t = text->text->text;
        // Lengths are in bytes. Starting at 51, the cut moves back while it points at a
        // continuation byte, so a character that begins at 50 and runs past the cut is dropped
        // whole. With the dots the text is at most 54 bytes, so later updates leave it alone.
        size_t cut = kLineChars - 3;
        while (cut > 0 && (static_cast<unsigned char>(t[cut]) & 0xC0) == 0x80) --cut;
        t = t.substr(0, cut) + "...";
      }
    }
  }
};

// Makes an empty line, to be filled by LogTracking. The three icons lie on the same spot and start
// hidden, leaving the line's kind to choose one. The line itself stays inactive until the layout
// first places it.
Node& AddLine(Node& list, Corvane::LogTracking* tracking) {
  Node& line = list.AddChild("Line");
  // A clear picture gives the line its place above the panel for presses.
  line.sprite = engine::Sprite{engine::shapes::kSquare, Color{0, 0, 0, 0}, {kPanel.x - 40, kLineHeight - 4}, kOrder + 2};
  line.collider = engine::Collider{{kPanel.x - 40, kLineHeight - 4}, {}};
  engine::Button press;
  press.tintSprite = false;
  // The name is read when the press happens, so a name given to the line after it was built is the
  // one looked up.
  press.AddListener([tracking](Node& pressed) { tracking->ShowTrackDetail(pressed.name); });
  line.button = std::move(press);
  AddIcon(line, "error", glyph::kError, 28, kErrorColour, {-kPanel.x / 2 + 44, 0}, kOrder + 3).SetActive(false);
  AddIcon(line, "warn", glyph::kWarn, 28, kWarnColour, {-kPanel.x / 2 + 44, 0}, kOrder + 3).SetActive(false);
  AddIcon(line, "log", glyph::kInfo, 28, kInfoColour, {-kPanel.x / 2 + 44, 0}, kOrder + 3).SetActive(false);
  AddLabel(line, "Text", "", kCaptionText, kInk, {-kPanel.x / 2 + 76, 0}, kOrder + 3, false, engine::TextAlign::Left);
  line.SetActive(false);
  return line;
}

// A filter button: its picture (tinted grey while the filter is off), glyph and count.
struct Filter {
  Node* image = nullptr;
  Node* count = nullptr;
};
// The disc is plain white so that a tint shows in its true colour. The glyph is a separate node
// above it and keeps its own colour.
Filter AddFilter(Node& bar, const std::string& name, const char* icon, Color colour, float x,
                 engine::ClickListener onClick) {
  Node& button = AddButton(bar, name, engine::shapes::kRounded, {220, 84}, Color::FromHex(0x222C5E), {x, 0},
                           kOrder + 2, std::move(onClick));
  Filter filter;
  filter.image = &AddPanel(button, "Image", engine::shapes::kDisc, {56, 56}, Color{1, 1, 1, 1}, {-62, 0}, kOrder + 3);
  AddIcon(*filter.image, "Glyph", icon, 34, colour, {0, 0}, kOrder + 4);
  filter.count = &AddLabel(button, "Count", "0", 34, kInk, {28, 0}, kOrder + 3);
  return filter;
}

}  // namespace

// Builds the console closed and returns the LogTracking on its root. That behaviour is made first,
// because the button listeners below capture its pointer.
Corvane::LogTracking& BuildLogConsole(engine::Context& ctx, bool forceOn) {
  Node& root = ctx.scene.Canvas().AddChild(kLogConsoleName);
  Corvane::LogTracking& tracking = root.AddBehaviour<Corvane::LogTracking>(ctx);
  tracking.forceOn = forceOn;
  Corvane::LogTracking* track = &tracking;

  Node& panel = AddPanel(root, "Panel", engine::shapes::kSquare, kPanel, Color::FromHex(0x070B1F, 0.96f),
                         {0, kPanelY}, kOrder);
  panel.collider = engine::Collider{kPanel, {}};  // presses on the console stay on it
  panel.SetActive(false);

  // A child of the root rather than of the panel, so it remains to reopen the panel. It reads the
  // panel's actual state instead of a flag, and so stays in step when the close button hides it.
  // The log is refreshed only on opening.
  Node& opener = AddButton(root, "Opener", engine::shapes::kRounded, {170, 84}, Color::FromHex(0x222C5E, 0.92f),
                           {420, 880}, kOrder + 1, [track, &panel](Node&) {
                             bool open = !panel.ActiveSelf();
                             panel.SetActive(open);
                             if (open) track->ShowLog();
                           });
  opener.AddBehaviour<EdgeAnchor>(ctx, EdgeAnchor::Edge::Top, 880);
  AddIcon(opener, "Glyph", glyph::kTerminal, 34, kInk, {-40, 0}, kOrder + 2);
  tracking.numberErrorTxt = &AddLabel(opener, "Errors", "0", 34, kErrorColour, {30, 0}, kOrder + 2);

  Node& bar = panel.AddChild("Filters");
  bar.position = {0, kPanel.y / 2 - 70, 0};
  Filter info = AddFilter(bar, "Info", glyph::kInfo, kInfoColour, -380, [track](Node&) { track->ToggleInfo(); });
  Filter warn = AddFilter(bar, "Warn", glyph::kWarn, kWarnColour, -150, [track](Node&) { track->ToggleWarning(); });
  Filter error = AddFilter(bar, "Error", glyph::kError, kErrorColour, 80, [track](Node&) { track->ToggleError(); });
  tracking.btnLogImage = info.image;
  tracking.btnNumberLogTxt = info.count;
  tracking.btnWarnImage = warn.image;
  tracking.btnNumberWarnTxt = warn.count;
  tracking.btnErrorImage = error.image;
  tracking.btnNumberErrorTxt = error.count;
  // "FULL": new lines join the list as they arrive.
  Node& full = AddButton(bar, "Full", engine::shapes::kRounded, {150, 84}, Color::FromHex(0x222C5E), {280, 0},
                         kOrder + 2, nullptr);
  Node& fullLabel = AddLabel(full, "Label", "FULL", 30, kDim, {0, 0}, kOrder + 3);
  Node* fullText = &fullLabel;
  // Attached after the button is built, since it needs the label, which is itself a child of that
  // button. The colour is taken from showFull after the call, so it follows what LogTracking
  // really holds.
  full.button->AddListener([track, fullText](Node&) {
    track->ShowFull(!track->showFull);
    fullText->text->color = track->showFull ? kInk : kDim;
  });
  AddIconButton(bar, "Close", glyph::kClose, 84, Color::FromHex(0x222C5E), kInk, {440, 0}, kOrder + 2,
                [&panel](Node&) { panel.SetActive(false); });

  Node& list = panel.AddChild("List");
  // The panel is raised by 60 and the list lowered by 60, so the list's origin is the console's.
  list.position = {0, -kPanelY, 0};  // lines are placed in console units
  list.AddBehaviour<ConsoleListLayout>();
  tracking.scrollRect = &list;
  // Lines are made on demand through this function, under whichever parent LogTracking passes in;
  // the layout handles only those placed under the list.
  tracking.lineTemplate = [track](Node& parent) -> Node& { return AddLine(parent, track); };

  // Where the pressed line was written; a press on it puts it away.
  Node& detail = AddButton(panel, "Detail", engine::shapes::kRounded, {kPanel.x - 40, 170}, Color::FromHex(0x1A2350),
                           {0, -kPanel.y / 2 + 105}, kOrder + 5, nullptr);
  // The listener needs the button's own node, so it is added once that exists. While shown, the
  // box covers the lowest lines of the list.
  Node* detailNode = &detail;
  detail.button->AddListener([detailNode](Node&) { detailNode->SetActive(false); });
  AddLabel(detail, "Caption", "WRITTEN AT", kCaptionText, kDim, {0, 40}, kOrder + 6);
  tracking.trackDetailTxt = &AddLabel(detail, "Where", "", 34, kInk, {0, -18}, kOrder + 6, false);
  tracking.popup = &detail;
  detail.SetActive(false);
  return tracking;
}

}  // namespace app::views
