// Text helpers of the input passes and the console dialogue: the name and
// the echo of a line are its characters without the trailing blanks.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace rigidsum {

// The first `length` characters of `text` without their trailing blanks
// (only blanks are trimmed):  TrimmedName("Tube  \t  ", 10) -> "Tube  \t"
inline std::string_view TrimmedName(const char* text, int length) {
  // A name is mostly padding: skip it eight blanks at a time, then one by one.
  constexpr std::uint64_t EIGHT_BLANKS = 0x2020202020202020u;
  while (length >= 8) {
    std::uint64_t word;
    std::memcpy(&word, text + length - 8, 8);
    if (word != EIGHT_BLANKS) break;
    length -= 8;
  }
  while (length > 0 && text[length - 1] == ' ') --length;
  return {text, static_cast<std::size_t>(length)};
}

}  // namespace rigidsum
