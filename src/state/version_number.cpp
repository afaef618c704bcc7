/*
 * Turns dotted version texts into four comparable integers and back. Parse fills the components
 * from the left and leaves absent ones at -1, and both CompareTo and ToString rely on that marker.
 * Leading zeros are lost on the way: "1.02" parses as 1.2 and prints so.
 */
#include "state/version_number.h"

#include <charconv>
#include <vector>

namespace Corvane {

std::optional<VersionNumber> VersionNumber::Parse(const std::string& text) {
  std::vector<int> parts;
  const char* cursor = text.data();
  const char* end = text.data() + text.size();
  while (true) {
    if (cursor == end || *cursor < '0' || *cursor > '9') return std::nullopt;  // empty part, sign, blank
    int value = 0;
    auto [next, error] = std::from_chars(cursor, end, value);
    if (error != std::errc()) return std::nullopt;  // too large for an int
    parts.push_back(value);
    if (parts.size() > 4) return std::nullopt;
    cursor = next;
    if (cursor == end) break;
    if (*cursor != '.') return std::nullopt;
    // With the point consumed, the loop must find a digit next, so "1." and "1..2" fail at its
    // first test.
    ++cursor;
  }
  if (parts.size() < 2) return std::nullopt;
  VersionNumber v;
  v.major = parts[0];
  v.minor = parts[1];
  if (parts.size() > 2) v.build = parts[2];
  if (parts.size() > 3) v.revision = parts[3];
  return v;
}

int VersionNumber::CompareTo(const VersionNumber& other) const {
  // Absent parts take part as -1, so 1.0 against 1.0.0 differs at the third place, -1 against 0,
  // and gives -1.
  const int mine[] = {major, minor, build, revision};
  const int theirs[] = {other.major, other.minor, other.build, other.revision};
  for (int i = 0; i < 4; ++i) {
    if (mine[i] != theirs[i]) return mine[i] > theirs[i] ? 1 : -1;
  }
  return 0;
}

std::string VersionNumber::ToString() const {
  std::string out = std::to_string(major) + "." + std::to_string(minor);
  if (build >= 0) out += "." + std::to_string(build);
  // The revision is printed only after a build; alone it would stand in third place and read back
  // as the build.
  if (build >= 0 && revision >= 0) out += "." + std::to_string(revision);
  return out;
}

}  // namespace Corvane
