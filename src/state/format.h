// Composite formatting for keys and log texts: "{0}", "{1}", ... in a pattern are
// replaced by the text of the matching argument ("MAP_{0}_{1}_DATA" with 1 and 3
// gives "MAP_1_3_DATA"). Whole numbers print in decimal, floats in their shortest
// form ("3" for 3.0f), booleans as "True"/"False", texts verbatim. "{{" and "}}"
// give single braces; a placeholder without a matching argument is left as it stands.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <type_traits>

namespace Corvane {

std::string FormatArgText(std::string_view text);
std::string FormatArgText(const std::string& text);
// Without this a string literal would convert to bool before string_view.
std::string FormatArgText(const char* text);
std::string FormatArgText(bool value);
std::string FormatArgText(long long value);
std::string FormatArgText(unsigned long long value);
std::string FormatArgText(double value);
std::string FormatArgText(float value);

template <class T>
std::string FormatArgText(const T& value)
  requires std::is_integral_v<T> && (!std::is_same_v<T, bool>)
{
  if constexpr (std::is_signed_v<T>)
    return FormatArgText(static_cast<long long>(value));
  else
    return FormatArgText(static_cast<unsigned long long>(value));
}

// Replaces the placeholders of pattern by texts[index].
std::string FormatTexts(std::string_view pattern, const std::string* texts, std::size_t count);

template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
  const std::array<std::string, sizeof...(Args)> texts{FormatArgText(args)...};
  return FormatTexts(pattern, texts.data(), texts.size());
}

// A whole number with group separators and no decimals ("1,234", "-1,234").
std::string GroupedNumber(long long value);

}  // namespace Corvane
