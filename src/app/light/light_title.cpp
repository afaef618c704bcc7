// The title of the rotate-to-light game, laid over the shared title view: its own name
// and tagline, the play button in the lamp colour, and a small solved board as the
// emblem, drawn with the game's own tile pictures.
#include <array>

#include "app/light/light_game.h"
#include "engine/behaviour.h"
#include "engine/context.h"
#include "light/tile_view.h"

namespace app::light {

namespace {

using engine::Node;

// Canvas units per cell. Tiles and joints are both placed and scaled by it, so the picture stays
// joined when it changes.
constexpr float kEmblemCell = 170.0f;
constexpr int kEmblemOrder = 10;

// A solved 3 x 3 board: power plant in the middle, five houses.
struct EmblemCell {
  // x counts columns from the left and y counts rows from the top, both 0 to 2.
  int x, y, type, direction;
};
// Nothing checks this table: BuildEmblem draws each tile as lit whatever its direction, so a
// changed type or direction has to be matched by hand in kJoints.
constexpr std::array<EmblemCell, 9> kEmblem{{{0, 0, 2, 1},
                                             {1, 0, 1, 1},
                                             {2, 0, 10, 3},
                                             {0, 1, 2, 0},
                                             {1, 1, 23, 2},
                                             {2, 1, 10, 3},
                                             {0, 2, 10, 1},
                                             {1, 2, 3, 0},
                                             {2, 2, 10, 3}}};
// The cable joints of that board, as cell pairs.
constexpr std::array<std::array<int, 4>, 8> kJoints{{{0, 0, 1, 0},
                                                     {1, 0, 2, 0},
                                                     {0, 0, 0, 1},
                                                     {0, 1, 1, 1},
                                                     {1, 1, 2, 1},
                                                     {1, 1, 1, 2},
                                                     {0, 2, 1, 2},
                                                     {1, 2, 2, 2}}};

// Holds the emblem's colours for its tile pictures.
class EmblemPalette : public engine::Behaviour {
 public:
  // The tile views keep a pointer to this, so it lives on their parent node and not on the stack
  // of BuildEmblem.
  Corvane::Gridlamp::TileColors colors;
};

// Centres the grid on the board node and flips y, since rows count downwards: cell (0, 0) lands at
// (-170, 170), cell (1, 1) at the origin.
engine::Vec3 CellAt(float x, float y) { return {(x - 1) * kEmblemCell, (1 - y) * kEmblemCell, 0}; }

void BuildEmblem(engine::Context& ctx, Node& emblem, const views::Style& style) {
  // The shared emblem's children are hidden before the new board is added; run later, this loop
  // would hide the new board too.
  for (const auto& child : emblem.Children()) child->SetActive(false);
  Node& board = emblem.AddChild("LightEmblem");
  board.position = {0, 20, 0};
  EmblemPalette& palette = board.AddBehaviour<EmblemPalette>();
  palette.colors.connected = style.accentDark;
  for (const EmblemCell& cell : kEmblem) {
    Corvane::Gridlamp::Tile tile;
    tile.SetParams(cell.direction, cell.direction, cell.type);
    tile.LightEffect(true, false);
    Node& node = board.AddChild(Corvane::Gridlamp::MakeTileNode(ctx, kEmblemOrder));
    node.collider.reset();  // a picture, not a board
    node.position = CellAt(static_cast<float>(cell.x), static_cast<float>(cell.y));
    node.scale = {kEmblemCell, kEmblemCell, 1};
    auto* view = node.GetBehaviour<Corvane::Gridlamp::TileView>();
    view->colors = &palette.colors;
    view->Draw(tile);
  }
  for (const auto& joint : kJoints) {
    Node& fx = board.AddChild(Corvane::Gridlamp::MakeConnectFxNode(ctx, style.accentDark, kEmblemOrder));
    const engine::Vec3 a = CellAt(static_cast<float>(joint[0]), static_cast<float>(joint[1]));
    const engine::Vec3 b = CellAt(static_cast<float>(joint[2]), static_cast<float>(joint[3]));
    // Halfway between the two cells: joint {0, 0, 1, 0} links (-170, 170) and (0, 170), so it sits
    // at (-85, 170).
    fx.position = {(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, 0};
    // Equal columns mean the cells lie one above the other, so the joint is turned upright: {0, 0,
    // 0, 1} gets 90 degrees, {0, 0, 1, 0} gets 0.
    fx.rotation = {0, 0, joint[0] == joint[2] ? 90.0f : 0.0f};
    fx.scale = {kEmblemCell, kEmblemCell, 1};
  }
}

// Keeps the sprite's own alpha, so soft parts such as the halo stay as faint as they were. A null
// node or one without a sprite is left alone, which lets callers pass a Find result straight in.
void Recolour(Node* node, engine::Color color) {
  if (node && node->sprite) node->sprite->tint = color.WithAlpha(node->sprite->tint.a);
}

}  // namespace

// Parts are looked up by name and skipped when the title has none, so renaming a node in the
// shared title leaves its old look without an error. A label that is found must carry a text.
void DressLightTitle(engine::Context& ctx, Node& title, const views::Style& style) {
  if (Node* name = title.FindPath("Title/Name"))
    name->text->text = "Grid<color=#FFC447>lamp</color>";
  if (Node* shadow = title.FindPath("Title/Shadow")) shadow->text->text = "Gridlamp";
  if (Node* tagline = title.Find("Tagline")) {
    tagline->text->text = "TURN  \xC2\xB7  CONNECT  \xC2\xB7  LIGHT UP";
    tagline->text->color = style.accentLight.WithAlpha(0.85f);
  }
  if (Node* emblem = title.Find("Emblem")) BuildEmblem(ctx, *emblem, style);
  Recolour(title.Find("LightEmblem"), style.accent);
  if (Node* play = title.Find("Play")) {
    Recolour(play->Find("Halo"), style.accent);
    Recolour(play->Find("Ripple"), style.accent);
    if (Node* button = play->Find("Button")) {
      Recolour(button, style.accent);
      if (button->button) {
        // The button holds its own colours per state, so these change along with the sprite's
        // tint.
        button->button->normal = style.accent;
        button->button->pressed = views::Shade(style.accent, 0.8f);
      }
      if (Node* glyph = button->Find("Glyph")) glyph->text->color = style.background;
    }
  }
  if (Node* hint = title.Find("PlayHint")) hint->text->color = style.muted;
}

}  // namespace app::light
