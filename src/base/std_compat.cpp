// Replacements for the floating-point std::to_chars: see std_compat.h. A
// standard library that has them compiles nothing here.
#include "base/std_compat.h"

#if !defined(__cpp_lib_to_chars)

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace rigidsum::compat {
namespace {

// printf's text of `value` with `precision` (%.*e, %.*f or %.*g).
std::string Printed(const char* format, int precision, double value) {
  char small[64];
  const int length = std::snprintf(small, sizeof small, format, precision, value);
  if (length < 0) return {};
  if (static_cast<std::size_t>(length) < sizeof small) return std::string(small, static_cast<std::size_t>(length));
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  std::snprintf(text.data(), text.size(), format, precision, value);
  text.resize(static_cast<std::size_t>(length));
  return text;
}

std::to_chars_result Put(char* first, char* last, const std::string& text) {
  if (static_cast<std::size_t>(last - first) < text.size()) return {last, std::errc::value_too_large};
  std::memcpy(first, text.data(), text.size());
  return {first + text.size(), std::errc()};
}

}  // namespace

std::to_chars_result to_chars(char* first, char* last, double value) {
  if (!std::isfinite(value)) return Put(first, last, Printed("%.*g", 0, value));
  // The fewest significant digits that read back as the value; the nearest
  // text of that many digits is snprintf's, which rounds correctly.
  std::string scientific;
  int digits = 1;
  for (; digits < 17; ++digits) {
    scientific = Printed("%.*e", digits - 1, value);
    if (std::strtod(scientific.c_str(), nullptr) == value) break;
  }
  if (digits == 17) scientific = Printed("%.*e", 16, value);
  // The same digits in the fixed form: as many places after the point as
  // the last of them stands from it (none for a whole number, which %.0f
  // writes out in full).
  const int exponent = std::atoi(scientific.c_str() + scientific.find('e') + 1);
  const int places = digits - 1 - exponent;
  const std::string fixed = Printed("%.*f", places > 0 ? places : 0, value);
  return Put(first, last, fixed.size() <= scientific.size() ? fixed : scientific);
}

std::to_chars_result to_chars(char* first, char* last, double value, chars_format format, int precision) {
  const char* conversion = format == chars_format::scientific ? "%.*e" : format == chars_format::fixed ? "%.*f" : "%.*g";
  return Put(first, last, Printed(conversion, precision, value));
}

}  // namespace rigidsum::compat

#endif
