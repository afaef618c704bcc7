// Settings over the real SQLite preference store: values survive closing and
// reopening the store, as they must survive the app being restarted.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "engine/context.h"
#include "platform/desktop/sqlite_preferences.h"
#include "state/constant.h"
#include "state/settings.h"

namespace Corvane {
namespace {

namespace fs = std::filesystem;

class SettingsSqliteTest : public ::testing::Test {
 protected:
  SettingsSqliteTest() {
    // The random number keeps separate runs from sharing a database file.
    folder_ = fs::temp_directory_path() / ("state_tests_" + std::to_string(std::random_device{}()));
    fs::create_directories(folder_);
  }
  ~SettingsSqliteTest() override {
    // The error_code overload reports failure without throwing; an exception leaving a destructor
    // would end the program.
    std::error_code error;
    fs::remove_all(folder_, error);
  }

  // A call builds a new Context over the same prefs.db, so cached values and play state start
  // afresh and just the file carries over.
  std::unique_ptr<engine::Context> OpenGame() {
    auto ctx = std::make_unique<engine::Context>();
    ctx->log.toStderr = false;
    ctx->prefs = platform_desktop::OpenSqlitePreferences(folder_ / "prefs.db", ctx->log);
    return ctx;
  }

  fs::path folder_;
};

TEST_F(SettingsSqliteTest, ValuesSurviveReopeningTheStore) {
  {
    auto ctx = OpenGame();
    Settings& s = ctx->Get<Settings>();
    // Set before MAP_LEVEL, whose key includes the pack. The second context starts with its own
    // PlayState, so the check there names pack 4 itself.
    ctx->Get<PlayState>().PACK = 4;
    s.MAP_LEVEL(33);
    s.SaveReport(2, true);
    s.SaveReport(2, false);
    s.MUSIC_ENABLE(false);
    s.LAST_VERSION("1.5.2");
    s.CAN_RATE(false);
    s.UNLOCK_INFINITIVE(true);
  }
  auto ctx = OpenGame();
  Settings& s = ctx->Get<Settings>();
  EXPECT_EQ(s.GET_LEVEL("4", false, 99), 33);
  EXPECT_EQ(s.Report(2), (iReport{2, 1, 2}));
  EXPECT_FALSE(s.MUSIC_ENABLE());
  EXPECT_TRUE(s.SOUND_ENABLE());
  EXPECT_EQ(s.LAST_VERSION(), "1.5.2");
  EXPECT_FALSE(s.CAN_RATE());
  EXPECT_TRUE(s.UNLOCK_INFINITIVE());
}

TEST_F(SettingsSqliteTest, WrongTypeInTheFileReadsAsDefault) {
  {
    auto ctx = OpenGame();
    // The text 12 is not converted to a level: the stored type decides, and the default 1 comes
    // back. The key is that of mode 1, pack 1, not endless, where a new context starts.
    ctx->prefs->SetString("MAP_LEVEL_KEY_1_1_0", "12");
    ctx->prefs->SetInt("LAST_VERSION_KEY", 3);
  }
  auto ctx = OpenGame();
  Settings& s = ctx->Get<Settings>();
  EXPECT_EQ(s.MAP_LEVEL(), 1);
  EXPECT_EQ(s.LAST_VERSION(), "1.0");
}

}  // namespace
}  // namespace Corvane
