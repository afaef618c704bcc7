// The board's controls on the canvas: back, the difficulty, the time and the pause
// icon above the board; below it the undo, erase, flag, notes (with its ON/OFF
// indicator), automatic-candidates and hint buttons, and the nine number buttons;
// the pause overlay and the banner of a solved board over it.
#include <string>

#include "app/sudoku/sudoku_scene.h"
#include "engine/context.h"
#include "engine/shapes.h"
#include "sudoku/board_view.h"
#include "sudoku/cell_colors.h"
#include "sudoku/game.h"

namespace app::sudoku {

namespace {

using engine::Node;
using engine::Vec2;
// Base sorting order of the controls. Parts laid on a control add to it, as the notes indicator
// (+3) and its text (+4) do.
constexpr int kChrome = views::Layer::Chrome;

// Font Awesome glyphs of the board's controls.
constexpr const char* kPlayGlyph = "\xEF\x85\x84";    // play-circle U+F144: shown while paused
constexpr const char* kPauseGlyph = "\xEF\x8A\x8B";   // pause-circle-o U+F28B: shown while playing
constexpr const char* kEraseGlyph = "\xEF\x84\xAD";   // eraser U+F12D
constexpr const char* kFlagGlyph = "\xEF\x80\xA4";    // flag U+F024
constexpr const char* kNotesGlyph = "\xEF\x81\x80";   // pencil U+F040
constexpr const char* kMagicGlyph = "\xEF\x83\x90";   // magic U+F0D0
constexpr const char* kClockGlyph = "\xEF\x80\x97";   // clock-o U+F017

// Heights within the bottom group. Captions centre 88 below their buttons, at -613, which keeps
// them above the number buttons' top edge at -765 + 75 = -690.
constexpr float kTaskY = -525;
constexpr float kTaskSize = 118;
constexpr float kNumberY = -765;
// The board's centre on the reference screen, in canvas units (see BoardView::cellMargin).
constexpr float kBoardCanvasY = 118;

// The caption is added to the parent and not to the button, so hiding the returned button would
// leave its caption showing.
Node& AddTask(Node& parent, const views::Style& style, const char* name, const char* glyph, const char* caption,
              float x, engine::Color color, engine::Color glyphColor, engine::ClickListener onClick) {
  Node& button = views::AddIconButton(parent, name, glyph, kTaskSize, color, glyphColor, {x, kTaskY}, kChrome,
                                      std::move(onClick));
  views::AddLabel(parent, std::string(name) + "Label", caption, views::kCaptionText, style.muted, {x, kTaskY - 88}, kChrome);
  return button;
}

// The cover, the overlay and the banner all start inactive and are kept in controls, through which
// they can be switched on later.
void BuildPauseOverlays(engine::Context& ctx, Node& top, const views::Style& style, Sudoku::Game& game,
                        Sudoku::BoardView& board, BoardControls& controls) {
  // The click handlers keep these raw pointers after this call returns, so the game and the
  // context must outlive the buttons.
  Sudoku::Game* g = &game;
  engine::Context* context = &ctx;
  // The world cover hides the digits while paused; it moves with the board.
  Node* pieces = board.GetNode().Find("Pieces");
  // Without a "Pieces" child the cover goes on the board's own node, so it exists either way.
  Node& cover = (pieces ? *pieces : board.GetNode()).AddChild("Pause Board");
  cover.sprite = engine::Sprite{engine::shapes::kSquare, style.background, {9.3f, 9.3f}, 90};  // over the box lines too
  cover.SetActive(false);
  controls.pauseBoardOverlay = &cover;

  Node& overlay = top.AddChild("PauseOverlay");
  overlay.position = {0, kBoardCanvasY, 0};
  // The overlay's orders start at kChrome + 10, clear of the controls, whose highest part here is
  // at kChrome + 4. Its button calls Continue and not the toggle, so it can only resume.
  Node& resume = views::AddButton(overlay, "Resume", engine::shapes::kDisc, {240, 240}, style.accent, {0, 40},
                                  kChrome + 10, [context, g](Node&) {
                                    views::PlayClick(*context);
                                    g->Continue();
                                  });
  views::AddIcon(resume, "Glyph", kPlayGlyph, 150, style.background, {0, 0}, kChrome + 12);
  views::AddLabel(overlay, "Paused", "PAUSED", 72, style.onBackground, {0, -170}, kChrome + 10);
  views::AddLabel(overlay, "Hint", "TAP TO CONTINUE", 30, style.muted, {0, -240}, kChrome + 10);
  overlay.SetActive(false);
  controls.pauseOverlay = &overlay;

  Node& banner = top.AddChild("Solved");
  banner.position = {0, kBoardCanvasY, 0};
  // Shadow, card and contents use rising orders so that each draws over the one before. The shadow
  // is 60 wider and 80 taller than the card and sits 8 lower, so it shows by 30 at the sides, 32
  // above and 48 below.
  views::AddPanel(banner, "Shadow", engine::shapes::kShadow, {860, 420}, engine::Color{0, 0, 0, 0.55f}, {0, -8},
                  views::Layer::Drawer);
  views::AddPanel(banner, "Card", engine::shapes::kRounded, {800, 340}, style.surface, {0, 0}, views::Layer::Drawer + 1);
  views::AddIcon(banner, "Trophy", views::Glyph::Trophy, 80, style.warm, {0, 92}, views::Layer::Drawer + 2);
  views::AddLabel(banner, "Message", "SOLVED", 80, style.onSurface, {0, -2}, views::Layer::Drawer + 2);
  // Empty until a solved board has something to say; controls keeps the label so its text can be
  // set then.
  controls.solvedDetail = &views::AddLabel(banner, "Detail", "", 30, style.muted, {0, -82}, views::Layer::Drawer + 2);
  banner.SetActive(false);
  controls.solvedBanner = &banner;
}

}  // namespace

// Builds the view and fills controls with plain pointers to the nodes that change during play.
// They own nothing and are good only while those nodes exist. The pause cover hangs under the
// board's node, not under the returned view, so removing the view alone would leave it behind.
Node& BuildBoardChrome(engine::Context& ctx, Node& parent, const views::Style& style, Sudoku::Game& game,
                       Sudoku::BoardView& board, Navigation nav, BoardControls& controls) {
  Node& view = parent.AddChild(kBoardView);
  engine::Context* context = &ctx;
  Sudoku::Game* g = &game;

  Node& top = view.AddChild("Top");
  // The top and bottom groups each have an anchor for their own screen edge, so the positions of
  // their children are relative to the group and not to the canvas.
  top.AddBehaviour<views::EdgeAnchor>(ctx, views::EdgeAnchor::Edge::Top, 0);
  views::AddIconButton(top, "Back", views::Glyph::Back, 112, style.surface, style.onSurface, {-440, 860}, kChrome,
                       [context, nav](Node&) {
                         views::PlayClick(*context);
                         // The handler holds its own copy of nav, since the parameter is gone once
                         // this function returns.
                         nav.back();
                       });
  views::AddLabel(top, "Name", "SUDOKU", 58, style.onBackground, {0, 876}, kChrome);
  controls.difficulty = &views::AddLabel(top, "Difficulty", "EASY", 30, style.accent, {0, 818}, kChrome);
  // The plate is fully clear, so only the glyph is seen while the disc still gives the button its
  // 112 by 112 size.
  Node& pause = views::AddButton(top, "Pause", engine::shapes::kDisc, {112, 112}, style.background.WithAlpha(0),
                                 {440, 860}, kChrome, [context, g](Node&) {
                                   views::PlayClick(*context);
                                   // One button both pauses and resumes. It asks the game at each
                                   // press, so it stays right when the overlay's button has
                                   // resumed play.
                                   g->Pause(!g->IsPaused());
                                 });
  controls.pauseIcon = &views::AddIcon(pause, "Glyph", kPauseGlyph, 96, style.onBackground, {0, 0}, kChrome + 1);

  Node& timeChip = views::AddPanel(top, "TimeChip", engine::shapes::kRounded, {250, 76}, style.surface.WithAlpha(0.9f),
                                   {0, 710}, kChrome);
  views::AddIcon(timeChip, "Icon", kClockGlyph, 34, style.accent, {-82, 0}, kChrome + 1);
  controls.time = &views::AddLabel(timeChip, "Time", "00:00", 40, style.onSurface, {20, -1}, kChrome + 1);
  BuildPauseOverlays(ctx, top, style, game, board, controls);

  Node& bottom = view.AddChild("Bottom");
  bottom.AddBehaviour<views::EdgeAnchor>(ctx, views::EdgeAnchor::Edge::Bottom, 0);
  // Wraps an action for a button: a press while the button is not interactable gives neither click
  // nor action. The state is read at press time, so controls can be switched on and off during
  // play. The returned handler copies fn, because act's own parameter doesn't last.
  auto act = [context](std::function<void()> fn) {
    return [context, fn](Node& pressed) {
      if (pressed.button && !pressed.button->interactable) return;
      views::PlayClick(*context);
      fn();
    };
  };
  // A control pressed by its key clicks as its button does.
  board.onControlKey = [context] { views::PlayClick(*context); };
  // Six buttons centred on x = 0, at half steps from -2.5 to 2.5: -430, -258, -86, 86, 258 and
  // 430.
  constexpr float kStep = 172;
  controls.undo = &AddTask(bottom, style, "Undo", views::Glyph::Undo, "UNDO", -2.5f * kStep, style.surface,
                           style.onSurface, act([g] { g->Undo(); }));
  controls.erase = &AddTask(bottom, style, "Erase", kEraseGlyph, "ERASE", -1.5f * kStep, style.surface, style.onSurface,
                            act([g] { g->Remove(); }));
  controls.flag = &AddTask(bottom, style, "Flag", kFlagGlyph, "FLAG", -0.5f * kStep, style.surface, style.onSurface,
                           act([g] { g->Flag(); }));
  controls.notes = &AddTask(bottom, style, "Notes", kNotesGlyph, "NOTES", 0.5f * kStep, style.surface, style.onSurface,
                            act([g] { g->Note(); }));
  Sudoku::SudokuColors& colors = ctx.Get<Sudoku::SudokuColors>();
  // A child of the notes button, so it moves and hides with it. Colour and text both start in the
  // off state, and both are kept in controls because a change of mode has to update the two
  // together.
  controls.noteBox = &views::AddPanel(*controls.notes, "Indicator", engine::shapes::kRounded, {86, 44},
                                      colors.CellColors(Sudoku::CellColor::NOTE_OFF), {44, 48}, kChrome + 3);
  controls.noteText = &views::AddLabel(*controls.noteBox, "Text", "OFF", views::kCaptionText, style.onSurface, {0, 0}, kChrome + 4);
  Node& magic = AddTask(bottom, style, "Magic", kMagicGlyph, "AUTO", 1.5f * kStep, style.surface, style.accent,
                        act([g] { g->Magic(); }));
  // Creates the optional group now, so code that reaches the button through magicIcon finds one to
  // set.
  magic.canvasGroup.emplace();
  controls.magicIcon = &magic;
  // The one task button not kept in controls, so its state can't be changed from there.
  AddTask(bottom, style, "Hint", views::Glyph::Hint, "HINT", 2.5f * kStep, style.warm, style.background,
          act([g] { g->Hint(); }));

  for (int k = 1; k <= 9; ++k) {
    // Digit 5 sits at x = 0, with 1 at -464 and 9 at 464; a step of 116 leaves gaps of 10 between
    // buttons 106 wide.
    Node& number = views::AddButton(bottom, "Number " + std::to_string(k), engine::shapes::kRounded, {106, 150},
                                    style.surface, {static_cast<float>(k - 5) * 116, kNumberY}, kChrome,
                                    act([g, k] { g->ChooseNumber(k); }));
    views::AddLabel(number, "Digit", std::to_string(k), 80, style.accent, {0, -2}, kChrome + 1);
    // The array counts from zero: digit 1 is at index 0 and digit 9 at index 8.
    controls.numbers[k - 1] = &number;
  }
  // Added empty and kept in controls, so the text can be filled in after the view is built.
  controls.version = &views::AddLabel(bottom, "Version", "", views::kCaptionText, style.muted.WithAlpha(0.6f), {0, -915}, kChrome);
  return view;
}

}  // namespace app::sudoku
