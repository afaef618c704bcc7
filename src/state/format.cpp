/*
 * Turns arguments into text through overloads, then fills a pattern in one pass from left to
 * right. Inserted texts are not scanned again, so braces inside an argument come out unchanged.
 */
#include "state/format.h"

#include <charconv>

namespace Corvane {

std::string FormatArgText(std::string_view text) { return std::string(text); }
std::string FormatArgText(const std::string& text) { return text; }
// A null pointer gives an empty text, because building a std::string from null is undefined.
std::string FormatArgText(const char* text) { return text ? std::string(text) : std::string(); }
std::string FormatArgText(bool value) { return value ? "True" : "False"; }
std::string FormatArgText(long long value) { return std::to_string(value); }
std::string FormatArgText(unsigned long long value) { return std::to_string(value); }

std::string FormatArgText(double value) {
  char buffer[64];
  // to_chars writes no terminating zero, so the text's end comes from result.ptr. The shortest
  // form of a double fits easily in 64 characters.
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// Kept apart from double: 0.1f widened to double would print as 0.10000000149011612 instead of
// 0.1.
std::string FormatArgText(float value) {
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string FormatTexts(std::string_view pattern, const std::string* texts, std::size_t count) {
  std::string out;
  out.reserve(pattern.size() + 16);
  std::size_t i = 0;
  while (i < pattern.size()) {
    // "{{" and "}}" stand for a single brace.
    if ((pattern[i] == '{' || pattern[i] == '}') && i + 1 < pattern.size() && pattern[i + 1] == pattern[i]) {
      // Doubled braces are taken before placeholders, so "{{0}}" gives "{0}" and not the first
      // argument.
      out += pattern[i];
      i += 2;
      continue;
    }
    if (pattern[i] == '{') {
      std::size_t close = pattern.find('}', i + 1);
      if (close != std::string_view::npos && close > i + 1) {
        std::string_view digits = pattern.substr(i + 1, close - i - 1);
        std::size_t index = 0;
        auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
        // The whole text between the braces must be a number below count. Otherwise, as for "{x}"
        // or "{2}" with two arguments, the brace is copied below and the scan goes on after it.
        if (error == std::errc() && end == digits.data() + digits.size() && index < count) {
          out += texts[index];
          i = close + 1;
          continue;
        }
      }
    }
    out += pattern[i];
    ++i;
  }
  return out;
}

std::string GroupedNumber(long long value) {
  const bool negative = value < 0;
  // Unsigned, so the most negative value has a magnitude too.
  const unsigned long long magnitude = negative ? 0ull - static_cast<unsigned long long>(value) : value;
  const std::string digits = std::to_string(magnitude);
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes where a multiple of three digits remains: in 1234567 before index 1 (six left)
    // and index 4 (three left). Testing i > 0 keeps 123 from becoming ",123".
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return negative ? "-" + out : out;
}

}  // namespace Corvane
