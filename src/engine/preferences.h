// Key-value preference store: whole numbers, floats and texts by key. Each value keeps
// its type; reading it as another type gives the caller's default.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class Log;

class PreferenceStore {
 public:
  virtual ~PreferenceStore() = default;

  virtual bool HasKey(const std::string& key) = 0;
  virtual int GetInt(const std::string& key, int defaultValue = 0) = 0;
  virtual float GetFloat(const std::string& key, float defaultValue = 0.0f) = 0;
  virtual std::string GetString(const std::string& key, const std::string& defaultValue = "") = 0;
  virtual void SetInt(const std::string& key, int value) = 0;
  virtual void SetFloat(const std::string& key, float value) = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  virtual void DeleteKey(const std::string& key) = 0;
  virtual void DeleteAll() = 0;
  // Every write is already durable when it returns; Save exists for callers that
  // flush explicitly and is cheap.
  virtual void Save() = 0;

  // Read-merge-write of one key, for values that other writers (a second game on the
  // same store) may change too: `merge` gets what the store holds under the key right
  // now (nullopt when absent or of another type) and returns the value to keep, which
  // is also returned. A shared store runs this as one transaction on that key alone, so
  // what another writer stored in between is merged instead of overwritten. The plain
  // form here reads and writes through the getters and setters above.
  using IntMerge = std::function<int(std::optional<int> stored)>;
  using StringMerge = std::function<std::string(const std::optional<std::string>& stored)>;
  virtual int UpdateInt(const std::string& key, const IntMerge& merge);
  virtual std::string UpdateString(const std::string& key, const StringMerge& merge);
};

// Values held in memory only (tests, and the fallback when no file can be used). The
// desktop's SQLite file store is in platform/desktop/sqlite_preferences.h.
std::unique_ptr<PreferenceStore> MakeMemoryPreferences();

}  // namespace engine
