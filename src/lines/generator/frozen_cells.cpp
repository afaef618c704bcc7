// Freeing a few cells in Freeze mode by cutting the first cell off some long lines.
#include "engine/random.h"
#include "lines/generator/line_generator.h"

namespace Corvane::Pipeway {

void LineGenerator::MakeFreezePosition() {
  std::vector<int> keys = board_.GameLines.keys();
  engine::ShuffleByValue(keys, random_);
  const int target = random_.Range(1, board_.ROW);
  int frozen = 0;
  for (int key : keys) {
    auto& line = board_.GameLines.at(key);
    if (line.size() > 5) {
      GiveFree(line.front());
      line.erase(line.begin());
      ++frozen;
    }
    if (frozen >= target) break;
  }
}

}  // namespace Corvane::Pipeway
