/*
 * Pins down the fixed tables and start values that the rest of the game builds on: pack and mode
 * names, the rules of each mode, level paths, the endless board key and the build's addresses. The
 * tests call the lookups directly and need no set-up; one creates a context to see that its play
 * state begins at the defaults. Numbers outside the known packs and modes are covered too, and
 * must give an empty name or plain square rules.
 */
#include "state/constant.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "engine/context.h"
#include "state/format.h"
#include "state/play_state.h"

namespace Corvane {
namespace {

// Pack numbers start at 1 and the table at 0, so pack 8 is entry 7.
TEST(ConstantTest, PackNamesByPackNumber) {
  const char* expected[] = {"VERY EASY",    "EASY I",      "EASY II",  "MEDIUM I",   "MEDIUM II",
                            "MEDIUM III",   "ADVANCED I",  "ADVANCED II", "ADVANCED III", "ADVANCED IV",
                            "EXPERT I",     "EXPERT II",   "EXPERT III", "EXPERT IV", "EXPERT V"};
  for (int pack = 1; pack <= 15; ++pack) EXPECT_EQ(Constant::PackName(pack), expected[pack - 1]) << pack;
  EXPECT_EQ(Constant::PackName(8), "ADVANCED II");
  EXPECT_EQ(Constant::PackName(9), "ADVANCED III");
  EXPECT_EQ(Constant::pack2String[8 - 1], "ADVANCED II");
}

TEST(ConstantTest, PackNameOutsideThePacksIsEmpty) {
  for (int pack : {0, -1, 16, 1000}) EXPECT_EQ(Constant::PackName(pack), "") << pack;
}

TEST(ConstantTest, ModeNamesAndBoards) {
  struct Case {
    int mode;
    const char* name;
    bool hex;
  };
  // Mode 9 stands for a number without a mode: its name is empty and its board is square.
  const Case cases[] = {{0, "CLASSIC", false}, {1, "BRIDGE", false},      {2, "FREEZE", false},
                        {9, "", false},        {10, "HEXAGON", true},     {11, "HEXA FREEZE", true}};
  for (const Case& c : cases) {
    EXPECT_EQ(Constant::ModeName(c.mode), c.name) << c.mode;
    EXPECT_EQ(RulesOf(c.mode).hexBoard, c.hex) << c.mode;
  }
}

TEST(PlayStateTest, ANewPlayStateHoldsTheStartValues) {
  // None of these values equals a start value of 1 or false, so the comparison fails to tell them
  // apart only if it ignores the fields.
  PlayState changed{10, 7, 161, true};
  EXPECT_NE(changed, PlayState{});
  PlayState fresh;
  EXPECT_FALSE(fresh.IS_INFINITE);
  EXPECT_EQ(fresh.GAME_MODE, 1);
  EXPECT_EQ(fresh.PACK, 1);
  EXPECT_EQ(fresh.LEVEL, 1);
  // Each context owns one, at the start values.
  engine::Context ctx;
  EXPECT_EQ(ctx.Get<PlayState>(), PlayState{});
}

TEST(PlayStateTest, ModeRulesAndLevelPaths) {
  struct Case {
    int mode;
    bool bridge;
    bool frozen;
    bool hex;
  };
  // Mode 7 has no rules of its own and gets none of the three flags; mode 11 shows that two flags
  // can be set together.
  const Case cases[] = {{0, false, false, false}, {1, true, false, false}, {2, false, true, false},
                        {10, false, false, true}, {11, false, true, true},  {7, false, false, false}};
  for (const Case& c : cases) {
    GameRules rules = RulesOf(c.mode);
    EXPECT_EQ(rules.bridge, c.bridge) << c.mode;
    EXPECT_EQ(rules.frozenCells, c.frozen) << c.mode;
    EXPECT_EQ(rules.hexBoard, c.hex) << c.mode;
  }
  // The arguments are mode, pack and level, in the order of the path.
  EXPECT_EQ(LevelFilePath(1, 12, 160), "Data/1/12/lv_160");
}

TEST(ConstantTest, EndlessBoardKeyCarriesModeAndPack) {
  EXPECT_EQ(Format(Constant::MAP_CURRENT_DATA, 1, 12), "MAP_1_12_DATA");
}

// The build's addresses: secure, on the reserved example domain, with the parts the
// sync service and the store need.
TEST(BuildSettingsTest, AddressesHaveTheRequiredShape) {
  EXPECT_EQ(Constant::GAME_NAME, "Tangle Span");
  ASSERT_EQ(Constant::GAME_HASH_ID.size(), 10u);
  // The cast matters because isupper and isdigit are undefined for negative values, which a plain
  // char can hold.
  for (char c : Constant::GAME_HASH_ID) EXPECT_TRUE(std::isupper(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c))) << c;

  const std::string host = "corvane-games.example";
  for (const std::string* url : {&Constant::PRIVACY_POLICY_URL, &Constant::API_FIRST_LOADING, &Constant::APP_STORE_URL,
                                 &Constant::MORE_APP_URL}) {
    EXPECT_EQ(url->rfind("https://", 0), 0u) << *url;
    std::string authority = url->substr(8, url->find('/', 8) - 8);
    // Compares the end of the host name, so subdomains pass as well. The size test comes first
    // because the subtraction would wrap around for a shorter name.
    EXPECT_TRUE(authority.size() >= host.size() && authority.compare(authority.size() - host.size(), host.size(), host) == 0)
        << *url;
  }
  EXPECT_EQ(Constant::API_FIRST_LOADING.substr(Constant::API_FIRST_LOADING.find('/', 8)), "/api/v2/sync-data");
  EXPECT_NE(Constant::APP_STORE_URL.find("?id=com.corvane.tanglespan"), std::string::npos);
  EXPECT_NE(Constant::MORE_APP_URL.find("?id="), std::string::npos);
  EXPECT_EQ(Constant::FEEDBACK_EMAIL.substr(Constant::FEEDBACK_EMAIL.find('@') + 1), host);
}

}  // namespace
}  // namespace Corvane
