// Level generation entry point: attempts until a board passes the acceptance test, then
// hands back its lines as the board shows them. A board that failed the test is never
// handed back: the caller falls back to a shipped level or a plain board.
#include "lines/generator/create_map.h"

#include "lines/generator/line_generator.h"

namespace Corvane::Pipeway {

LineTable ShownLines(const LineTable& workingLines) {
  LineTable shown;
  for (const auto& [key, cells] : workingLines) {
    if (cells.empty()) continue;
    shown[static_cast<int>(shown.size())] = cells;
  }
  return shown;
}

GeneratedBoard CreateMap(int columns, int rows, GameMode mode, engine::Random& random, engine::Log& log,
                         const GenerationPolicy& policy) {
  GeneratorBoard board(columns, rows, mode);
  LineGenerator generator(board, random, log);
  GeneratedBoard result;
  result.ok = RunAttempts([&generator] { return generator.RunAttempt(); }, policy, result.stats);
  if (!result.ok) return result;
  result.lines = ShownLines(board.GameLines);
  result.bridge = board.bridgePosition;
  result.free = board.ListPositions;
  result.totalTile = board.totalTile;
  return result;
}

}  // namespace Corvane::Pipeway
