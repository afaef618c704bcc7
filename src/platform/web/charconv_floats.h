// Emscripten 3.1.6's C++ library has std::to_chars and std::from_chars for whole
// numbers only. The browser build includes this header before every source file so
// the game's float conversions compile there with the standard's meaning: to_chars
// writes the shortest text that reads back the same value, from_chars reads the plain
// decimal form (no leading space or '+', no hexadecimal).
#pragma once

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#if defined(__EMSCRIPTEN__) && !defined(TANGLE_CHARCONV_FLOATS)
#define TANGLE_CHARCONV_FLOATS

namespace tangle_charconv {

template <class T>
std::to_chars_result Write(char* first, char* last, T value) {
  char buffer[64];
  int length = 0;
  for (int digits = 1; digits <= 17; ++digits) {
    length = std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
    T back = static_cast<T>(std::strtod(buffer, nullptr));
    if (back == value || std::isnan(value)) break;
  }
  if (length < 0 || length > last - first) return {last, std::errc::value_too_large};
  std::memcpy(first, buffer, static_cast<size_t>(length));
  return {first + length, std::errc()};
}

template <class T>
std::from_chars_result Read(const char* first, const char* last, T& value) {
  std::string text(first, last);
  const size_t sign = !text.empty() && text[0] == '-' ? 1 : 0;
  if (text.size() <= sign || text[sign] == '+' || std::isspace(static_cast<unsigned char>(text[sign])) ||
      std::isspace(static_cast<unsigned char>(text[0])))
    return {first, std::errc::invalid_argument};
  // "0x1" is the number 0 followed by other text, not hexadecimal.
  if (text.size() > sign + 1 && text[sign] == '0' && (text[sign + 1] == 'x' || text[sign + 1] == 'X'))
    text.resize(sign + 1);
  char* end = nullptr;
  double parsed = std::strtod(text.c_str(), &end);
  if (end == text.c_str()) return {first, std::errc::invalid_argument};
  const char* stop = first + (end - text.c_str());
  if (std::isinf(parsed) && !std::isinf(std::strtod("inf", nullptr) * 0 + parsed)) return {stop, std::errc::result_out_of_range};
  value = static_cast<T>(parsed);
  return {stop, std::errc()};
}

}  // namespace tangle_charconv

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
