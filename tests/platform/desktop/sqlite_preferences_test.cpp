/*
 * Tests a preference store that keeps typed values under string keys, mainly its SQLite form, with
 * an in-memory form held to the same contract. A typical case writes through one store, closes it
 * and opens the same file again, so the values it checks come from disk. In between, some cases
 * damage the file, change its tables from outside or end a child process abruptly, and a recording
 * log shows what the store reported. The rest cover the default data folder and several processes
 * opening one new file together.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <optional>
#include <set>

#include "engine/log.h"
#include "engine/preferences.h"
#include "platform/desktop/sqlite_preferences.h"
#include "support/scratch_dir.h"
#include "support/store_files.h"

namespace {

using engine::Log;
using engine::LogKind;
using engine::PreferenceStore;
using test_support::BrokenFilesBeside;
using test_support::ReadFile;
using test_support::RunSql;
using test_support::ScratchDir;
using test_support::WriteFile;

// A log that keeps its entries instead of printing them.
struct RecordingLog {
  Log log;
  std::vector<std::pair<LogKind, std::string>> entries;
  // The subscriber holds this object's address, so a RecordingLog must stay where it was built;
  // copying or moving it would leave the callback writing to the old one.
  RecordingLog() {
    log.toStderr = false;
    log.Subscribe([this](LogKind kind, const std::string& text) { entries.emplace_back(kind, text); });
  }
  int Count(LogKind kind) const {
    int n = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (auto& e : entries) n += e.first == kind;
    return n;
  }
  bool Contains(const std::string& part) const {
    for (auto& e : entries)
      if (e.second.find(part) != std::string::npos) return true;
    return false;
  }
};

// --- The contract every store keeps, run on both stores. ---

struct StoreKind {
  // Becomes the end of the generated test's name, so it must be unique and hold only characters
  // GoogleTest accepts there.
  const char* name;
  bool sqlite;
};

class PreferenceContractTest : public ::testing::TestWithParam<StoreKind> {
 protected:
  void SetUp() override {
    store_ = GetParam().sqlite ? platform_desktop::OpenSqlitePreferences(dir_ / "prefs.db", log_.log)
                               : engine::MakeMemoryPreferences();
  }
  ScratchDir dir_;
  // Members are destroyed in reverse order, so the store goes first, while the log it reports to
  // and the folder holding its file still exist. Keep store_ last.
  RecordingLog log_;
  std::unique_ptr<PreferenceStore> store_;
};

TEST_P(PreferenceContractTest, KeepsEachTypeAndGivesDefaultForOtherTypes) {
  store_->SetInt("i", -42);
  store_->SetFloat("f", 2.5f);
  store_->SetString("s", "text");

  EXPECT_EQ(store_->GetInt("i", 7), -42);
  EXPECT_EQ(store_->GetFloat("f", 7.0f), 2.5f);
  EXPECT_EQ(store_->GetString("s", "d"), "text");
  // Read as another type: the caller's default, never a conversion.
  EXPECT_EQ(store_->GetFloat("i", 7.0f), 7.0f);
  EXPECT_EQ(store_->GetString("i", "d"), "d");
  EXPECT_EQ(store_->GetInt("f", 7), 7);
  EXPECT_EQ(store_->GetInt("s", 7), 7);
  EXPECT_EQ(store_->GetInt("missing", 7), 7);
  EXPECT_TRUE(store_->HasKey("s"));
  EXPECT_FALSE(store_->HasKey("missing"));
}

TEST_P(PreferenceContractTest, OverwriteChangesTypeAndDeleteRemoves) {
  store_->SetInt("k", 1);
  store_->SetString("k", "now text");
  // The key now holds text, so an int read must give the default; getting 1 would mean the old int
  // outlived the overwrite.
  EXPECT_EQ(store_->GetInt("k", -1), -1);
  EXPECT_EQ(store_->GetString("k"), "now text");

  store_->SetInt("other", 2);
  store_->DeleteKey("k");
  EXPECT_FALSE(store_->HasKey("k"));
  EXPECT_TRUE(store_->HasKey("other"));
  // Deleting an absent key is not an error; the empty log checked at the end proves it for SQLite,
  // as the memory store is never given this log.
  store_->DeleteKey("never there");

  store_->DeleteAll();
  EXPECT_FALSE(store_->HasKey("other"));
  EXPECT_EQ(log_.entries.size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Stores, PreferenceContractTest,
                         ::testing::Values(StoreKind{"Memory", false}, StoreKind{"Sqlite", true}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// --- The SQLite file. ---

class SqlitePreferencesTest : public ::testing::Test {
 protected:
  // Each call makes a separate store on the same file. Used as a temporary, as in
  // Open()->SetInt(...), the store is closed again at the end of that statement.
  std::unique_ptr<PreferenceStore> Open() { return platform_desktop::OpenSqlitePreferences(file_, log_.log); }
  ScratchDir dir_;
  // Built from dir_, which must therefore be declared first. The fixture does not make the two
  // inner folders, so opening the store has to create them.
  std::filesystem::path file_ = dir_ / "deep/folder/prefs.db";
  RecordingLog log_;
};

TEST_F(SqlitePreferencesTest, ValuesSurviveReopenExactly) {
  // Quotes, a semicolon and a comment mark would change the meaning of an SQL statement if the key
  // were pasted into it unescaped.
  const std::string awkwardKey = "it's \"quoted\"; DROP TABLE preferences; --";
  // The explicit length counts 3 letters, the nul and 6 more letters. Without it the string would
  // end at the nul and the test would store just "nul" plus the tail.
  const std::string awkwardText = std::string("nul\0inside", 10) + " and ü and '";
  {
    auto store = Open();
    store->SetInt("min", std::numeric_limits<int>::min());
    store->SetInt("max", std::numeric_limits<int>::max());
    store->SetFloat("third", 1.0f / 3.0f);
    // SQLite turns a bound NaN into NULL, so this value does not come back from a plain number
    // column by itself.
    store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    store->SetFloat("inf", -std::numeric_limits<float>::infinity());
    store->SetString("empty", "");
    store->SetString(awkwardKey, awkwardText);
    store->SetInt("gone", 1);
    store->DeleteKey("gone");
  }
  // The first store was closed at the end of the block above, so these reads come from the file
  // and not from its memory.
  auto store = Open();
  EXPECT_EQ(store->GetInt("min"), std::numeric_limits<int>::min());
  EXPECT_EQ(store->GetInt("max"), std::numeric_limits<int>::max());
  EXPECT_EQ(store->GetFloat("third"), 1.0f / 3.0f);
  EXPECT_TRUE(std::isnan(store->GetFloat("nan")));
  EXPECT_EQ(store->GetFloat("inf"), -std::numeric_limits<float>::infinity());
  EXPECT_TRUE(store->HasKey("empty"));
  EXPECT_EQ(store->GetString("empty", "d"), "");
  EXPECT_EQ(store->GetString(awkwardKey), awkwardText);
  EXPECT_FALSE(store->HasKey("gone"));
  EXPECT_EQ(log_.entries.size(), 0u);
}

// Each write is committed when it returns: a process that dies right after a write,
// with no Save and no clean close, has still kept it.
TEST_F(SqlitePreferencesTest, EveryWriteSurvivesAnAbruptExit) {
  const std::vector<std::function<void(PreferenceStore&)>> steps = {
      [](PreferenceStore& s) { s.SetInt("LEVEL", 5); },
      [](PreferenceStore& s) { s.SetString("MAP", "[\"0-0-1-0-0\"]"); },
      [](PreferenceStore& s) { s.DeleteKey("LEVEL"); },
      [](PreferenceStore& s) { s.DeleteAll(); },
  };
  for (size_t upTo = 0; upTo < steps.size(); ++upTo) {
    // Removes the whole folder, so neither the database nor any side file SQLite left next to it
    // carries over from the previous round.
    std::filesystem::remove_all(file_.parent_path());
    // No store is open in the parent here: the one from the last round ended with its loop body.
    // That matters because an SQLite connection must not be carried across a fork.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      Log quiet;
      quiet.toStderr = false;
      auto store = platform_desktop::OpenSqlitePreferences(file_, quiet);
      // The steps add up: round 2 runs SetInt, SetString and DeleteKey before the child exits.
      for (size_t i = 0; i <= upTo; ++i) steps[i](*store);
      _exit(0);  // no destructors, no checkpoint
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));

    auto store = Open();
    SCOPED_TRACE(upTo);
    // LEVEL is 5 after rounds 0 and 1, and gone once round 2 deletes it. MAP appears in round 1,
    // outlives round 2 and goes with the DeleteAll of round 3.
    EXPECT_EQ(store->GetInt("LEVEL", -1), upTo == 0 || upTo == 1 ? 5 : -1);
    EXPECT_EQ(store->GetString("MAP", "none"), upTo == 1 || upTo == 2 ? "[\"0-0-1-0-0\"]" : "none");
  }
}

struct DamageCase {
  const char* name;
  std::function<void(const std::filesystem::path&)> damage;
};

// Takes its parameter through WithParamInterface because the fixture already derives from
// testing::Test, and TestWithParam would bring in a second copy of that base.
class DamagedStoreTest : public SqlitePreferencesTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedStoreTest, IsMovedAsideAndAFreshStoreStarts) {
  { Open()->SetInt("before", 1); }
  // The store that wrote "before" was a temporary and is closed by now, so the damage is done to a
  // file nobody holds open.
  GetParam().damage(file_);
  // Read before the reopening, which moves the file away; this is the copy the moved file is
  // compared with.
  std::string damagedContent = ReadFile(file_);

  auto store = Open();
  auto broken = BrokenFilesBeside(file_);
  ASSERT_EQ(broken.size(), 1u);
  EXPECT_EQ(ReadFile(broken[0]), damagedContent) << "the damaged file must be kept as it was";
  EXPECT_TRUE(log_.Contains("preferences file " + file_.string() + " was unreadable; moved aside to " +
                            broken[0].string()));
  // The fresh store starts empty even where the old table could still be read, as with the cut-off
  // index page.
  EXPECT_FALSE(store->HasKey("before"));

  store->SetInt("after", 2);
  store.reset();
  EXPECT_EQ(Open()->GetInt("after"), 2);
  EXPECT_EQ(BrokenFilesBeside(file_).size(), 1u) << "the fresh store is not moved aside again";
}

// Shortens the file in place. The cases below leave 60 bytes, less than SQLite's 100-byte header,
// then half the file, then all but the last byte.
void Truncate(const std::filesystem::path& file, uintmax_t size) { std::filesystem::resize_file(file, size); }

INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedStoreTest,
    ::testing::Values(
        DamageCase{"NotADatabase", [](auto& f) { WriteFile(f, "MUSIC_ENABLE=1\nthis is not sqlite\n"); }},
        DamageCase{"TruncatedHeader", [](auto& f) { Truncate(f, 60); }},
        DamageCase{"TruncatedPages", [](auto& f) { Truncate(f, std::filesystem::file_size(f) / 2); }},
        // One byte short drops the last page, the key index's: the table still reads,
        // but a key written again would sit in two rows.
        DamageCase{"KeyIndexPageCutOff", [](auto& f) { Truncate(f, std::filesystem::file_size(f) - 1); }},
        DamageCase{"TableMissing", [](auto& f) { RunSql(f, "DROP TABLE preferences; CREATE TABLE other (x);"); }},
        DamageCase{"WrongColumns",
                   [](auto& f) {
                     // The file is a sound database after this, so SQLite itself reports nothing;
                     // just a check of the table's columns can reject it.
                     RunSql(f, "DROP TABLE preferences; CREATE TABLE preferences (key TEXT PRIMARY KEY, v);");
                   }},
        DamageCase{"KeyNotPrimary",
                   [](auto& f) {
                     // The columns have the right names here, but without the primary key the
                     // table would accept the same key in two rows.
                     RunSql(f, "DROP TABLE preferences; CREATE TABLE preferences (key TEXT, type TEXT, value);");
                   }}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// An empty file holds nothing: it becomes the fresh store where it lies.
TEST_F(SqlitePreferencesTest, EmptyFileStartsAFreshStoreInPlace) {
  // SQLite takes a file of zero bytes for a new, empty database, unlike the 60-byte remnant above,
  // which has to be moved aside.
  WriteFile(file_, "");
  auto store = Open();
  store->SetInt("after", 2);
  store.reset();
  EXPECT_EQ(Open()->GetInt("after"), 2);
  EXPECT_TRUE(BrokenFilesBeside(file_).empty());
}

TEST_F(SqlitePreferencesTest, DamagedTwiceKeepsBothCopies) {
  WriteFile(file_, "first broken file");
  // The returned store is dropped at once, which closes the fresh file before the next line writes
  // over it.
  Open();
  WriteFile(file_, "second broken file");
  Open();
  auto broken = BrokenFilesBeside(file_);
  ASSERT_EQ(broken.size(), 2u);
  // Compared as a set, so the order in which the two files are listed does not matter.
  std::set<std::string> contents{ReadFile(broken[0]), ReadFile(broken[1])};
  EXPECT_EQ(contents, (std::set<std::string>{"first broken file", "second broken file"}));
}

// Rows this store would never write are skipped with a log line; the rest of the file
// is good and stays in place.
TEST_F(SqlitePreferencesTest, BadRowsAreSkippedNotFatal) {
  { Open()->SetInt("good", 3); }
  // 4294967296 is 2^32: cut to 32 bits it would read as 0, and 'abc' converted to a number would
  // also give 0. The default of -1 used below tells a skipped row from either.
  RunSql(file_,
         "INSERT INTO preferences VALUES ('text as int', 'int', 'abc');"
         "INSERT INTO preferences VALUES ('too big', 'int', 4294967296);"
         "INSERT INTO preferences VALUES ('odd type', 'bool', 1);");
  auto store = Open();
  EXPECT_EQ(store->GetInt("good"), 3);
  EXPECT_EQ(store->GetInt("text as int", -1), -1);
  EXPECT_EQ(store->GetInt("too big", -1), -1);
  EXPECT_FALSE(store->HasKey("odd type"));
  // One warning for each of the three bad rows.
  EXPECT_EQ(log_.Count(LogKind::Warning), 3);
  EXPECT_TRUE(BrokenFilesBeside(file_).empty());
}

// Tests run as root, so a read-only folder is made by putting the store under a
// regular file: the folder can never be created. A folder where the file should be
// cannot be opened either.
TEST_F(SqlitePreferencesTest, UnusableLocationFallsBackToMemory) {
  WriteFile(dir_ / "plain-file", "x");
  std::filesystem::create_directories(dir_ / "folder-not-file");
  for (const char* location : {"plain-file/sub/prefs.db", "folder-not-file"}) {
    // Clears the entries of the previous location, so the count below is for this one alone.
    log_.entries.clear();
    auto store = platform_desktop::OpenSqlitePreferences(dir_ / location, log_.log);
    store->SetInt("a", 1);
    store->SetString("b", "two");
    store->DeleteKey("a");
    store->Save();
    EXPECT_FALSE(store->HasKey("a")) << location;
    EXPECT_EQ(store->GetString("b"), "two") << location;
    // One error covers the failed opening and the four calls after it; later writes to the memory
    // fallback add none.
    EXPECT_EQ(log_.Count(LogKind::Error), 1) << location;
    EXPECT_TRUE(log_.Contains("values are kept in memory")) << location;
  }
  EXPECT_TRUE(std::filesystem::is_directory(dir_ / "folder-not-file")) << "never moved aside or removed";
}

// Writes that start failing after the store opened are logged once; the values stay
// readable, and once the file can be written again it catches up with all of them.
TEST_F(SqlitePreferencesTest, FailingWritesAreLoggedOnceAndCaughtUp) {
  auto store = Open();
  store->SetInt("kept", 1);
  // Runs beside the open store. The triggers abort each insert and delete, so writes fail while
  // the table itself stays readable.
  RunSql(file_,
         "CREATE TRIGGER refuse_insert BEFORE INSERT ON preferences BEGIN SELECT RAISE(ABORT, 'refused'); END;"
         "CREATE TRIGGER refuse_delete BEFORE DELETE ON preferences BEGIN SELECT RAISE(ABORT, 'refused'); END;");

  store->SetInt("during", 2);
  store->SetString("also", "3");
  store->DeleteKey("kept");
  store->Save();
  EXPECT_EQ(log_.Count(LogKind::Error), 1);
  // The file refused both values and the deletion, so these answers come from what the store keeps
  // in memory.
  EXPECT_EQ(store->GetInt("during"), 2);
  EXPECT_EQ(store->GetString("also"), "3");
  EXPECT_FALSE(store->HasKey("kept"));

  RunSql(file_, "DROP TRIGGER refuse_insert; DROP TRIGGER refuse_delete;");
  // Has to write the two missed values and also repeat the missed deletion, or "kept" would be
  // back after the reopening.
  store->Save();
  store.reset();
  auto reopened = Open();
  EXPECT_EQ(reopened->GetInt("during"), 2);
  EXPECT_EQ(reopened->GetString("also"), "3");
  EXPECT_FALSE(reopened->HasKey("kept"));
  EXPECT_EQ(log_.Count(LogKind::Error), 1);
}

TEST_F(SqlitePreferencesTest, TableDroppedWhileRunningIsRebuilt) {
  auto store = Open();
  store->SetInt("first", 1);
  RunSql(file_, "DROP TABLE preferences;");
  // By now "first" is gone from the file as well, so it can return only from the store's memory.
  store->SetInt("second", 2);  // fails: no table
  store->SetInt("third", 3);   // rebuilds the table with every value
  store.reset();
  auto reopened = Open();
  // The rebuilt table must pass the same checks on opening as one made in a new file; otherwise it
  // would have been moved aside.
  EXPECT_TRUE(BrokenFilesBeside(file_).empty());
  EXPECT_EQ(reopened->GetInt("first"), 1);
  EXPECT_EQ(reopened->GetInt("second"), 2);
  EXPECT_EQ(reopened->GetInt("third"), 3);
}

// --- Default folder. ---

class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    // Copied into a string before Apply runs, because setenv or unsetenv may invalidate the
    // pointer getenv returned.
    if (const char* old = std::getenv(name)) old_ = old;
    Apply(value);
  }
  ~ScopedEnv() { Apply(old_); }

 private:
  void Apply(const std::optional<std::string>& value) {
    // No value means the variable is removed, which differs from setting it to an empty string;
    // the cases below test both.
    if (value) setenv(name_, value->c_str(), 1);
    else unsetenv(name_);
  }
  // Only the pointer is kept, so the name must outlive this object; the callers pass literals.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DefaultDataDirTest, UsesAbsoluteXdgDataHomeElseHome) {
  struct Case {
    std::optional<std::string> xdg;
    std::string expected;
  };
  const Case cases[] = {
      {"/xdg/data", "/xdg/data/tangle-span"},
      {"relative/data", "/home/player/.local/share/tangle-span"},
      {"", "/home/player/.local/share/tangle-span"},
      {std::nullopt, "/home/player/.local/share/tangle-span"},
  };
  ScopedEnv home("HOME", "/home/player");
  for (const auto& c : cases) {
    // Restored at the end of each pass, while HOME keeps its test value for the whole loop.
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    EXPECT_EQ(platform_desktop::DefaultDataDir(), std::filesystem::path(c.expected)) << c.xdg.value_or("(unset)");
  }
}

}  // namespace

// Two games started at the same moment on a new data folder both open the file for
// writing: neither falls back to memory because the other was making the file.
TEST(SqlitePreferencesOpen, StoresOpenedAtOnceOnANewFileAreAllWritable) {
  // The clash depends on timing, so it is tried repeatedly, each time in a new folder where the
  // file does not exist yet.
  for (int round = 0; round < 20; ++round) {
    ScratchDir dir;
    const std::filesystem::path file = dir / "prefs.db";
    constexpr int kStores = 4;
    std::vector<pid_t> children;
    for (int i = 0; i < kStores; ++i) {
      const pid_t pid = fork();
      if (pid == 0) {
        RecordingLog log;
        auto store = platform_desktop::OpenSqlitePreferences(file, log.log);
        store->SetInt("STORE_" + std::to_string(i), i + 1);
        store->Save();
        // The parent cannot see the child's log, so a fallback to memory is passed on as exit code
        // 3.
        _exit(log.Contains("cannot be used") ? 3 : 0);
      }
      children.push_back(pid);
    }
    // Waiting starts after all the children have been forked; waiting inside the loop above would
    // run them one after another.
    for (pid_t pid : children) {
      int status = 0;
      waitpid(pid, &status, 0);
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round << ": a store fell back to memory";
    }
    RecordingLog log;
    auto reopened = platform_desktop::OpenSqlitePreferences(file, log.log);
    // Each child wrote its own key with i + 1, so STORE_0 holds 1 and cannot be mistaken for the
    // default 0. A missing key would mean one store's opening or writing wiped out another's
    // value.
    for (int i = 0; i < kStores; ++i) EXPECT_EQ(reopened->GetInt("STORE_" + std::to_string(i), 0), i + 1) << round;
  }
}
