/*
 * Builds level file paths: mode 1, pack 3, level 20 gives "Data/1/3/lv_20".
 */
#include "state/play_state.h"

namespace Corvane {

std::string LevelFilePath(int mode, int pack, int level) {
  return "Data/" + std::to_string(mode) + "/" + std::to_string(pack) + "/lv_" + std::to_string(level);
}

}  // namespace Corvane
