// The shared pieces of the messages: see describe_parts.h.
#include "report/describe_parts.h"

#include <cstdio>

#include "base/std_compat.h"

namespace rigidsum {

std::string Shortest(double value) {
  // to_chars writes no terminating null, so the string is made from the start and the returned
  // end. The shortest form of a double takes at most 24 characters, which fits.
  char text[32];
  return std::string(text, compat::to_chars(text, text + sizeof text, value).ptr);
}

std::string SixDigits(double value) {
  char text[32];
  return std::string(text, compat::to_chars(text, text + sizeof text, value, compat::chars_format::general, 6).ptr);
}

std::string ComponentLabel(long number, std::string_view name) {
  std::string shown;
  for (char ch : name) {
    // Through unsigned char, bytes of 0x80 and above are not negative and pass unchanged, which
    // keeps UTF-8 names readable. A tab becomes \x09.
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c == 0x7F) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      shown += hex;
    } else {
      shown.push_back(ch);
    }
  }
  return "component " + std::to_string(number) + " (" + shown + "): ";
}

std::string SystemReason(std::error_code error) { return error.message(); }

}  // namespace rigidsum
