// Two games on one store (two connections to one SQLite file in one process, as two
// processes would be): progress written by either is kept, each sees the other's, and
// a write that waits past the lock timeout rewrites nothing but its own key.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <string>

#include "reliability/reliability_support.h"
#include "state/settings.h"

namespace reliability {
namespace {

using Corvane::PlayState;
using Corvane::Settings;

struct Game : StoreContext {
  explicit Game(const fs::path& file, int pack = 2) : StoreContext(file) { ctx.Get<PlayState>().PACK = pack; }
  Settings& settings() { return ctx.Get<Settings>(); }
};

TEST(SharedStoreTest, EachGamesProgressIsKeptAndSeenByTheOther) {
  ScratchDir dir;
  const fs::path file = dir / "prefs.db";
  Game first(file), second(file);
  // Both read the pack before either solves, as two games started together do.
  ASSERT_EQ(first.settings().LEVEL_MARKS(), std::string(160, '0'));
  ASSERT_EQ(second.settings().LEVEL_MARKS(), std::string(160, '0'));

  first.settings().ReachLevel(2);
  first.settings().MarkLevel(1, true);
  second.settings().ReachLevel(3);
  second.settings().MarkLevel(2, false);
  first.settings().ReachLevel(2);  // a lower level reached later never lowers it
  first.settings().SaveReport(0, true);
  second.settings().SaveReport(0, false);

  for (Game* game : {&first, &second}) {
    EXPECT_EQ(game->settings().MAP_LEVEL(), 3);
    EXPECT_EQ(game->settings().LEVEL_MARKS().substr(0, 3), "210");
    EXPECT_EQ(game->settings().Report(0), (Corvane::iReport{2, 1, 2}));
  }
  Game reopened(file);
  EXPECT_EQ(reopened.settings().MAP_LEVEL(), 3);
  EXPECT_EQ(reopened.settings().LEVEL_MARKS().substr(0, 3), "210");
}

// A third connection holds the write lock past the timeout: the waiting write is logged
// once, play goes on from memory, the other game's values are never overwritten, and the
// write reaches the file at the next change once the lock is gone.
TEST(SharedStoreTest, AWriteThatOutwaitsAHeldLockRewritesNoOtherKey) {
  ScratchDir dir;
  const fs::path file = dir / "prefs.db";
  Game first(file), second(file);
  first.settings().ReachLevel(2);
  first.settings().MarkLevel(1, false);
  second.settings().ReachLevel(5);  // the other game got further meanwhile
  second.settings().MarkLevel(4, true);

  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &holder), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  first.settings().SOUND_ENABLE(false);
  first.settings().MarkLevel(7, true);
  EXPECT_FALSE(first.settings().SOUND_ENABLE());  // play goes on from memory
  EXPECT_EQ(first.LinesWith("could not be written"), 1);
  sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(holder);

  second.settings().MarkLevel(8, false);
  first.settings().MUSIC_ENABLE(false);  // the next change writes what waited
  EXPECT_EQ(first.LinesWith("could not be written"), 1);

  Game reopened(file);
  EXPECT_EQ(reopened.settings().MAP_LEVEL(), 5);
  // Levels below the level reached read solved; 7 waited for the lock, 8 came after it.
  EXPECT_EQ(reopened.settings().LEVEL_MARKS().substr(0, 9), "111200210");
  EXPECT_FALSE(reopened.settings().SOUND_ENABLE());
  EXPECT_FALSE(reopened.settings().MUSIC_ENABLE());
  EXPECT_EQ(first.settings().LEVEL_MARKS().substr(0, 9), "111200210");
}

}  // namespace
}  // namespace reliability
