/*
 * Defines the product's fixed texts and turns pack and mode numbers into display names and
 * preference keys. The texts are built during static initialisation, so static initialisers in
 * other source files must not rely on them.
 */
#include "state/constant.h"

#include "state/build_settings.h"
#include "state/format.h"

namespace Corvane {

const std::string Constant::GAME_NAME = "Tangle Span";
const std::string Constant::GAME_HASH_ID = BuildSettings::GAME_HASH_ID;
const std::string Constant::PRIVACY_POLICY_URL = BuildSettings::PRIVACY_POLICY_URL;
const std::string Constant::API_FIRST_LOADING = BuildSettings::API_FIRST_LOADING;
const std::string Constant::FEEDBACK_EMAIL = BuildSettings::FEEDBACK_EMAIL;
const std::string Constant::APP_STORE_URL = BuildSettings::APP_STORE_URL;
const std::string Constant::MORE_APP_URL = BuildSettings::MORE_APP_URL;

const std::array<std::string, 15> Constant::pack2String = {
    "VERY EASY",   "EASY I",       "EASY II",     "MEDIUM I", "MEDIUM II",
    "MEDIUM III",  "ADVANCED I",   "ADVANCED II", "ADVANCED III", "ADVANCED IV",
    "EXPERT I",    "EXPERT II",    "EXPERT III",  "EXPERT IV", "EXPERT V",
};

const std::map<int, std::string> Constant::mode2String = {
    {0, "CLASSIC"}, {1, "BRIDGE"}, {2, "FREEZE"}, {10, "HEXAGON"}, {11, "HEXA FREEZE"},
    {20, "LIGHT"},  // the rotate-to-light game
};

// Changing this pattern would leave boards stored under the earlier keys unfound.
const std::string Constant::MAP_CURRENT_DATA = "MAP_{0}_{1}_DATA";

std::string Constant::StoredBoardKey(int mode, int pack) { return Format(MAP_CURRENT_DATA, mode, pack); }

std::string Constant::PackName(int pack) {
  // The test must precede the subtraction: pack 0 would otherwise become a huge unsigned index.
  if (pack < 1 || pack > static_cast<int>(pack2String.size())) return "";
  return pack2String[static_cast<std::size_t>(pack - 1)];
}

std::string Constant::ModeName(int mode) {
  // Mode numbers have gaps, such as 3 to 9, so a missing entry is an ordinary result here.
  auto it = mode2String.find(mode);
  return it == mode2String.end() ? std::string() : it->second;
}

}  // namespace Corvane
