// Helpers of the end-to-end tests: starting the real game binary (no shell), writing
// its scripts, reading its SQLite store and its screenshots.
#pragma once

#include <sqlite3.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/math.h"
#include "support/spawn.h"

namespace game_run {

namespace fs = std::filesystem;

// ---- the game process ----

using RunResult = test_support::ProgramRun;

// Runs the game with these arguments (no shell) and waits for it; its error output
// goes to errFile and is returned. The leak checker is told to ignore what system
// libraries keep for the life of the process (only read by sanitizer builds).
inline RunResult RunGame(std::vector<std::string> args, const fs::path& errFile) {
  args.insert(args.begin(), {TANGLE_GAME_BINARY, "--sync-url", test_support::kOfflineSyncUrl});
  return test_support::RunProgram(
      std::move(args), errFile,
      test_support::EnvironmentWith("LSAN_OPTIONS",
                                    std::string("suppressions=") + TANGLE_TEST_FIXTURES + "/app/lsan_third_party.supp"),
      std::chrono::seconds(600));
}

// Writes the script to dir/NAME.txt and runs the game on it with these arguments; its
// error output goes to dir/NAME-stderr.txt.
inline RunResult RunScript(const fs::path& dir, const std::string& name, const std::string& script,
                           std::vector<std::string> args) {
  const fs::path file = dir / (name + ".txt");
  std::ofstream(file) << script;
  args.insert(args.end(), {"--script", file.string()});
  return RunGame(std::move(args), dir / (name + "-stderr.txt"));
}

// ---- scripts ----

// One drag per line of a solution: window pixels from one end point through every
// cell to the other.
using Drag = std::vector<engine::Vec2>;

inline std::string ScriptLine(double at, const std::string& action) {
  char time[32];
  std::snprintf(time, sizeof time, "%.3f", at);
  return std::string("at ") + time + " " + action + "\n";
}

// Script lines that take a game from its title to level 1 of pack 1 by the menus' keys,
// from *t on (left after the last view's entrance). The first arrow of each view shows
// the focus ring on its main button: Play on the title, the current pack (1) on the
// pack list, the level reached (1) on the level grid.
inline std::string TitleToLevelOneKeys(double* t) {
  std::string lines;
  for (const char* key : {"right", "enter", "down", "enter", "down", "enter"}) {
    lines += ScriptLine(*t, std::string("key ") + key);
    *t += std::string(key) == "enter" ? 0.8 : 0.1;  // a new view slides in after Enter
  }
  return lines;
}

inline std::string PointAction(const char* action, engine::Vec2 p) {
  return std::string(action) + " " + std::to_string(std::lround(p.x)) + " " + std::to_string(std::lround(p.y));
}

// Script lines for the drags from time *t on: down on the first cell, one move per
// further cell `step` seconds apart, up on the last, `pause` between drags. *t ends
// at the last release.
inline std::string DragLines(const std::vector<Drag>& drags, double* t, double step, double pause) {
  std::string lines;
  for (size_t d = 0; d < drags.size(); ++d) {
    const Drag& drag = drags[d];
    if (d > 0) *t += pause;
    lines += ScriptLine(*t, PointAction("down", drag.front()));
    for (size_t i = 1; i < drag.size(); ++i) {
      *t += step;
      lines += ScriptLine(*t, PointAction("move", drag[i]));
    }
    *t += step;
    lines += ScriptLine(*t, PointAction("up", drag.back()));
  }
  return lines;
}

// ---- reading the store ----

struct StoredValue {
  std::string type;  // the store's type column: "int", "float" or "string"
  int columnType = SQLITE_NULL;
  std::string text;  // the value as text
};

// One row of the game's preference table, read with a bound key; nothing when the key
// is not there (or the file cannot be read, which *problem then says).
inline std::optional<StoredValue> ReadStored(const fs::path& file, const std::string& key, std::string* problem) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    *problem = std::string("cannot open ") + file.string() + ": " + sqlite3_errmsg(db);
    sqlite3_close(db);
    return std::nullopt;
  }
  std::optional<StoredValue> found;
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT type, value FROM preferences WHERE key = ?1", -1, &stmt, nullptr) != SQLITE_OK) {
    *problem = std::string("cannot query ") + file.string() + ": " + sqlite3_errmsg(db);
  } else {
    sqlite3_bind_text(stmt, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(stmt) == SQLITE_ROW) {
      StoredValue value;
      auto text = [stmt](int column) {
        const unsigned char* chars = sqlite3_column_text(stmt, column);
        return chars ? std::string(reinterpret_cast<const char*>(chars), sqlite3_column_bytes(stmt, column))
                     : std::string();
      };
      value.type = text(0);
      value.columnType = sqlite3_column_type(stmt, 1);
      value.text = text(1);
      found = value;
    }
  }
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return found;
}

// ---- reading screenshots ----

// A screenshot as RGBA bytes, row after row; empty when the file cannot be read.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgba;
  bool Empty() const { return rgba.empty(); }
  const unsigned char* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

inline Picture LoadPicture(const fs::path& file) {
  Picture picture;
  SDL_Surface* loaded = IMG_Load(file.c_str());
  if (!loaded) return picture;
  SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!shot) return picture;
  picture.width = shot->w;
  picture.height = shot->h;
  picture.rgba.resize(static_cast<size_t>(shot->w) * shot->h * 4);
  for (int y = 0; y < shot->h; ++y) {
    const auto* row = static_cast<const unsigned char*>(shot->pixels) + static_cast<ptrdiff_t>(y) * shot->pitch;
    std::copy(row, row + shot->w * 4, picture.rgba.begin() + static_cast<ptrdiff_t>(y) * shot->w * 4);
  }
  SDL_FreeSurface(shot);
  return picture;
}

// Pixel box [x0, x1) x [y0, y1), clipped to the picture by the readers below.
struct PixelBox {
  int x0, y0, x1, y1;
};

// Share of the pixels in the box for which `pick(r, g, b)` holds; -1 for an empty picture.
inline double ShareOf(const Picture& picture, PixelBox box,
                      const std::function<bool(unsigned char, unsigned char, unsigned char)>& pick) {
  if (picture.Empty()) return -1;
  int picked = 0, all = 0;
  for (int y = std::max(0, box.y0); y < std::min(picture.height, box.y1); ++y)
    for (int x = std::max(0, box.x0); x < std::min(picture.width, box.x1); ++x) {
      const unsigned char* p = picture.At(x, y);
      ++all;
      if (pick(p[0], p[1], p[2])) ++picked;
    }
  return all > 0 ? static_cast<double>(picked) / all : 0.0;
}

// Pixels of the box that differ between two pictures of the same size; -1 when they
// cannot be compared.
inline int DifferingPixels(const Picture& a, const Picture& b, PixelBox box) {
  if (a.Empty() || b.Empty() || a.width != b.width || a.height != b.height) return -1;
  int differing = 0;
  for (int y = std::max(0, box.y0); y < std::min(a.height, box.y1); ++y)
    for (int x = std::max(0, box.x0); x < std::min(a.width, box.x1); ++x) {
      const unsigned char* p = a.At(x, y);
      const unsigned char* q = b.At(x, y);
      if (p[0] != q[0] || p[1] != q[1] || p[2] != q[2]) ++differing;
    }
  return differing;
}

}  // namespace game_run
