// What opening the SQLite preference store costs on a store of 10,000 rows: the whole
// open (the full integrity check plus reading every row into memory), and the two
// checks SQLite offers on their own, so the price of the full one can be seen.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/log.h"
#include "platform/desktop/sqlite_preferences.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRows = 10000;

// A store of kRows keys shaped like the game's (levels, and every tenth a board text),
// in the store's own table, written in one transaction; removed when the run ends.
struct StoreFile {
  fs::path dir = fs::temp_directory_path() / ("tangle-open-bench-" + std::to_string(getpid()));
  fs::path file = dir / "prefs.db";
  StoreFile() {
    fs::remove_all(dir);
    fs::create_directories(dir);
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL;"
                 "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value);"
                 "BEGIN;",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* put = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO preferences VALUES (?1, ?2, ?3)", -1, &put, nullptr);
    for (int i = 0; i < kRows; ++i) {
      const bool board = i % 10 == 0;
      const std::string key = (board ? "MAP_DATA_" : "MAP_LEVEL_KEY_") + std::to_string(i);
      const std::string text(400, 'x');
      sqlite3_bind_text(put, 1, key.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(put, 2, board ? "string" : "int", -1, SQLITE_STATIC);
      if (board) sqlite3_bind_text(put, 3, text.c_str(), -1, SQLITE_TRANSIENT);
      else sqlite3_bind_int(put, 3, i);
      sqlite3_step(put);
      sqlite3_reset(put);
    }
    sqlite3_finalize(put);
    sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
  ~StoreFile() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

const fs::path& MakeStore() {
  static StoreFile store;
  return store.file;
}

void BM_OpenStore10kRows(benchmark::State& state) {
  const fs::path& file = MakeStore();
  engine::Log log;
  log.toStderr = false;
  for (auto _ : state) {
    auto store = platform_desktop::OpenSqlitePreferences(file, log);
    benchmark::DoNotOptimize(store->HasKey("MAP_LEVEL_KEY_1"));
  }
}
BENCHMARK(BM_OpenStore10kRows)->Unit(benchmark::kMillisecond);

void RunCheck(benchmark::State& state, const char* pragma) {
  const fs::path& file = MakeStore();
  sqlite3* db = nullptr;
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  for (auto _ : state) {
    sqlite3_exec(db, pragma, [](void*, int, char**, char**) { return 0; }, nullptr, nullptr);
  }
  sqlite3_close(db);
}

void BM_QuickCheck10kRows(benchmark::State& state) { RunCheck(state, "PRAGMA quick_check"); }
void BM_IntegrityCheck10kRows(benchmark::State& state) { RunCheck(state, "PRAGMA integrity_check"); }
BENCHMARK(BM_QuickCheck10kRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IntegrityCheck10kRows)->Unit(benchmark::kMillisecond);

}  // namespace
