// The play state of the running game (mode, pack, level, endless or not) and the
// product constants the shell needs. Static fields only: set at program start, then
// read and written by the menus, the boards and the settings store.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>

namespace Corvane {

class Constant {
 public:
  Constant() = delete;

  static const std::string GAME_NAME;
  static const std::string GAME_HASH_ID;
  static const std::string PRIVACY_POLICY_URL;
  static const std::string API_FIRST_LOADING;
  static const std::string FEEDBACK_EMAIL;
  static const std::string APP_STORE_URL;
  static const std::string MORE_APP_URL;
  // Display name of each pack: pack n shows element n - 1.
  static const std::array<std::string, 15> pack2String;
  // Display name of each game mode, keyed by GAME_MODE.
  static const std::map<int, std::string> mode2String;

  // Endless mode: boards are generated instead of read from a level file.
  static inline bool IS_INFINITE = false;
  // Below 10 the square board plays, above 9 the hex board. This product plays
  // Bridge (1) only.
  static inline int32_t GAME_MODE = 1;
  // Current pack, 1 to 15.
  static inline int32_t PACK = 1;
  // Current level: 1 to 160 in a pack (161 right after the last one is solved); in
  // endless mode the running number of the next generated board.
  static inline int32_t LEVEL = 1;
  // Preference key of the stored endless board: {0} = GAME_MODE, {1} = PACK.
  static const std::string MAP_CURRENT_DATA;

  // Pack name for a pack number, "" outside 1 to 15.
  static std::string PackName(int pack);
  // Mode name for a mode value, "" for a mode that has none.
  static std::string ModeName(int mode);
  // True when the mode plays on the hex board.
  static bool IsHexMode(int mode) { return mode > 9; }

  // Puts the play state back to its start values (tests, a fresh start).
  static void ResetToDefaults();
};

}  // namespace Corvane
