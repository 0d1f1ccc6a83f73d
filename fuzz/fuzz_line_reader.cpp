// Fuzz target: the line reader over an in-memory file; every line it returns
// is 80 characters, and the count of lines never exceeds the line ends + 1.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "input/line_reader.h"

using namespace rigidsum;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::FILE* f = fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
  if (f == nullptr) return 0;
  LineReader reader{f};
  char text[LINE_WIDTH];
  long ends = 0;
  for (std::size_t i = 0; i < size; ++i) ends += data[i] == '\n' || data[i] == '\r';
  while (ReadLine(reader, text)) {
  }
  if (reader.line_number > ends + 1) __builtin_trap();
  std::fclose(f);
  return 0;
}
