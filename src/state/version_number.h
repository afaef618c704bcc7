// An app version number: two to four non-negative whole numbers joined by points
// (major, minor, build, revision). Compared component by component from the left; a
// missing component is lower than any present one, so 1.0 < 1.0.0.
#pragma once

#include <optional>
#include <string>

namespace Corvane {

struct VersionNumber {
  int major = 0;
  int minor = 0;
  int build = -1;     // -1: not given
  int revision = -1;  // -1: not given

  // Nothing when the text is not such a number.
  static std::optional<VersionNumber> Parse(const std::string& text);

  // 1 when this is greater than other, 0 when equal, -1 when lower.
  int CompareTo(const VersionNumber& other) const;
  std::string ToString() const;
};

}  // namespace Corvane
