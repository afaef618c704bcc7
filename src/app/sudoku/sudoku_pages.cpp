// The report screen (boards played and the share won without aid, per difficulty)
// and the tutorial, a paged view whose later pages show a notice each.
#include <string>

#include "app/sudoku/sudoku_scene.h"
#include "state/format.h"
#include "engine/context.h"
#include "engine/shapes.h"
#include "shell/pagination.h"
#include "sudoku/game.h"
#include "sudoku/report_texts.h"
#include "sudoku/sudoku_reports.h"
#include "sudoku/tutorial.h"

namespace app::sudoku {

namespace {

using engine::Node;
using engine::Vec2;
// The sorting order that panels on both screens start from. Labels laid on a panel use one step
// more, and the tutorial's icon uses two, so each stays in front of what it sits on.
constexpr int kRows = views::Layer::ViewBack;

// Adds the heading both screens share, with a callback that plays the click and returns to the
// title. The callback copies nav because it runs long after the builder's own argument is gone.
// The context is kept as a pointer, so it must outlive the view.
views::Header Header(engine::Context& ctx, Node& view, const views::Style& style, const char* title,
                     const char* subtitle, Navigation nav) {
  engine::Context* context = &ctx;
  return views::AddHeader(ctx, view, style, title, subtitle, [context, nav](Node&) {
    views::PlayClick(*context);
    nav.back();
  });
}

}  // namespace

// Builds the screen with placeholder texts only ("0" and "--"); FillReportView writes the real
// values later. The two methods are tied together by node names: "Total/totalPlayed", "Rows/" plus
// the difficulty, and "played" and "badgeTime" within a row. Rename one here and the lookup there
// must change too.
Node& BuildReportView(engine::Context& ctx, Node& parent, const views::Style& style, Navigation nav) {
  Node& view = parent.AddChild(kReportView);
  Header(ctx, view, style, "STATISTICS", "SUDOKU", nav);
  Node& total = view.AddChild("Total");
  total.position = {0, 470, 0};
  views::AddPanel(total, "Glow", engine::shapes::kGlow, {700, 360}, style.accent.WithAlpha(0.14f), {0, 0}, kRows);
  views::AddLabel(total, "totalPlayed", "0", 150, style.onBackground, {0, 10}, kRows + 1);
  views::AddLabel(total, "Caption", "BOARDS SOLVED", 32, style.muted, {0, -90}, kRows + 1);

  Node& rows = view.AddChild("Rows");
  rows.position = {0, -80, 0};
  // The captions use x 120 and 360, the same as the value labels inside each row. Rows are centred
  // on x 0, so the columns line up as long as both places keep the same numbers.
  views::AddLabel(rows, "PlayedCaption", "SOLVED", views::kCaptionText, style.muted, {120, 250}, kRows);
  views::AddLabel(rows, "BadgeCaption", "NO AID", views::kCaptionText, style.muted, {360, 250}, kRows);
  for (int d = 0; d < 4; ++d) {
    // Rows are placed downwards from y 140 in steps of 175: 140, -35, -210 and -385. With a height
    // of 150 this leaves a gap of 25 between them. The node takes the difficulty's unaltered name,
    // since FillReportView searches for exactly that.
    Node& row = views::AddPanel(rows, Sudoku::Game::difficults[d], engine::shapes::kRounded, {960, 150}, style.surface,
                                {0, 140 - static_cast<float>(d) * 175}, kRows);
    std::string name = Sudoku::Game::difficults[d];
    // Only the visible label is put in capitals. The cast to unsigned char is needed because
    // std::toupper is undefined for negative values other than EOF, which a plain char may hold.
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    views::AddLabel(row, "Name", name, 46, style.onSurface, {-420, 0}, kRows + 1, true, engine::TextAlign::Left);
    views::AddLabel(row, "played", "0", 52, style.onSurface, {120, 0}, kRows + 1);
    views::AddLabel(row, "badgeTime", "--", 52, style.warm, {360, 0}, kRows + 1);
  }
  return view;
}

// Copies the current reports into the texts of a view made by BuildReportView, and adds up the
// grand total on the way. Calling it again simply overwrites the texts, as the total starts from
// zero each time.
void FillReportView(engine::Context& ctx, Node& view) {
  Sudoku::SudokuReports& reports = ctx.Get<Sudoku::SudokuReports>();
  long long total = 0;
  for (int d = 0; d < 4; ++d) {
    Node* row = view.FindPath(std::string("Rows/") + Sudoku::Game::difficults[d]);
    // A difficulty without a row is skipped before its report is read, so its count is missing
    // from the total as well.
    if (!row) continue;
    Corvane::iReport report = reports.Report(d);
    total += report.p;
    // Both labels are used without a null check, so a row that exists must also hold "played" and
    // "badgeTime". BuildReportView creates the three together.
    row->Find("played")->text->text = Corvane::GroupedNumber(report.p);
    row->Find("badgeTime")->text->text = Sudoku::BadgeTimeText(report);
  }
  if (Node* text = view.FindPath("Total/totalPlayed")) text->text->text = Corvane::GroupedNumber(total);
}

namespace {

// One tutorial page: an icon, a heading and three lines of text. The builder reads all three
// lines, so an entry with fewer would hand a null pointer to AddLabel.
struct Page {
  const char* glyph;
  const char* title;
  const char* lines[3];
};
// The order here is the order in which the pages are added. The number of dots is taken from the
// size of this table, so a new entry brings its own page and dot.
constexpr Page kPages[] = {
    {"\xEF\x80\x8A", "FILL THE BOARD", {"Every row, column and 3 x 3 box", "holds each digit from 1 to 9", "exactly once."}},
    {"\xEF\x89\x9A", "SELECT AND WRITE", {"Touch a cell, then a number", "button. A digit its row, column", "or box already has is refused."}},
    {"\xEF\x81\x80", "NOTES", {"Switch notes on to jot", "candidates into a cell;", "touch a number again to clear it."}},
    {"\xEF\x83\x90", "AUTO CANDIDATES", {"The wand fills every empty cell", "with the digits still possible", "and keeps them up to date."}},
    {"\xEF\x83\xAB", "HINTS AND FLAGS", {"A hint writes one right digit.", "Flags mark cells to come back to.", "Undo takes back your moves."}},
};
constexpr const char* kNotices[] = {
    "TIP  \xC2\xB7  Notes never count as moves",
    "TIP  \xC2\xB7  Using it after 6 moves counts as an aid",
    "TIP  \xC2\xB7  Boards solved without aid earn the badge",
};

}  // namespace

// Builds the pager, its dots and the notices, then links them. The scroll area and the pagination
// sit on the same node, the pagination holds the indicator, and its page change callback informs
// the Tutorial behaviour that holds the notice boxes.
Node& BuildTutorialView(engine::Context& ctx, Node& parent, const views::Style& style, Navigation nav) {
  Node& view = parent.AddChild(kTutorialView);
  Header(ctx, view, style, "HOW TO PLAY", "SWIPE FOR MORE", nav);
  // A page is never narrower than the reference width, and on a wider canvas it takes the full
  // extent, so a neighbouring page does not show beside it at rest. The width is read once, while
  // building.
  const float pageWidth = std::max(engine::CanvasSpace::kReferenceWidth, ctx.canvas.Extent(ctx.screen).x);
  constexpr float kPageHeight = 900;
  Node& pager = view.AddChild("Pages");
  pager.position = {0, 80, 0};
  Corvane::SetRectSize(pager, {pageWidth, kPageHeight});
  // The collider spans the whole page area, including the margins around the 880 x 820 card, so a
  // swipe may start beside the card too.
  pager.collider = engine::Collider{{pageWidth, kPageHeight}, {}};
  Corvane::ScrollRect& scroll = pager.AddBehaviour<Corvane::ScrollRect>(ctx);
  scroll.vertical = false;
  scroll.inertia = false;
  Node& content = pager.AddChild("Content");
  scroll.content = &content;
  int p = 0;
  for (const Page& info : kPages) {
    Node& page = content.AddChild("Page " + std::to_string(++p));
    Corvane::SetRectSize(page, {pageWidth, kPageHeight});
    views::AddPanel(page, "Card", engine::shapes::kRounded, {880, 820}, style.surface, {0, 0}, kRows);
    views::AddPanel(page, "Disc", engine::shapes::kDisc, {260, 260}, style.accentDark, {0, 200}, kRows + 1);
    views::AddIcon(page, "Glyph", info.glyph, 120, style.onBackground, {0, 200}, kRows + 2);
    views::AddLabel(page, "Title", info.title, 56, style.onSurface, {0, -20}, kRows + 1);
    for (int line = 0; line < 3; ++line)
      views::AddLabel(page, "Line " + std::to_string(line), info.lines[line], 36, style.muted,
                      {0, -120 - static_cast<float>(line) * 56}, kRows + 1, false);
  }

  Node& dots = view.AddChild("Dots");
  // Works out at 80 - 450 - 50 = -420, which is 50 below the pager's lower edge. The 80 repeats
  // the pager's y position, so the two must be changed together.
  dots.position = {0, 80 - kPageHeight / 2 - 50, 0};
  Corvane::SetRectSize(dots, {600, 40});
  Corvane::iPageIndicator& indicator = dots.AddBehaviour<Corvane::iPageIndicator>(ctx);
  indicator.numberPage = static_cast<int>(std::size(kPages));
  indicator.cellSize = {26, 26};
  indicator.spacing = 34;
  indicator.activeColor = style.accent;
  indicator.unactiveColor = style.muted.WithAlpha(0.45f);
  // The count, size, spacing and colours are set before this call so that it can use them. The
  // sorting order comes after it, because the loop below goes over the dots that are children by
  // then.
  indicator.UpdateContentProperties();
  for (const auto& dot : dots.Children()) dot->sprite->sortingOrder = kRows;

  Corvane::iPagination& pagination = pager.AddBehaviour<Corvane::iPagination>(ctx);
  pagination.indicator = &indicator;

  Node& notices = view.AddChild("Notices");
  notices.position = {0, -560, 0};
  Sudoku::Tutorial& tutorial = notices.AddBehaviour<Sudoku::Tutorial>();
  for (size_t k = 0; k < std::size(kNotices); ++k) {
    // All the boxes share one position and would cover each other if shown together. The tutorial
    // receives them in the order of kNotices, so reordering that table changes which box stands at
    // which index.
    Node& notice = views::AddPanel(notices, "Notice " + std::to_string(k), engine::shapes::kRounded, {900, 110},
                                   style.warm.WithAlpha(0.18f), {0, 0}, kRows);
    views::AddLabel(notice, "Text", kNotices[k], 32, style.warm, {0, 0}, kRows + 1);
    tutorial.noticeBoxes.push_back(&notice);
  }
  Sudoku::Tutorial* tut = &tutorial;
  Corvane::iPagination* pages = &pagination;
  // The callback takes no arguments, so it carries pointers to both behaviours. Both belong to
  // nodes of this same view.
  pagination.PageChanged.push_back([tut, pages] { tut->TutorialPageChanged(*pages); });
  return view;
}

}  // namespace app::sudoku
