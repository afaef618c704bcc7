/*
 * Builds the canvas controls around a square board (header, counters, round buttons and the drawer
 * for a solved level) and ties them to the board in both directions. Buttons call the board or the
 * caller's Back callback, while the board's own callbacks copy its text fields into the text
 * nodes. Those callbacks keep raw pointers to nodes and to the board, so the board must not fire
 * them once the view is gone, and the view must not be pressed once the board is gone.
 */
#include "app/board_view.h"

#include "board_square/game_controller.h"
#include "engine/context.h"
#include "engine/navigator.h"
#include "engine/shapes.h"
#include "shell/sound_controller.h"

namespace app {

namespace {

using engine::Color;
using engine::Node;
using engine::Sprite;
using engine::Text;
using Corvane::Pipeway::GameController;

// Private-use code points, so they need a font that has these icons. The texts that show them pass
// true for the flag just before the order, where AddText passes false.
constexpr char kBackGlyph[] = "\xEF\x81\x93";     // U+F053 chevron-left
constexpr char kRestartGlyph[] = "\xEF\x80\x9E";  // U+F01E rotate-right
constexpr char kHintGlyph[] = "\xEF\x83\xAB";     // U+F0EB lightbulb
constexpr char kStarGlyph[] = "\xEF\x80\x85";     // U+F005 star

constexpr unsigned kPanel = 0x141C3A;
constexpr unsigned kPanelEdge = 0x24305E;
constexpr unsigned kLabel = 0x7F8FC8;
constexpr unsigned kValue = 0xF2F5FF;
constexpr unsigned kAccent = 0x2FB7F2;
constexpr unsigned kGold = 0xFFC53D;

// Above the board's world pictures, which the canvas always covers.
enum Order { kChrome = 100, kChromeText = 110, kDrawer = 200, kDrawerText = 210 };

Node& AddText(Node& parent, const char* name, engine::Vec3 at, float size, unsigned colour, bool bold, int order) {
  Node& n = parent.AddChild(name);
  n.position = at;
  // The text starts empty; the caller or one of the board's callbacks fills it in later.
  n.text = Text{"", size, Color::FromHex(colour), engine::TextAlign::Center, bold, false, order};
  return n;
}

Node& AddRoundButton(engine::Context& ctx, Node& parent, const char* name, engine::Vec3 at, float size,
                     const char* glyph, unsigned colour, std::function<void()> onClick) {
  Node& button = parent.AddChild(name);
  button.position = at;
  button.sprite = Sprite{engine::shapes::kDisc, Color::FromHex(colour), {size, size}, kChrome};
  button.collider = engine::Collider{{size, size}, {}};
  engine::Button part;
  part.normal = Color::FromHex(colour);
  part.pressed = Color::FromHex(colour).WithAlpha(0.7f);
  // The listener outlives this call, so it keeps a pointer to the context, which must live as long
  // as the button.
  engine::Context* context = &ctx;
  part.AddListener([context, onClick = std::move(onClick)](Node&) {
    // The click sounds first, and also for a button whose callback is empty.
    context->Get<Corvane::SoundController>().Play("click", false, 1.0f);
    if (onClick) onClick();
  });
  button.button = std::move(part);
  Node& icon = button.AddChild("Glyph");
  // The icon scales with the disc: a size of 130 gives a glyph of 54.6, 190 gives 79.8.
  icon.text = Text{glyph, size * 0.42f, Color::FromHex(0xFFFFFF), engine::TextAlign::Center, false, true, kChromeText};
  return button;
}

// One of the three counters: a small panel with a label over a value.
Node& AddCounter(Node& parent, const char* name, const char* label, float x) {
  Node& panel = parent.AddChild(name);
  panel.position = {x, 0, 0};
  panel.sprite = Sprite{engine::shapes::kRounded, Color::FromHex(kPanel, 0.92f), {300, 150}, kChrome};
  Node& caption = AddText(panel, "Label", {0, 38, 0}, 30, kLabel, true, kChromeText);
  caption.text->text = label;
  AddText(panel, "Value", {0, -18, 0}, 58, kValue, true, kChromeText);
  return panel;
}

// Keeps the chrome at the screen's edges and answers Back.
class BoardViewBehaviour : public engine::Behaviour {
 public:
  BoardViewBehaviour(engine::Context& ctx, std::function<void()> onBack) : ctx_(ctx), onBack_(std::move(onBack)) {}

  // Positions are worked out again on each update, so the groups follow a change of screen size.
  // The canvas origin is its centre: with an extent 1920 high, top is 960, which puts the header
  // at 840, the counters at 650 and the controls at -760.
  void Update(float) override {
    Node& root = GetNode();
    engine::Vec2 extent = ctx_.canvas.Extent(ctx_.screen);
    float top = extent.y * 0.5f;
    float bottom = -extent.y * 0.5f;
    // These names must match the ones BuildBoardView gives its groups; a group that is not found
    // is left where it is.
    if (Node* n = root.Find("Header")) n->position = {0, top - 120, 0};
    if (Node* n = root.Find("Counters")) n->position = {0, top - 310, 0};
    if (Node* n = root.Find("Controls")) n->position = {0, bottom + 200, 0};
    if (ctx_.input.backPressed && onBack_) onBack_();
  }

 private:
  engine::Context& ctx_;
  std::function<void()> onBack_;
};

void BuildDrawer(engine::Context& ctx, Node& root, GameController& board) {
  Node& drawerNode = root.AddChild("CompleteDrawer");
  Node& backdrop = drawerNode.AddChild("Backdrop");
  backdrop.sprite = Sprite{engine::shapes::kSquare, Color::FromHex(0x02040F, 0.45f), {4000, 4000}, kDrawer};
  Node& content = drawerNode.AddChild("Content");
  content.position = {0, -560, 0};
  content.sprite = Sprite{engine::shapes::kRounded, Color::FromHex(kPanelEdge), {960, 520}, kDrawer + 1};
  Node& inner = content.AddChild("Inner");
  // Smaller than the sprite behind it by 20 each way, which leaves a 10 unit rim of the edge
  // colour.
  inner.sprite = Sprite{engine::shapes::kRounded, Color::FromHex(kPanel), {940, 500}, kDrawer + 2};
  Node& badge = content.AddChild("Badge");
  badge.position = {0, 120, 0};
  badge.sprite = Sprite{engine::shapes::kGlow, Color::FromHex(kGold, 0.55f), {300, 300}, kDrawer + 3};
  Node& star = badge.AddChild("Star");
  star.text = Text{kStarGlyph, 130, Color::FromHex(kGold), engine::TextAlign::Center, false, true, kDrawerText};
  AddText(content, "Message", {0, -40, 0}, 110, kValue, true, kDrawerText);
  Node& next = AddText(content, "Next", {0, -160, 0}, 38, kLabel, true, kDrawerText);
  next.text->text = "NEXT LEVEL COMING UP";

  auto& drawer = drawerNode.AddBehaviour<engine::Drawer>();
  drawer.edge = engine::Edge::Bottom;
  drawerNode.SetActive(false);

  Node* badgeNode = &badge;
  Node* message = content.Find("Message");
  engine::Drawer* drawerPtr = &drawer;
  GameController* b = &board;
  // The board must set completeMessageTxt and completeBadge before it calls this, as both are read
  // here. The perfect flag picks only the message colour; completeBadge alone decides whether the
  // star shows.
  board.onSolved = [b, badgeNode, message, drawerPtr, &ctx](bool perfect) {
    message->text->text = b->completeMessageTxt;
    message->text->color = Color::FromHex(perfect ? kGold : kValue);
    badgeNode->SetActive(b->completeBadge);
    if (b->completeBadge) {
      // Set at once because the tween waits 0.15 s; otherwise the badge would show at its previous
      // scale until then. It settles at full size after 0.6 s, having briefly overshot.
      badgeNode->scale = {0.2f, 0.2f, 1};
      ctx.tweens
          .To<engine::Vec3>([badgeNode] { return badgeNode->scale; }, [badgeNode](engine::Vec3 s) { badgeNode->scale = s; },
                            {1, 1, 1}, 0.45f)
          .SetEase(engine::Ease::OutBack)
          .SetDelay(0.15f)
          .SetTarget(badgeNode);
    }
    drawerPtr->Open();
  };
  board.onCompletePanelClosed = [drawerPtr] {
    if (drawerPtr->IsOpen()) drawerPtr->Close();
  };
}

}  // namespace

Node& BuildBoardView(engine::Context& ctx, GameController& board, BoardViewCallbacks callbacks) {
  Node& root = ctx.scene.Canvas().AddChild(kBoardViewName);

  Node& header = root.AddChild("Header");
  // Copies onBack, since the behaviour added at the end takes the original by move; this line has
  // to come first.
  AddRoundButton(ctx, header, "Back", {-430, 0, 0}, 130, kBackGlyph, kPanelEdge, callbacks.onBack);
  Node& title = AddText(header, "Title", {0, 30, 0}, 52, kValue, true, kChromeText);
  Node& level = AddText(header, "Level", {0, -40, 0}, 44, kAccent, true, kChromeText);

  Node& counters = root.AddChild("Counters");
  // Panels 300 wide set 340 apart leave gaps of 40.
  Node& lines = AddCounter(counters, "Lines", "LINES", -340);
  Node& cells = AddCounter(counters, "Cells", "CELLS", 0);
  Node& moves = AddCounter(counters, "Moves", "MOVES", 340);

  Node& controls = root.AddChild("Controls");
  GameController* b = &board;
  AddRoundButton(ctx, controls, "Restart", {-170, 0, 0}, 190, kRestartGlyph, 0x3A4A8C, [b] { b->Refresh(); });
  AddRoundButton(ctx, controls, "Hint", {170, 0, 0}, 190, kHintGlyph, kAccent, [b] { b->Hint(); });

  BuildDrawer(ctx, root, board);

  Node* titleNode = &title;
  Node* levelNode = &level;
  // Title and level stay blank until the board first calls this. The escaped bytes are a middle
  // dot in UTF-8.
  board.onLevelInfoChanged = [b, titleNode, levelNode] {
    titleNode->text->text = b->modeText + "  \xC2\xB7  " + b->packText;
    levelNode->text->text = "LEVEL " + b->levelText;
  };
  Node* lineValue = lines.Find("Value");
  Node* cellValue = cells.Find("Value");
  Node* moveValue = moves.Find("Value");
  // The field names differ from the captions: pipeText goes under CELLS and touchText under MOVES.
  board.onPlayInfoChanged = [b, lineValue, cellValue, moveValue] {
    lineValue->text->text = b->lineCountText;
    cellValue->text->text = b->pipeText;
    moveValue->text->text = b->touchText;
  };

  root.AddBehaviour<BoardViewBehaviour>(ctx, std::move(callbacks.onBack));
  // The view is handed back hidden, so the caller has to activate it.
  root.SetActive(false);
  return root;
}

}  // namespace app
