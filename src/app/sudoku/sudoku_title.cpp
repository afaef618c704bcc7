// The Sudoku title: the name over a small board emblem, the four difficulty buttons
// that start a new puzzle, the button that goes back to the game under way, and the
// ways to the statistics and the tutorial.
#include <array>
#include <string>

#include "app/sudoku/sudoku_scene.h"
#include "engine/context.h"
#include "engine/shapes.h"
#include "sudoku/game.h"

namespace app::sudoku {

namespace {

using engine::Node;
using engine::Vec2;
using views::Layer::ViewBack;

// The digits of the emblem's 3 x 3 cells, row by row from the top; 0 stands for an empty cell.
constexpr int kEmblemDigits[9] = {5, 0, 3, 0, 9, 0, 7, 0, 1};

// Draws the emblem in four layers: glow, frame, cells and digits, each one sorting order above the
// last. Positions are relative to the emblem node, so the whole picture moves with it.
void AddEmblem(Node& view, const views::Style& style) {
  Node& emblem = view.AddChild("Emblem");
  emblem.position = {0, 430, 0};
  views::AddPanel(emblem, "Glow", engine::shapes::kGlow, {620, 620}, style.accent.WithAlpha(0.16f), {0, 0}, ViewBack);
  views::AddPanel(emblem, "Frame", engine::shapes::kRounded, {372, 372}, style.accentDark, {0, 0}, ViewBack + 1);
  for (int k = 0; k < 9; ++k) {
    // Turns the index into a column and a row around the centre, with y pointing up. For k = 5 the
    // column is 2 and the row 1, which gives (118, 0). Cells of 108 at steps of 118 leave gaps of
    // 10 and span 344, so the 372 frame shows 14 on each side.
    Vec2 at{static_cast<float>(k % 3 - 1) * 118, static_cast<float>(1 - k / 3) * 118};
    bool given = kEmblemDigits[k] != 0;
    // Index 4 is the centre cell, the one drawn in the accent colour together with its digit.
    Node& cell = views::AddPanel(emblem, "Cell " + std::to_string(k), engine::shapes::kRounded, {108, 108},
                                 k == 4 ? style.accent.WithAlpha(0.35f) : style.surface, at, ViewBack + 2);
    if (given)
      views::AddLabel(cell, "Digit", std::to_string(kEmblemDigits[k]), 64, k == 4 ? style.accent : style.onSurface,
                      {0, -2}, ViewBack + 3);
  }
}

}  // namespace

// Builds three groups: the name and emblem tied to the top edge, the difficulty buttons in the
// middle, and the remaining buttons tied to the bottom edge. Each button's callback copies nav and
// keeps the context as a pointer, as it runs after this method has returned.
Node& BuildTitle(engine::Context& ctx, Node& parent, const views::Style& style, Navigation nav) {
  Node& view = parent.AddChild(kTitleView);
  engine::Context* context = &ctx;
  Node& top = view.AddChild("Top");
  top.AddBehaviour<views::EdgeAnchor>(ctx, views::EdgeAnchor::Edge::Top, 0);
  views::AddLabel(top, "Name", "SUDOKU", 150, style.onBackground, {0, 780}, ViewBack);
  views::AddLabel(top, "Product", "TANGLE SPAN", 36, style.accent, {0, 680}, ViewBack);
  // The emblem hangs under the top group rather than the view, so it keeps its distance from the
  // name when the anchor moves them.
  AddEmblem(top, style);

  Node& choices = view.AddChild("Choices");
  choices.position = {0, -120, 0};
  views::AddLabel(choices, "Caption", "NEW GAME", 34, style.muted, {0, 150}, ViewBack);
  // Matched by index to Sudoku::Game::difficults, so both lists must keep the same order and hold
  // four entries.
  const std::array<engine::Color, 4> tints{style.accentDark, style.accent, style.warm, style.error};
  for (int d = 0; d < 4; ++d) {
    // Fills a grid of two columns, using integer division for the row: d = 0 lands at (-220, 40),
    // d = 1 at (220, 40), d = 2 at (-220, -130) and d = 3 at (220, -130). Buttons of 400 x 140
    // then stand 40 apart sideways and 30 apart in height.
    Vec2 at{static_cast<float>(d % 2) * 440 - 220, static_cast<float>(-(d / 2)) * 170 + 40};
    // The index d is captured by value, so each button keeps its own difficulty after the loop has
    // moved on.
    Node& button = views::AddButton(choices, Sudoku::Game::difficults[d], engine::shapes::kRounded, {400, 140},
                                    style.surface, at, ViewBack, [context, nav, d](Node&) {
                                      views::PlayClick(*context);
                                      nav.play(d);
                                    });
    views::AddPanel(button, "Mark", engine::shapes::kDisc, {26, 26}, tints[d], {-140, 0}, ViewBack + 1);
    std::string name = Sudoku::Game::difficults[d];
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    views::AddLabel(button, "Label", name, 46, style.onSurface, {16, 0}, ViewBack + 1);
  }

  Node& bottom = view.AddChild("Bottom");
  bottom.AddBehaviour<views::EdgeAnchor>(ctx, views::EdgeAnchor::Edge::Bottom, 0);
  Node& resume = views::AddButton(bottom, "Continue", engine::shapes::kRounded, {840, 150}, style.accent, {0, -560},
                                  ViewBack, [context, nav](Node&) {
                                    views::PlayClick(*context);
                                    // -1 lies outside the indices 0 to 3 that the difficulty
                                    // buttons pass, so it cannot be mistaken for a new game.
                                    nav.play(-1);
                                  });
  views::AddLabel(resume, "Label", "CONTINUE", 54, style.background, {0, 0}, ViewBack + 1);
  resume.button->primary = true;  // Enter goes back to the puzzle under way
  views::AddIconButton(bottom, "Reports", views::Glyph::Trophy, 130, style.surface, style.warm, {-160, -770}, ViewBack,
                       [context, nav](Node&) {
                         views::PlayClick(*context);
                         nav.show(kReportView);
                       });
  // The caption shares its button's x and sits 92 below its centre, so moving a button means
  // moving its caption as well.
  views::AddLabel(bottom, "ReportsLabel", "STATISTICS", views::kCaptionText, style.muted, {-160, -862}, ViewBack);
  views::AddIconButton(bottom, "Tutorial", "\xEF\x81\x99", 130, style.surface, style.accent, {160, -770}, ViewBack,
                       [context, nav](Node&) {  // question-circle U+F059
                         views::PlayClick(*context);
                         nav.show(kTutorialView);
                       });
  views::AddLabel(bottom, "TutorialLabel", "HOW TO PLAY", views::kCaptionText, style.muted, {160, -862}, ViewBack);
  return view;
}

}  // namespace app::sudoku
