// A damaged preference store never stops the game: a file that is not a store is
// moved aside (never deleted) and a fresh one started, a value of the wrong type
// reads as its default, and a store that cannot be written is reported once while the
// game runs on with the values in memory. Checked through Settings and by starting the
// real game binary on the damaged folder.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "reliability_support.h"
#include "state/settings.h"
#include "support/store_files.h"

namespace reliability {
namespace {

using Corvane::Settings;

using test_support::RunSql;

// A store with progress in it, written by the game's own store.
void MakeStoreWithProgress(const fs::path& file) {
  StoreContext made(file);
  Settings& settings = made.ctx.Get<Settings>();
  settings.MAP_LEVEL(42);
  settings.SaveReport(1, true);
  settings.MUSIC_ENABLE(false);
}

// The store files of a folder that were moved aside ("prefs.db.broken-...").
std::vector<fs::path> MovedAside(const fs::path& dir) { return test_support::BrokenFilesBeside(dir / "prefs.db"); }

struct UnreadableCase {
  const char* name;
  std::function<void(const fs::path& file)> damage;
};

std::string PrintCase(const ::testing::TestParamInfo<UnreadableCase>& info) { return info.param.name; }

class UnreadableStore : public PlayStateTest, public ::testing::WithParamInterface<UnreadableCase> {
 protected:
  ScratchDir dir{"unreadable"};
  fs::path file = dir / "prefs.db";
};

const UnreadableCase kUnreadableCases[] = {
    {"NotADatabase", [](const fs::path& f) { WriteFile(f, "these are not the bytes of a database\n"); }},
    {"TruncatedHeader",
     [](const fs::path& f) {
       MakeStoreWithProgress(f);
       fs::resize_file(f, 50);
     }},
    {"TruncatedPages",
     [](const fs::path& f) {
       MakeStoreWithProgress(f);
       RunSql(f, "PRAGMA journal_mode=DELETE; CREATE TABLE padding (x); "
               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
               "INSERT INTO padding SELECT randomblob(100) FROM n;");
       fs::resize_file(f, fs::file_size(f) / 2);
     }},
    {"OverwrittenPages",
     [](const fs::path& f) {
       MakeStoreWithProgress(f);
       RunSql(f, "PRAGMA journal_mode=DELETE;");
       std::string bytes = ReadFile(f);
       for (size_t i = 100; i < bytes.size(); ++i) bytes[i] = static_cast<char>(0xA5);
       WriteFile(f, bytes);
     }},
    {"OtherSchema", [](const fs::path& f) { RunSql(f, "CREATE TABLE preferences (name TEXT, number INTEGER);"); }},
    {"OtherTableOnly", [](const fs::path& f) { RunSql(f, "CREATE TABLE scores (player TEXT, points INTEGER);"); }},
};

// Through the store and Settings: the file is kept under a new name with a log line
// that gives it, the game starts from defaults and writes again.
TEST_P(UnreadableStore, IsMovedAsideWithALogLineAndAFreshStoreStarts) {
  GetParam().damage(file);
  const std::string original = ReadFile(file);
  {
    StoreContext opened(file);
    Settings& settings = opened.ctx.Get<Settings>();
    EXPECT_EQ(settings.MAP_LEVEL(), 1);
    std::vector<fs::path> aside = MovedAside(dir.Path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFile(aside[0]), original) << "the moved file was changed";
    EXPECT_EQ(opened.LinesWith("moved aside to " + aside[0].string()), 1);
    settings.MAP_LEVEL(5);
  }
  StoreContext reopened(file);
  EXPECT_EQ(reopened.ctx.Get<Settings>().MAP_LEVEL(), 5) << "the fresh store does not keep values";
  EXPECT_EQ(MovedAside(dir.Path()).size(), 1u);
}

// The real game on the same damage: starts, runs, exits 0, says where the file went.
TEST_P(UnreadableStore, TheGameStartsOnIt) {
  GetParam().damage(file);
  const std::string original = ReadFile(file);
  GameRun run = RunGame(dir.Path(), dir / "stderr.txt");
  EXPECT_EQ(run.exitCode, 0) << run.stderrText;
  std::vector<fs::path> aside = MovedAside(dir.Path());
  ASSERT_EQ(aside.size(), 1u) << run.stderrText;
  EXPECT_EQ(ReadFile(aside[0]), original);
  EXPECT_NE(run.stderrText.find("moved aside to " + aside[0].string()), std::string::npos) << run.stderrText;
}

INSTANTIATE_TEST_SUITE_P(Damage, UnreadableStore, ::testing::ValuesIn(kUnreadableCases), PrintCase);

// Values stored with a type the game does not expect read as the defaults, and the
// values beside them are still there.
TEST_F(PlayStateTest, AValueOfTheWrongTypeReadsAsItsDefault) {
  ScratchDir dir("wrong-type");
  fs::path file = dir / "prefs.db";
  MakeStoreWithProgress(file);
  RunSql(file,
       "INSERT OR REPLACE INTO preferences VALUES ('MAP_LEVEL_KEY_1_1_0', 'string', 'forty-two');"
       "INSERT OR REPLACE INTO preferences VALUES ('SOUND_STATE_KEY', 'float', 1.0);"
       "INSERT OR REPLACE INTO preferences VALUES ('UNLOCK_INFINITIVE_KEY_1', 'int', 'yes');"
       "INSERT OR REPLACE INTO preferences VALUES ('LAST_VERSION_KEY', 'int', 7);"
       "INSERT OR REPLACE INTO preferences VALUES ('MAP_LEVEL_KEY_1_2_0', 'int', 99999999999);"
       "INSERT OR REPLACE INTO preferences VALUES ('DIFFICULT_KEY', 'colour', 3);");
  StoreContext opened(file);
  Settings& settings = opened.ctx.Get<Settings>();
  EXPECT_EQ(settings.MAP_LEVEL(), 1);
  EXPECT_TRUE(settings.SOUND_ENABLE());
  EXPECT_FALSE(settings.UNLOCK_INFINITIVE());
  EXPECT_EQ(settings.LAST_VERSION(), "1.0");
  EXPECT_EQ(settings.GET_LEVEL("2", false, 99), 1);
  EXPECT_EQ(settings.DIFFICULT(), 0);
  EXPECT_FALSE(settings.MUSIC_ENABLE()) << "a sound value next to the wrong ones was lost";
  EXPECT_EQ(settings.Report(1).b, 1);
  // Writing the right type again replaces the wrong one for good.
  settings.MAP_LEVEL(3);
  StoreContext reopened(file);
  EXPECT_EQ(reopened.ctx.Get<Settings>().MAP_LEVEL(), 3);
}

TEST_F(PlayStateTest, TheGameStartsOnValuesOfTheWrongType) {
  ScratchDir dir("wrong-type-game");
  fs::path file = dir / "prefs.db";
  MakeStoreWithProgress(file);
  RunSql(file,
       "INSERT OR REPLACE INTO preferences VALUES ('SOUND_STATE_KEY', 'string', 'loud');"
       "INSERT OR REPLACE INTO preferences VALUES ('MUSIC_STATE_KEY', 'int', x'00ff');"
       "INSERT OR REPLACE INTO preferences VALUES ('REPORT_KEY_0', 'int', 5);"
       "INSERT OR REPLACE INTO preferences VALUES ('CAN_SYNC_DATA_KEY', 'string', 'not a time');");
  GameRun run = RunGame(dir.Path(), dir / "stderr.txt");
  EXPECT_EQ(run.exitCode, 0) << run.stderrText;
  EXPECT_TRUE(MovedAside(dir.Path()).empty()) << "a readable store was moved aside";
  StoreContext reopened(file);
  EXPECT_EQ(reopened.ctx.Get<Settings>().MAP_LEVEL(), 42);
}

// Root writes anywhere, so the unwritable cases run the store as "nobody".
bool CanDropToNobody() { return geteuid() == 0 && access("/usr/bin/setpriv", X_OK) == 0; }
constexpr uid_t kNobody = 65534;

// A folder the game may read but not write, holding a store with progress.
void MakeReadOnlyFolder(const fs::path& dir) {
  MakeStoreWithProgress(dir / "prefs.db");
  // Fold the journal into the file so that a reader needs nothing else.
  RunSql(dir / "prefs.db", "PRAGMA journal_mode=DELETE;");
  fs::create_directories(dir / "files");
  for (const auto& entry : fs::recursive_directory_iterator(dir))
    fs::permissions(entry.path(), entry.is_directory() ? fs::perms(0555) : fs::perms(0444));
  fs::permissions(dir, fs::perms(0555));
}

// Runs fn in a child process as a user who cannot write dir; the child's exit code
// is the number of failed expectations.
int RunAsUnprivileged(const std::function<int()>& fn) {
  pid_t pid = fork();
  if (pid == 0) {
    if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(100);
    _exit(fn());
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 200;
}

TEST_F(PlayStateTest, AStoreThatCannotBeWrittenIsReportedOnceAndKeepsWhatItHas) {
  if (geteuid() == 0 && !CanDropToNobody()) GTEST_SKIP() << "running as root without a way to drop privileges";
  ScratchDir dir("read-only");
  fs::path data = dir / "data";
  MakeReadOnlyFolder(data);
  fs::permissions(dir.Path(), fs::perms(0755));
  int failures = RunAsUnprivileged([&data] {
    int failed = 0;
    StoreContext opened(data / "prefs.db");
    Settings& settings = opened.ctx.Get<Settings>();
    failed += settings.MAP_LEVEL() == 42 ? 0 : 1;             // what the file held is kept
    failed += settings.MUSIC_ENABLE() == false ? 0 : 1;
    for (int level = 43; level < 48; ++level) settings.MAP_LEVEL(level);
    settings.SaveReport(1, false);
    failed += settings.MAP_LEVEL() == 47 ? 0 : 1;             // and runs on in memory
    failed += settings.Report(1).p == 2 ? 0 : 1;
    failed += opened.LinesWith("values are kept in memory for this run") == 1 ? 0 : 1;  // reported once
    return failed;
  });
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(ReadFile(data / "prefs.db").empty(), false);
}

TEST_F(PlayStateTest, TheGameRunsInAFolderThatCannotBeWritten) {
  if (geteuid() == 0 && !CanDropToNobody()) GTEST_SKIP() << "running as root without a way to drop privileges";
  ScratchDir dir("read-only-game");
  fs::path data = dir / "data";
  MakeReadOnlyFolder(data);
  fs::permissions(dir.Path(), fs::perms(0777));
  std::vector<std::string> prefix;
  if (geteuid() == 0) prefix = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
  GameRun run = RunGame(data, dir / "stderr.txt", {}, prefix);
  EXPECT_EQ(run.exitCode, 0) << run.stderrText;
  EXPECT_NE(run.stderrText.find("values are kept in memory for this run"), std::string::npos) << run.stderrText;
  EXPECT_TRUE(MovedAside(data).empty()) << "a readable store was moved aside";
}

// A read-only folder as the store leaves it: folded into one file, in WAL mode after
// a clean exit (no files beside it), or in WAL mode after a kill (its journal and
// shared-memory files beside it). The stored progress is read in every case, what is
// what the pack list shows, and one line says that progress will not be saved.
struct ReadOnlyCase {
  const char* name;
  std::function<void(const fs::path& dir)> make;
};

void MakeWalFolder(const fs::path& dir, bool killed) {
  fs::create_directories(dir / "files");
  if (!killed) {
    MakeStoreWithProgress(dir / "prefs.db");
  } else {
    // Copied while the store is open: the file, its journal and its shared memory,
    // as a kill leaves them.
    ScratchDir live("live-store");
    StoreContext made(live / "prefs.db");
    Settings& settings = made.ctx.Get<Settings>();
    settings.MAP_LEVEL(42);
    settings.MUSIC_ENABLE(false);
    for (const char* name : {"prefs.db", "prefs.db-wal", "prefs.db-shm"})
      fs::copy_file(live / name, dir / name);
  }
  for (const auto& entry : fs::recursive_directory_iterator(dir))
    fs::permissions(entry.path(), entry.is_directory() ? fs::perms(0555) : fs::perms(0444));
  fs::permissions(dir, fs::perms(0555));
}

class ReadOnlyFolder : public PlayStateTest, public ::testing::WithParamInterface<ReadOnlyCase> {};

TEST_P(ReadOnlyFolder, ShowsTheStoredProgressAndSaysItWillNotBeSaved) {
  if (geteuid() == 0 && !CanDropToNobody()) GTEST_SKIP() << "running as root without a way to drop privileges";
  ScratchDir dir("read-only-kinds");
  fs::path data = dir / "data";
  GetParam().make(data);
  fs::permissions(dir.Path(), fs::perms(0755));
  int failures = RunAsUnprivileged([&data] {
    int failed = 0;
    StoreContext opened(data / "prefs.db");
    Settings& settings = opened.ctx.Get<Settings>();
    failed += settings.GET_LEVEL("1", false, 1) == 42 ? 0 : 1;  // the pack list's number
    failed += settings.MUSIC_ENABLE() == false ? 0 : 1;
    settings.MAP_LEVEL(43);
    failed += settings.MAP_LEVEL() == 43 ? 0 : 1;  // play goes on in memory
    failed += opened.LinesWith("progress will not be saved") == 1 ? 0 : 1;
    failed += opened.LinesWith("could not be read") == 0 ? 0 : 1;
    return failed;
  });
  EXPECT_EQ(failures, 0);
  EXPECT_TRUE(MovedAside(data).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Stores, ReadOnlyFolder,
    ::testing::Values(ReadOnlyCase{"Folded", [](const fs::path& d) { MakeReadOnlyFolder(d); }},
                      ReadOnlyCase{"WalAfterACleanExit", [](const fs::path& d) { MakeWalFolder(d, false); }},
                      ReadOnlyCase{"WalAfterAKill", [](const fs::path& d) { MakeWalFolder(d, true); }}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(PlayStateTest, TheGameRunsWhenTheDataFolderIsAFile) {
  ScratchDir dir("folder-is-file");
  WriteFile(dir / "data", "a file where the data folder should be");
  GameRun run = RunGame(dir / "data", dir / "stderr.txt");
  EXPECT_EQ(run.exitCode, 0) << run.stderrText;
  EXPECT_EQ(ReadFile(dir / "data"), "a file where the data folder should be");
}

}  // namespace
}  // namespace reliability
