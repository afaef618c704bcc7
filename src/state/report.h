// Play report of one difficulty, stored as the JSON object {"p":..,"b":..,"r":..}.
#pragma once

#include <optional>
#include <string>

namespace Corvane {

struct iReport {
  int p = 0;  // boards finished at this difficulty
  int b = 0;  // boards among them finished with a badge
  int r = 0;  // boards counted for the badge share (b * 100 / r); grows with p

  // One more finished board, with or without a badge.
  void Save(bool badge);

  std::string ToJson() const;
  // Nothing when the text is not a JSON object whose members p, b and r (where
  // present) are whole numbers that fit an int. A missing member counts as 0.
  static std::optional<iReport> FromJson(const std::string& text);

  bool operator==(const iReport&) const = default;
};

}  // namespace Corvane
