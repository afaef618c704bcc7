// The daily calendar: a month of days, the solved ones filled and ticked, today ringed,
// the last 30 days (today among them) playable and every other day greyed; the current
// and best streak below. It is drawn anew each time it is shown and when the month
// changes.
#include <array>
#include <string>

#include "app/views/daily_calendar_view.h"
#include "app/views/menus.h"
#include "app/views/puzzle_boards.h"
#include "app/views/view_parts.h"
#include "engine/context.h"
#include "engine/navigator.h"
#include "engine/shapes.h"
#include "state/play_state.h"

namespace app::views {

namespace {

using Corvane::Daily::Date;
using engine::Node;

constexpr float kCell = 132;     // a day's square
// Leaves a gap of 10 between squares; the seven columns are centred at x from -426 to 426.
constexpr float kCellStep = 142;
// Rows go down from here by kCellStep, so a month spread over six weeks has its last row at 390 -
// 5 * 142 = -320, clear of the streak label at -520.
constexpr float kGridTop = 390;  // the first week's row, in the list's space
constexpr int kOrder = Layer::ViewBack;
constexpr std::array<const char*, 12> kMonths = {"JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
                                                 "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
// Monday comes first because Refresh uses Daily::Weekday, which counts from Monday, as the column;
// the two orders must agree.
constexpr std::array<const char*, 7> kWeekdayLetters = {"M", "T", "W", "T", "F", "S", "S"};

Date FirstOfMonth(int year, int month) { return Date{year, month, 1}; }

// The month shown, moved by the arrows; the calendar fills its grid from it.
class DailyCalendar : public engine::Behaviour {
 public:
  DailyCalendar(engine::Context& ctx, const Style& style, Node& days, Node& month, Node& streak)
      : ctx_(ctx), style_(style), days_(days), month_(month), streak_(streak) {}

  // Drops whatever month the arrows had reached, and sets both month fields before Refresh reads
  // them.
  void ShowToday() {
    const Date today = ctx_.Get<DailyToday>().Today();
    year_ = today.year;
    monthNumber_ = today.month;
    Refresh();
  }

  // Works on local copies, so a refused move leaves the shown month as it was. The wrap handles
  // one year's edge, which suits the arrows' steps of -1 and 1: January 2027 back by one gives
  // month 0, then December 2026.
  void MoveMonth(int by) {
    const Date today = ctx_.Get<DailyToday>().Today();
    int month = monthNumber_ + by, year = year_;
    if (month < 1) month = 12, --year;
    if (month > 12) month = 1, ++year;
    // From a year back to the month of today: no board ahead of today is ever shown.
    const int index = year * 12 + month, todayIndex = today.year * 12 + today.month;
    if (index > todayIndex || index < todayIndex - 12 || year < 2000) return;
    year_ = year;
    monthNumber_ = month;
    Refresh();
  }

  // Rebuilds the title, streak line and day cells from the stored results of the mode in play, so
  // it must run after any change of month. The streaks are taken over all those results, not just
  // the month shown.
  void Refresh() {
    const Date today = ctx_.Get<DailyToday>().Today();
    const int mode = ctx_.Get<Corvane::PlayState>().GAME_MODE;
    const Corvane::Daily::DailyResults results = StoredDailyResults(ctx_, mode);
    month_.text->text = std::string(kMonths[static_cast<std::size_t>(monthNumber_ - 1)]) + " " + std::to_string(year_);
    const int current = Corvane::Daily::CurrentStreak(results, today), best = Corvane::Daily::BestStreak(results);
    streak_.text->text = "STREAK " + std::to_string(current) + "  \xC2\xB7  BEST " + std::to_string(best);
    ctx_.log.Info("Daily calendar " + month_.text->text + ": streak " + std::to_string(current) + ", best " +
                  std::to_string(best) + ", " + std::to_string(results.size()) + " days solved");
    // Cells of the month drawn before have to be hidden first, or they would show among the new
    // ones. They stay as children until AddDay meets the same date again.
    for (const auto& child : days_.Children()) child->SetActive(false);
    // The column of the 1st shifts the whole month. 1 January 2027 is a Friday, column 4, so day 1
    // gets slot 4 at x 142, y 390, and day 4 gets slot 7, which starts the second row at x -426, y
    // 248.
    const int firstColumn = Corvane::Daily::Weekday(FirstOfMonth(year_, monthNumber_));
    const long long todayNumber = Corvane::Daily::DayNumber(today);
    for (int day = 1; day <= Corvane::Daily::DaysInMonth(year_, monthNumber_); ++day) {
      const Date date{year_, monthNumber_, day};
      const int slot = firstColumn + day - 1;
      const float x = (static_cast<float>(slot % 7) - 3) * kCellStep;
      const float y = kGridTop - static_cast<float>(slot / 7) * kCellStep;
      // Age in days: 0 is today, 29 the oldest playable day, negative a day still to come. Day
      // numbers let the window cross months: on 10 March 2027 it reaches back to 9 February.
      const long long age = todayNumber - Corvane::Daily::DayNumber(date);
      const bool playable = age >= 0 && age < 30;
      const bool solved = results.count(Corvane::Daily::DateText(date)) > 0;
      AddDay(date, {x, y}, playable, solved, age == 0, mode);
    }
  }

  int Year() const { return year_; }
  int Month() const { return monthNumber_; }

 private:
  // The date's text serves as the cell's node name as well as the key of the results, which is how
  // a cell from an earlier drawing is found and replaced.
  void AddDay(const Date& date, engine::Vec2 at, bool playable, bool solved, bool today, int mode) {
    const std::string name = Corvane::Daily::DateText(date);
    if (Node* old = days_.Find(name)) old->Destroy();
    engine::Context* context = &ctx_;
    const engine::Color fill = solved ? style_.accentDark : style_.surface;
    // The handler keeps its own copies of date and mode, since it runs long after this call; a
    // press opens the board of the mode the grid was drawn for.
    Node& cell = AddButton(days_, name, engine::shapes::kRounded, {kCell, kCell}, fill, at, kOrder,
                           [context, date, mode, playable](Node&) {
                             if (!playable) return;
                             PlayClick(*context);
                             context->Get<PuzzleBoards>().OpenDaily(date, mode);
                           });
    cell.button->interactable = playable;
    AddLabel(cell, "Day", std::to_string(date.day), 44, solved ? style_.onBackground : style_.onSurface, {0, 8},
             kOrder + 2);
    if (solved) AddIcon(cell, "Solved", Glyph::Check, 26, style_.warm, {0, -36}, kOrder + 2);
    // The ring reaches 73 from the cell's centre and the next square begins at 76, so it stays
    // clear of its neighbours.
    if (today) AddPanel(cell, "Today", engine::shapes::kRing, {kCell + 14, kCell + 14}, style_.warm, {0, 0}, kOrder + 1);
    if (!playable) {
      cell.canvasGroup.emplace();
      cell.canvasGroup->alpha = 0.35f;
    }
  }

  engine::Context& ctx_;
  Style style_;
  Node& days_;
  Node& month_;
  Node& streak_;
  // Start values only, replaced by ShowToday. The month must stay within 1 to 12, as Refresh
  // indexes kMonths with it less one.
  int year_ = 2027;
  int monthNumber_ = 1;
};

}  // namespace

// Builds the fixed parts once and leaves the grid, month title and streak empty until the
// navigator sends kDailyEvent. An empty onBack is allowed: the back button then only clicks.
Node& BuildDailyCalendar(engine::Context& ctx, Node& parent, const Style& style, std::function<void()> onBack) {
  Node& view = parent.AddChild(kDailyViewName);
  engine::Context* context = &ctx;
  AddHeader(ctx, view, style, "DAILY", "ONE BOARD A DAY", [context, onBack](Node&) {
    PlayClick(*context);
    if (onBack) onBack();
  });
  Node& body = view.AddChild("Body");
  Node& month = AddLabel(body, "Month", "", 54, style.onBackground, {0, 600}, kOrder);
  for (std::size_t i = 0; i < kWeekdayLetters.size(); ++i)
    AddLabel(body, std::string("Weekday") + std::to_string(i), kWeekdayLetters[i], kCaptionText, style.muted,
             {(static_cast<float>(i) - 3) * kCellStep, kGridTop + 110}, kOrder);
  Node& days = body.AddChild("Days");
  Node& streak = AddLabel(body, "Streak", "", 48, style.warm, {0, -520}, kOrder);
  DailyCalendar& calendar = view.AddBehaviour<DailyCalendar>(ctx, style, days, month, streak);
  // The arrows and the navigator's listener hold this bare pointer, so the calendar has to outlive
  // them.
  DailyCalendar* shown = &calendar;
  AddIconButton(body, "Earlier", Glyph::Back, 100, style.surface, style.onSurface, {-400, 600}, kOrder,
                [context, shown](Node&) {
                  PlayClick(*context);
                  shown->MoveMonth(-1);
                });
  AddIconButton(body, "Later", Glyph::Forward, 100, style.surface, style.onSurface, {400, 600}, kOrder,
                [context, shown](Node&) {
                  PlayClick(*context);
                  shown->MoveMonth(1);
                });
  // Date and mode are looked up at the press, so this button opens today's board whichever month
  // is on show.
  Node& play = AddButton(body, "PlayToday", engine::shapes::kRounded, {560, 130}, style.accent, {0, -700}, kOrder,
                         [context](Node&) {
                           PlayClick(*context);
                           context->Get<PuzzleBoards>().OpenDaily(context->Get<DailyToday>().Today(),
                                                                  context->Get<Corvane::PlayState>().GAME_MODE);
                         });
  AddLabel(play, "Caption", "PLAY TODAY", 44, style.background, {0, 0}, kOrder + 1);
  ctx.Get<engine::Navigator>().AddListener([shown](const std::string& event) {
    if (event == kDailyEvent) shown->ShowToday();
  });
  return view;
}

}  // namespace app::views
