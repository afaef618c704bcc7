#include "engine/preferences.h"

namespace engine {

// Reading with two different defaults tells a stored value of the asked type from an
// absent one or one of another type, which give back whichever default was asked for.
int PreferenceStore::UpdateInt(const std::string& key, const IntMerge& merge) {
  std::optional<int> stored;
  if (HasKey(key)) {
    const int first = GetInt(key, 0);
    if (first != 0 || GetInt(key, 1) == 0) stored = first;
  }
  const int merged = merge(stored);
  SetInt(key, merged);
  return merged;
}

std::string PreferenceStore::UpdateString(const std::string& key, const StringMerge& merge) {
  std::optional<std::string> stored;
  if (HasKey(key)) {
    std::string first = GetString(key, "");
    if (!first.empty() || GetString(key, "x") != "x") stored = std::move(first);
  }
  std::string merged = merge(stored);
  SetString(key, merged);
  return merged;
}

}  // namespace engine
