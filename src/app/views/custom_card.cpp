// The CUSTOM card at the end of the pack list: a board of any size that fits a phone
// (columns and rows from 5 up, in the shell's radio boxes) for the mode in play, made
// unique from a fresh seed of the game's random source, with a code to share.
#include <algorithm>
#include <memory>
#include <string>

#include "app/views/puzzle_boards.h"
#include "app/views/view_parts.h"
#include "engine/context.h"
#include "engine/shapes.h"
#include "shell/pagination.h"
#include "shell/radio_box.h"
#include "state/play_state.h"

namespace app::views {

namespace {

using engine::Node;
using engine::Vec2;

constexpr Vec2 kCustomCard{960, 480};
constexpr float kOption = 84;
constexpr float kOptionStep = 100;
constexpr int kOrder = Layer::ViewBack;

struct Choice {
  int columns = 7;
  int rows = 9;
};

// One row of numbered options in a radio box; the first number is marked at start
// unless `marked` is one of them.
Corvane::RadioBox& AddSizeRow(engine::Context& ctx, Node& card, const Style& style, const std::string& name,
                              const std::vector<int>& numbers, float y, int marked) {
  Node& group = card.AddChild(name);
  group.position = {0, y, 0};
  Corvane::RadioBox& box = group.AddBehaviour<Corvane::RadioBox>(ctx);
  Node& radios = group.AddChild("radios");
  Corvane::RadioBox* kept = &box;
  engine::Context* context = &ctx;
  const float left = -kCustomCard.x / 2 + 70;
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    Node& option = AddButton(radios, std::to_string(numbers[i]), engine::shapes::kDisc, {kOption, kOption},
                             Shade(style.surface, 1.5f), {left + static_cast<float>(i) * kOptionStep, 0}, kOrder + 1,
                             [kept, context](Node& pressed) {
                               PlayClick(*context);
                               kept->ChangeHLColor(pressed);
                             });
    AddPanel(option, "selected", engine::shapes::kRing, {kOption + 12, kOption + 12}, style.accent, {0, 0}, kOrder + 2)
        .SetActive(false);
    AddLabel(option, "Number", std::to_string(numbers[i]), 36, style.onSurface, {0, 0}, kOrder + 3);
  }
  if (!box.Select(marked)) box.Select(numbers.front());
  return box;
}

}  // namespace

Node& AddCustomCard(engine::Context& ctx, Node& list, const Style& style) {
  const int modeNumber = ctx.Get<Corvane::PlayState>().GAME_MODE;
  const Corvane::GameMode mode = Corvane::GameModeFromNumber(modeNumber).value_or(Corvane::GameMode::Bridge);
  const Corvane::BoardSize low = Corvane::Daily::SmallestSize(mode), high = Corvane::Daily::LargestSize(mode);
  const bool hex = Corvane::RulesOf(mode).hexBoard;
  std::vector<int> columns, rows;
  for (int c = low.columns; c <= high.columns; ++c) columns.push_back(c);
  // A hexagon takes an odd number of rows.
  for (int r = low.rows; r <= high.rows; ++r)
    if (!hex || r % 2 == 1) rows.push_back(r);

  auto choice = std::make_shared<Choice>();
  engine::Context* context = &ctx;
  Node& card = AddPanel(list, "Custom", engine::shapes::kRounded, kCustomCard, style.surface, {0, 0}, kOrder);
  Corvane::SetRectSize(card, kCustomCard);
  const float left = -kCustomCard.x / 2 + 40;
  AddLabel(card, "Name", "CUSTOM", 50, style.onSurface, {left, 190}, kOrder + 2, true, engine::TextAlign::Left);
  AddLabel(card, "About", "ONE SOLUTION \xC2\xB7 A CODE TO SHARE", kCaptionText, style.muted,
           {left, 140}, kOrder + 2, true, engine::TextAlign::Left);
  AddLabel(card, "ColumnsCaption", "COLUMNS", kCaptionText, style.muted, {left, 66}, kOrder + 2, true,
           engine::TextAlign::Left);
  Corvane::RadioBox& columnBox = AddSizeRow(ctx, card, style, "Columns", columns, 4, choice->columns);
  AddLabel(card, "RowsCaption", "ROWS", kCaptionText, style.muted, {left, -74}, kOrder + 2, true,
           engine::TextAlign::Left);
  Corvane::RadioBox& rowBox = AddSizeRow(ctx, card, style, "Rows", rows, -146, choice->rows);
  if (std::find(columns.begin(), columns.end(), choice->columns) == columns.end()) choice->columns = columns.front();
  if (std::find(rows.begin(), rows.end(), choice->rows) == rows.end()) choice->rows = rows.front();
  columnBox.onChanged = [choice](int number) { choice->columns = number; };
  rowBox.onChanged = [choice](int number) { choice->rows = number; };

  Node& make = AddButton(card, "Make", engine::shapes::kRounded, {230, 96}, style.accent, {330, 175}, kOrder + 1,
                         [context, choice, mode](Node&) {
                           PlayClick(*context);
                           Corvane::Daily::PuzzleCode code;
                           code.mode = mode;
                           code.size = {choice->columns, choice->rows};
                           // A hexagon needs at least as many columns as rows.
                           if (Corvane::RulesOf(mode).hexBoard) code.size.columns = std::max(code.size.columns, code.size.rows);
                           code.seed = static_cast<uint32_t>(
                               context->random.Range(0, static_cast<int>(Corvane::Daily::kSeedCount)));
                           context->Get<PuzzleBoards>().Open(code);
                         });
  AddLabel(make, "Caption", "MAKE", 40, style.background, {0, 0}, kOrder + 2);
  return card;
}

}  // namespace app::views
