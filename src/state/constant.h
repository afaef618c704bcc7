// The product constants: names, addresses, the pack and mode names, and the key of the
// stored endless board. All of them are fixed; what is being played is a PlayState.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>

namespace Corvane {

// The continuation after a solved board, in the line and light games: the result shows
// this long after the solve, and the next level this long after the result.
inline constexpr double kResultDelay = 0.2;
inline constexpr double kNextLevelDelay = 2.3;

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

  // Preference key of the stored endless board: {0} = GAME_MODE, {1} = PACK.
  static const std::string MAP_CURRENT_DATA;
  // The key of the endless board stored for a mode and pack ("MAP_1_3_DATA").
  static std::string StoredBoardKey(int mode, int pack);

  // Pack name for a pack number, "" outside 1 to 15.
  static std::string PackName(int pack);
  // Mode name for a mode value, "" for a mode that has none.
  static std::string ModeName(int mode);
};

}  // namespace Corvane
