// Looking at a SQLite preference file from outside the store, as another program would.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

namespace test_support {

// Runs SQL on the file through SQLite itself; a failure fails the test.
inline void RunSql(const std::filesystem::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  std::string message = error ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << message;
}

// The files beside `file` that the store moved aside ("<name>.broken-..."), without
// SQLite's -wal and -shm companions.
inline std::vector<std::filesystem::path> BrokenFilesBeside(const std::filesystem::path& file) {
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
    std::string name = entry.path().filename().string();
    if (name.rfind(file.filename().string() + ".broken-", 0) == 0 && name.find("-wal") == std::string::npos &&
        name.find("-shm") == std::string::npos)
      found.push_back(entry.path());
  }
  return found;
}

}  // namespace test_support
