// Fuzz target: the free-format value reader on one data line, both kinds of
// line (a code and six numbers, nine coordinates).
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "input/input_file.h"

using namespace rigidsum;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  char text[LINE_WIDTH];
  std::memset(text, ' ', LINE_WIDTH);
  std::memcpy(text, data, size < LINE_WIDTH ? size : LINE_WIDTH);
  Component cp;
  int item = 0;
  int status = ReadCodeLine(text, cp, item);
  if (status != 0 && (item < 1 || item > 7)) __builtin_trap();
  status = ReadPointLine(text, cp, item);
  if (status != 0 && (item < 1 || item > 9)) __builtin_trap();
  return 0;
}
