// Level generation for the square board: given a size, a mode and a random source, it
// returns the level data. It needs no board, no scene and no store; the board shows and
// stores what comes back. Every random draw comes from the given source in a fixed
// order, so a seed reproduces a board exactly.
#pragma once

#include <optional>
#include <vector>

#include "state/board_types.h"
#include "state/line_table.h"
#include "lines/generator/generation_driver.h"
#include "state/game_mode.h"

namespace engine {
class Log;
class Random;
}  // namespace engine

namespace Corvane::Pipeway {

struct GeneratedBoard {
  bool ok = false;                   // an attempt passed the acceptance test (Test)
  // The lines as the board shows them: keys 0..n-1, empty working lines dropped and the
  // rest renumbered in table order. Empty when ok is false.
  LineTable lines;
  GridPos bridge = GridPos::Null();  // the bridge cell (Bridge mode), else the null position
  std::vector<GridPos> free;         // cells on no line (Freeze: the frozen cells), in the generator's order
  int totalTile = 0;                 // the sum of the line lengths, as Test counts it
  GeneratorStats stats;
};

// Runs attempts by the policy until one passes the acceptance test. The step log lines
// go to `log` as information.
GeneratedBoard CreateMap(int columns, int rows, GameMode mode, engine::Random& random, engine::Log& log,
                         const GenerationPolicy& policy = {});

// The plain board of straight lines (in Bridge mode with one crossing, in Freeze mode
// with the top left cell frozen) for when no attempt passes; nothing when the size is
// too small for it. Draws nothing; logs Test's line.
std::optional<GeneratedBoard> BuildPlainBoard(int columns, int rows, GameMode mode, engine::Log& log);

// The working lines as the board shows them: empty lines dropped, keys renumbered 0..n-1.
LineTable ShownLines(const LineTable& workingLines);

}  // namespace Corvane::Pipeway
