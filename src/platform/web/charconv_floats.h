// Emscripten 3.1.6's C++ library has std::to_chars and std::from_chars for whole
// numbers only. The browser build includes this header before every source file so
// the game's float conversions compile there with the standard's meaning: to_chars
// writes the shortest text that reads back the same value, from_chars reads the plain
// decimal form (no leading space or '+', no hexadecimal).
#pragma once

#include <charconv>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#include <cctype>

// The conversions themselves, compiled everywhere so the desktop's tests can hold them
// against a complete C++ library.
namespace tangle_charconv {

// The fewest significant digits that read back as the same value, written fixed or
// with an exponent, whichever is shorter (fixed on a tie), as std::to_chars does.
template <class T>
std::to_chars_result Write(char* first, char* last, T value) {
  char scientific[64], fixed[400];
  int digits = 1;
  for (; digits < 17; ++digits) {
    std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, static_cast<double>(value));
    if (static_cast<T>(std::strtod(scientific, nullptr)) == value) break;
  }
  std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, static_cast<double>(value));
  const char* text = scientific;
  if (std::isfinite(value)) {
    const char* e = std::strchr(scientific, 'e');
    const int exponent = e ? std::atoi(e + 1) : 0;
    std::snprintf(fixed, sizeof fixed, "%.*f", std::max(0, digits - 1 - exponent), static_cast<double>(value));
    if (std::strlen(fixed) <= std::strlen(scientific)) text = fixed;
  }
  const auto length = static_cast<std::ptrdiff_t>(std::strlen(text));
  if (length > last - first) return {last, std::errc::value_too_large};
  std::memcpy(first, text, static_cast<size_t>(length));
  return {first + length, std::errc()};
}

template <class T>
std::from_chars_result Read(const char* first, const char* last, T& value) {
  std::string text(first, last);
  const size_t sign = !text.empty() && text[0] == '-' ? 1 : 0;
  if (text.size() <= sign || text[sign] == '+' || std::isspace(static_cast<unsigned char>(text[sign])))
    return {first, std::errc::invalid_argument};
  // "0x1" is the number 0 followed by other text, not hexadecimal.
  if (text.size() > sign + 1 && text[sign] == '0' && (text[sign + 1] == 'x' || text[sign + 1] == 'X'))
    text.resize(sign + 1);
  char* end = nullptr;
  double parsed = std::strtod(text.c_str(), &end);
  if (end == text.c_str()) return {first, std::errc::invalid_argument};
  const char* stop = first + (end - text.c_str());
  // A finite text too large for the type is out of range; "inf" itself is a value.
  const bool infinityWritten = std::tolower(static_cast<unsigned char>(text[sign])) == 'i';
  if (!infinityWritten && std::isinf(static_cast<T>(parsed))) return {stop, std::errc::result_out_of_range};
  value = static_cast<T>(parsed);
  return {stop, std::errc()};
}

}  // namespace tangle_charconv

#if defined(__EMSCRIPTEN__) && !defined(TANGLE_CHARCONV_FLOATS)
#define TANGLE_CHARCONV_FLOATS

namespace std {
inline to_chars_result to_chars(char* first, char* last, double value) { return tangle_charconv::Write(first, last, value); }
inline to_chars_result to_chars(char* first, char* last, float value) { return tangle_charconv::Write(first, last, value); }
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
  return tangle_charconv::Read(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value) {
  return tangle_charconv::Read(first, last, value);
}
}  // namespace std

#endif
