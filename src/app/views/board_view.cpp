// The board's chrome on the canvas: the level information and the counters above the
// board, the back, restart and hint buttons below it, and the completion drawer that
// slides up with "Perfect" (and its badge) or "Good".
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "app/views/menus.h"
#include "app/views/puzzle_boards.h"
#include "app/views/view_parts.h"
#include "lines/view/game_controller.h"
#include "engine/context.h"
#include "engine/navigator.h"
#include "engine/shapes.h"
#include "shell/canvas_fit.h"
#include "shell/entrances.h"

namespace app::views {

namespace {

using engine::Node;
using engine::Vec2;
using Corvane::Pipeway::GameController;

constexpr int kChrome = Layer::Chrome;
// The completion card spans -950 to -640 when open, so it hides the buttons (-861 to -719) and
// their labels at -894. Move these values together with the drawer's.
constexpr float kButtonY = -790;
constexpr float kButtonSize = 142;

// Places a part of the board's chrome: on a portrait screen at its edge, as an
// EdgeAnchor does; on a screen wider than tall in the column right of the board,
// scaled to the size the same screen held upright gives it.
class ChromeAnchor : public engine::Behaviour {
 public:
  ChromeAnchor(engine::Context& ctx, EdgeAnchor::Edge edge) : ctx_(ctx), edge_(edge) {}
  void Start() override { Place(); }
  void Update(float) override { Place(); }

 private:
  void Place() {
    Node& node = GetNode();
    const Corvane::LandscapeSplit split = Corvane::SplitLandscape(ctx_.screen);
    const float canvasScale = ctx_.canvas.scaleFactor;
    const bool top = edge_ == EdgeAnchor::Edge::Top;
    if (!split.on || canvasScale <= 0) {
      const float shift = (ctx_.canvas.Extent(ctx_.screen).y - engine::CanvasSpace::kReferenceHeight) / 2;
      node.position = {0, top ? shift : -shift, node.position.z};
      node.scale = {1, 1, 1};
      return;
    }
    const float grow = split.chromeScale / canvasScale;
    const float columnHeight = static_cast<float>(ctx_.screen.height) / split.chromeScale;
    const float shift = (columnHeight - engine::CanvasSpace::kReferenceHeight) / 2;
    const float right = ctx_.canvas.Extent(ctx_.screen).x / 2 - split.columnPixels / 2 / canvasScale;
    node.position = {right, (top ? shift : -shift) * grow, node.position.z};
    node.scale = {grow, grow, 1};
  }

  engine::Context& ctx_;
  EdgeAnchor::Edge edge_;
};

struct Counter {
  Node* value = nullptr;
};

// The returned pointer refers to the number's node inside the chip, and the play information hook
// writes through it later. Chips are 306 wide and placed 330 apart, which leaves 24 between
// neighbours.
Counter AddCounter(Node& parent, const Style& style, const char* name, const char* caption, const char* glyph,
                   float x) {
  Node& chip = AddPanel(parent, name, engine::shapes::kRounded, {306, 92}, style.surface.WithAlpha(0.92f), {x, 0},
                       kChrome);
  AddIcon(chip, "Icon", glyph, 34, style.accent, {-112, 0}, kChrome + 1);
  AddLabel(chip, "Caption", caption, kCaptionText, style.muted, {-74, 20}, kChrome + 1, true, engine::TextAlign::Left);
  Counter counter;
  counter.value = &AddLabel(chip, "Value", "0", 44, style.onSurface, {-74, -17}, kChrome + 1, true, engine::TextAlign::Left);
  return counter;
}

// The caption is a sibling of the button, not its child, so hiding or moving the button alone
// leaves the caption where it is. It is named after the button, for example "BackLabel".
Node& AddChromeButton(Node& parent, const Style& style, const char* name, const char* glyph, const char* caption,
                      float x, engine::Color color, engine::Color glyphColor, engine::ClickListener onClick) {
  Node& button = AddIconButton(parent, name, glyph, kButtonSize, color, glyphColor, {x, kButtonY}, kChrome,
                               std::move(onClick));
  AddLabel(parent, std::string(name) + "Label", caption, kCaptionText, style.muted, {x, kButtonY - 104}, kChrome);
  return button;
}

// Shows a board button enabled or not, as the other views' disabled buttons show: it
// takes no press, and it and its caption fade.
void ShowEnabled(Node& button, Node& caption, bool enabled) {
  button.button->interactable = enabled;
  const float alpha = enabled ? 1.0f : 0.4f;
  for (Node* node : {&button, &caption}) {
    if (!node->canvasGroup) node->canvasGroup.emplace();
    node->canvasGroup->alpha = alpha;
  }
}

// The undo button follows the board in play: disabled while it has nothing to take back.
class UndoButtonLook : public engine::Behaviour {
 public:
  UndoButtonLook(std::function<GameController*()> inPlay, Node& caption)
      : inPlay_(std::move(inPlay)), caption_(caption) {}
  void Start() override { Update(0); }
  void Update(float) override {
    const bool canUndo = inPlay_()->Board().CanUndo();
    if (shown_ && *shown_ == canUndo) return;
    shown_ = canUndo;
    ShowEnabled(GetNode(), caption_, canUndo);
  }

 private:
  std::function<GameController*()> inPlay_;
  Node& caption_;
  std::optional<bool> shown_;
};

// On a daily or custom board: its code small under the board and, on a daily one, the
// clock in place of the level (mm:ss). The clock runs while the board is shown,
// unsolved and not covered by a popup; a hidden page runs no frames and a minimised
// window has an empty screen, so it stops then too.
class PuzzleChrome : public engine::Behaviour {
 public:
  PuzzleChrome(engine::Context& ctx, std::function<GameController*()> inPlay, Node& level, Node& code, Node& share)
      : ctx_(ctx), inPlay_(std::move(inPlay)), level_(level), code_(code), share_(share) {}
  void Update(float dt) override {
    app::views::PuzzleBoards& puzzle = ctx_.Get<app::views::PuzzleBoards>();
    GameController* game = inPlay_();
    const bool shown = puzzle.playing && game->IsActiveAndEnabled();
    if (code_.ActiveSelf() != shown) code_.SetActive(shown);
    if (share_.ActiveSelf() != shown) share_.SetActive(shown);
    if (!shown) return;
    const std::string codeText = Corvane::Daily::WriteCode(puzzle.code);
    if (code_.text->text != codeText) code_.text->text = codeText;
    if (!puzzle.dailyDate) return;
    const bool minimised = ctx_.screen.width <= 0 || ctx_.screen.height <= 0;
    if (!game->Board().complete && !game->inputBlocked && !minimised) puzzle.seconds += dt;
    const std::string clock = ClockText(static_cast<int>(puzzle.seconds));
    if (level_.text->text != clock) level_.text->text = clock;
  }

 private:
  engine::Context& ctx_;
  std::function<GameController*()> inPlay_;
  Node& level_;
  Node& code_;
  Node& share_;
};

// Plain pointers into the view's tree. The board hooks keep copies of this struct, so these nodes
// must live for as long as a board can still call its hooks.
struct Drawer {
  engine::Drawer* panel = nullptr;
  Node* message = nullptr;
  Node* detail = nullptr;
  Node* next = nullptr;
  Node* badge = nullptr;
};

// What comes after the result: the next level, or, after a pack's last level, the pack
// list.
constexpr const char* kNextLevelText = "NEXT LEVEL COMING UP";
constexpr const char* kPackCompleteText = "PACK COMPLETE \xC2\xB7 BACK TO THE PACKS";
constexpr const char* kBackToCalendarText = "BACK TO THE CALENDAR";
constexpr const char* kBackToPacksText = "BACK TO THE PACKS";

Drawer BuildCompleteDrawer(engine::Context& ctx, Node& view, const Style& style) {
  Node& root = view.AddChild("CompletePanel");
  root.AddBehaviour<ChromeAnchor>(ctx, EdgeAnchor::Edge::Bottom);
  Node& content = root.AddChild("Content");
  content.position = {0, -795, 0};
  // A compact card below the board: the largest board ends above its top edge, so the
  // solved board stays in view; it covers only the board's buttons and their labels.
  AddPanel(content, "Shadow", engine::shapes::kShadow, {1040, 380}, engine::Color{0, 0, 0, 0.55f}, {0, -10},
           Layer::Drawer);
  Node& card = AddPanel(content, "Card", engine::shapes::kRounded, {980, 310}, style.surface, {0, 0}, Layer::Drawer + 1);
  // The card stops presses: the board's buttons it covers cannot be pressed (or focused) through it.
  card.collider = engine::Collider{card.sprite->size, {}};
  AddPanel(content, "Glow", engine::shapes::kGlow, {900, 260}, style.accent.WithAlpha(0.16f), {0, 40},
           Layer::Drawer + 2);
  Drawer drawer;
  Node& badge = AddPanel(content, "Badge", engine::shapes::kDisc, {120, 120}, style.warm, {0, 83}, Layer::Drawer + 4);
  AddPanel(badge, "Halo", engine::shapes::kGlow, {260, 260}, style.warm.WithAlpha(0.45f), {0, 0}, Layer::Drawer + 3);
  AddPanel(badge, "Rim", engine::shapes::kRing, {120, 120}, engine::Color{1, 1, 1, 0.5f}, {0, 0}, Layer::Drawer + 5);
  AddIcon(badge, "Glyph", Glyph::Trophy, 56, style.background, {0, 0}, Layer::Drawer + 6);
  drawer.badge = &badge;
  drawer.message = &AddLabel(content, "Message", "Perfect", 72, style.onSurface, {0, -5}, Layer::Drawer + 3);
  drawer.detail = &AddLabel(content, "Detail", "", kCaptionText, style.muted, {0, -63}, Layer::Drawer + 3);
  drawer.next = &AddLabel(content, "Next", kNextLevelText, kCaptionText, style.accent, {0, -110}, Layer::Drawer + 3);
  drawer.panel = &Corvane::AddAnimatedDrawer(ctx, root, 0.35f, engine::Edge::Bottom);
  root.SetActive(false);
  return drawer;
}

// A daily board's card gives its time and the best time of its weekday; the card of a
// custom board its code. Both lead back to where the board was opened.
void ShowPuzzleResult(engine::Context& ctx, const Drawer& drawer) {
  const PuzzleBoards& puzzle = ctx.Get<PuzzleBoards>();
  if (puzzle.dailyDate) {
    const int weekday = Corvane::Daily::Weekday(*puzzle.dailyDate);
    static constexpr const char* kWeekdays[] = {"MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY",
                                                "FRIDAY", "SATURDAY", "SUNDAY"};
    const std::optional<int> best =
        Corvane::Daily::BestTime(StoredDailyResults(ctx, Corvane::ModeNumber(puzzle.code.mode)), weekday);
    drawer.detail->text->text = "TIME " + ClockText(static_cast<int>(puzzle.seconds)) + " \xC2\xB7 BEST " +
                                kWeekdays[weekday] + " " + ClockText(best.value_or(static_cast<int>(puzzle.seconds)));
    drawer.next->text->text = kBackToCalendarText;
  } else {
    drawer.next->text->text = kBackToPacksText;
  }
}

}  // namespace

void HideUnderCard(engine::Popup& card, Node& covered) {
  Node* buttons = &covered;
  card.onOpened.push_back([buttons] { buttons->SetActive(false); });
  card.onClosed.push_back([buttons] { buttons->SetActive(true); });
}

Node& BuildBoardView(engine::Context& ctx, Node& parent, const Style& style, GameController& board,
                     BoardViewActions actions, GameController* secondBoard) {
  Node& view = parent.AddChild(kBoardViewName);
  engine::Context* context = &ctx;
  GameController* first = &board;
  // The board in play: the second one while it is shown, else the first.
  auto inPlay = [first, secondBoard] {
    return secondBoard && secondBoard->IsActiveAndEnabled() ? secondBoard : first;
  };

  Node& top = view.AddChild("Top");
  top.AddBehaviour<ChromeAnchor>(ctx, EdgeAnchor::Edge::Top);
  Node& info = top.AddChild("Info");
  info.position = board.Layout().PanelRestingPosition();
  board.Layout().infoRectTransform = &info;
  if (secondBoard) secondBoard->Layout().infoRectTransform = &info;
  Node& mode = AddLabel(info, "Mode", "", 30, style.accent, {0, 236}, kChrome);
  Node& pack = AddLabel(info, "Pack", "", 46, style.onBackground, {0, 186}, kChrome);
  Node& level = AddLabel(info, "Level", "", 86, style.onBackground, {0, 104}, kChrome);
  Node& counters = info.AddChild("Counters");
  counters.position = {0, 6, 0};
  Counter lines = AddCounter(counters, style, "Lines", "LINES", "\xEF\x81\xB4", -330);  // random U+F074: crossing lines
  Counter cells = AddCounter(counters, style, "Cells", "CELLS", Glyph::Apps, 0);
  Counter moves = AddCounter(counters, style, "Moves", "MOVES", "\xEF\x89\x9A", 330);  // hand-pointer-o U+F25A

  Node& bottom = view.AddChild("Bottom");
  bottom.AddBehaviour<ChromeAnchor>(ctx, EdgeAnchor::Edge::Bottom);
  AddChromeButton(bottom, style, "Back", Glyph::Grid, "LEVELS", -375, style.surface, style.onSurface,
                  [context, actions](Node&) {
                    PlayClick(*context);
                    if (actions.back) actions.back();
                  });
  Node& undo = AddChromeButton(bottom, style, "Undo", Glyph::Undo, "UNDO", -125, style.surface, style.onSurface,
                               [context, inPlay](Node&) {
                                 GameController* game = inPlay();
                                 if (!game->IsActiveAndEnabled() || !game->Board().CanUndo()) return;
                                 PlayClick(*context);
                                 game->Undo();
                               });
  undo.AddBehaviour<UndoButtonLook>(inPlay, *bottom.Find("UndoLabel"));
  AddChromeButton(bottom, style, "Restart", Glyph::Restart, "RESTART", 125, style.surface, style.onSurface,
                  [context, inPlay](Node&) {
                    GameController* game = inPlay();
                    if (!game->IsActiveAndEnabled() || game->Board().complete) return;
                    PlayClick(*context);
                    game->Refresh();
                  });
  AddChromeButton(bottom, style, "Hint", Glyph::Hint, "HINT", 375, style.warm, style.background,
                  [inPlay](Node&) {
                    GameController* game = inPlay();
                    if (!game->IsActiveAndEnabled() || game->Board().complete) return;
                    game->Hint();
                  });

  Node& code = AddLabel(bottom, "Code", "", kCaptionText, style.muted, {0, kButtonY + 118}, kChrome);
  code.SetActive(false);
  // SHARE on a daily or custom board shares its code, which --puzzle (or ?puzzle=) opens.
  Node& share = AddIconButton(bottom, "ShareCode", Glyph::Share, 64, style.surface, style.muted, {190, kButtonY + 118},
                              kChrome, [context](Node&) {
                                PuzzleBoards& puzzle = context->Get<PuzzleBoards>();
                                if (!puzzle.playing) return;
                                PlayClick(*context);
                                if (context->platform) context->platform->ShareBoardCode(Corvane::Daily::WriteCode(puzzle.code));
                              });
  share.SetActive(false);
  view.AddBehaviour<PuzzleChrome>(ctx, inPlay, level, code, share);

  Drawer drawer = BuildCompleteDrawer(ctx, view, style);
  HideUnderCard(*drawer.panel, bottom);

  // Each board writes its own texts into the shared view.
  for (GameController* game : {first, secondBoard}) {
    if (!game) continue;
    const Corvane::Pipeway::BoardTexts* texts = &game->Texts();
    game->Texts().onLevelInfoChanged = [texts, &mode, &pack, &level] {
      mode.text->text = texts->modeText;
      pack.text->text = texts->packText;
      level.text->text = texts->levelText;
    };
    game->Texts().onPlayInfoChanged = [texts, lines, cells, moves] {
      lines.value->text->text = texts->lineCountText;
      cells.value->text->text = texts->pipeText;
      moves.value->text->text = texts->touchText;
    };
    game->Completion().onSolved = [context, game, drawer](bool perfect) {
      drawer.message->text->text = game->Completion().completeMessageTxt;
      drawer.badge->SetActive(perfect);
      const int moveCount = game->Board().numberTouch;
      drawer.detail->text->text = "SOLVED IN " + std::to_string(moveCount) + (moveCount == 1 ? " MOVE" : " MOVES") +
                                  (game->Board().numberHint > 0 ? " WITH HINTS" : "");
      const Corvane::PlayState& play = game->Play();
      const bool packDone = !play.IS_INFINITE && play.LEVEL > Corvane::kLevelsPerPack;
      drawer.next->text->text = packDone ? kPackCompleteText : kNextLevelText;
      if (play.IsPuzzle()) ShowPuzzleResult(*context, drawer);
      drawer.panel->Open();
    };
    game->Completion().onCompletePanelClosed = [drawer] { drawer.panel->Close(); };
  }
  return view;
}

}  // namespace app::views
