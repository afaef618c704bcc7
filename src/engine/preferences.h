// Key-value preference store: whole numbers, floats and texts by key. Each value keeps
// its type; reading it as another type gives the caller's default.
#pragma once

#include <filesystem>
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
};

// Values held in memory only (tests, and the fallback when no file can be used). The
// desktop's SQLite file store is in platform/desktop/sqlite_preferences.h.
std::unique_ptr<PreferenceStore> MakeMemoryPreferences();

}  // namespace engine
