// Fuzz target: the free-format value reader on one data line, both kinds of
// line (a code and six numbers, nine coordinates); checking a line without
// keeping its values must give the status and item that reading gives.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "input/free_format.h"
#include "input/input_file.h"

using namespace rigidsum;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  char text[LINE_WIDTH];
  std::memset(text, ' ', LINE_WIDTH);
  std::memcpy(text, data, size < LINE_WIDTH ? size : LINE_WIDTH);
  Component cp;
  int item = 0;
  const std::string_view line(text, LINE_WIDTH);
  int checked_item = 0;
  int status = ReadCodeLine(line, cp, item);
  if (status != 0 && (item < 1 || item > 7)) __builtin_trap();
  if (CheckFreeFormat(line, true, 7, checked_item) != status || checked_item != item) __builtin_trap();
  status = ReadPointLine(line, cp, item);
  if (status != 0 && (item < 1 || item > 9)) __builtin_trap();
  if (CheckFreeFormat(line, false, 9, checked_item) != status || checked_item != item) __builtin_trap();
  return 0;
}
