// What one settings write costs: Settings::MAP_LEVEL written to the SQLite store (a
// committed, synced transaction per write) against the in-memory store.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/context.h"
#include "engine/preferences.h"
#include "platform/desktop/sqlite_preferences.h"
#include "state/settings.h"

namespace {

namespace fs = std::filesystem;

// Both benchmarks run this same loop, so the store placed in ctx.prefs beforehand is what sets
// their figures apart.
void WriteLevels(benchmark::State& state, engine::Context& ctx) {
  Corvane::Settings& settings = ctx.Get<Corvane::Settings>();
  int level = 1;
  // Levels cycle through 1 to 160, and each differs from the one before: the first write is 2 %
  // 160 + 1 = 3, a counter of 159 gives 160, and 160 gives 1.
  for (auto _ : state) settings.MAP_LEVEL(++level % 160 + 1);
  state.SetItemsProcessed(state.iterations());
}

void BM_SettingsWriteSqlite(benchmark::State& state) {
  fs::path dir = fs::temp_directory_path() / ("tangle-settings-bench-" + std::to_string(getpid()));
  // Clears what an earlier run under the same process id may have left.
  fs::remove_all(dir);
  {
    // Scoped so that the context is destroyed before its directory is removed.
    engine::Context ctx;
    ctx.log.toStderr = false;
    ctx.prefs = platform_desktop::OpenSqlitePreferences(dir / "prefs.db", ctx.log);
    WriteLevels(state, ctx);
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_SettingsWriteSqlite)->Unit(benchmark::kMicrosecond);

void BM_SettingsWriteMemory(benchmark::State& state) {
  engine::Context ctx;
  ctx.prefs = engine::MakeMemoryPreferences();
  WriteLevels(state, ctx);
}
BENCHMARK(BM_SettingsWriteMemory)->Unit(benchmark::kMicrosecond);

}  // namespace
