// The settings view's "SYMBOLS ON END POINTS" switch, in the scene as the game builds
// it: it starts from the store and writes the store and the boards' setting.
#include <gtest/gtest.h>

#include "app/scene_builder.h"
#include "lines/view/end_point_symbols.h"
#include "engine/context.h"
#include "engine/ui.h"
#include "state/settings.h"

namespace app {
namespace {

constexpr const char* kRow = "SettingsView/List/EndPointSymbols";

struct SymbolsSwitchCase {
  const char* what;
  bool stored;  // a 1 in the store before the scene is built
};

class SymbolsSwitch : public ::testing::TestWithParam<SymbolsSwitchCase> {
 protected:
  SymbolsSwitch() {
    ctx.log.toStderr = false;
    ctx.screen = {540, 960};
    if (GetParam().stored) ctx.prefs->SetInt(Corvane::Settings::END_POINT_SYMBOLS_KEY, 1);
    BuildScene(ctx, Options{});
    ctx.Step(1.0f / 60);
  }
  engine::Context ctx;
};

TEST_P(SymbolsSwitch, StartsFromTheStoreAndWritesItAndTheBoardsSetting) {
  engine::Node* row = ctx.scene.Canvas().FindPath(kRow);
  ASSERT_NE(row, nullptr);
  ASSERT_NE(row->Find("Caption"), nullptr);
  EXPECT_EQ(row->Find("Caption")->text->text, "SYMBOLS ON END POINTS");
  engine::Toggle* toggle = row->GetBehaviour<engine::Toggle>();
  ASSERT_NE(toggle, nullptr);
  const bool stored = GetParam().stored;
  EXPECT_EQ(toggle->IsOn(), stored);
  EXPECT_EQ(ctx.Get<Corvane::Pipeway::EndPointSymbolSetting>().on, stored);

  toggle->SetIsOn(!stored);
  EXPECT_EQ(ctx.prefs->GetInt(Corvane::Settings::END_POINT_SYMBOLS_KEY, -1), stored ? 0 : 1);
  EXPECT_EQ(ctx.Get<Corvane::Pipeway::EndPointSymbolSetting>().on, !stored);
  toggle->SetIsOn(stored);
  EXPECT_EQ(ctx.prefs->GetInt(Corvane::Settings::END_POINT_SYMBOLS_KEY, -1), stored ? 1 : 0);
  EXPECT_EQ(ctx.Get<Corvane::Pipeway::EndPointSymbolSetting>().on, stored);
}

INSTANTIATE_TEST_SUITE_P(FreshOrStored, SymbolsSwitch,
                         ::testing::Values(SymbolsSwitchCase{"Fresh", false}, SymbolsSwitchCase{"StoredOn", true}),
                         [](const auto& c) { return std::string(c.param.what); });

}  // namespace
}  // namespace app
