// Fuzz target: the line reader over an in-memory file. Every line it returns
// is 80 characters, the count of lines never exceeds the line ends + 1, and
// reading ahead in whole blocks gives exactly the lines, lengths and count
// that taking the characters one by one gives.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "input/line_reader.h"

using namespace rigidsum;

namespace {

// Every line read, each with its kept length, and the count.
std::string ReadAllLines(const std::uint8_t* data, std::size_t size, bool whole_blocks, long& count) {
  std::FILE* f = fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
  if (f == nullptr) __builtin_trap();
  LineReader reader{f};
  reader.whole_blocks = whole_blocks;
  std::string lines;
  char text[LINE_WIDTH];
  while (ReadLine(reader, text)) {
    lines.append(text, LINE_WIDTH);
    lines += static_cast<char>(reader.length);
  }
  if (reader.error != 0) __builtin_trap();
  count = reader.line_number;
  std::fclose(f);
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  long ends = 0;
  for (std::size_t i = 0; i < size; ++i) ends += data[i] == '\n' || data[i] == '\r';
  long by_char = 0;
  long by_block = 0;
  const std::string one_by_one = ReadAllLines(data, size, false, by_char);
  const std::string blocks = ReadAllLines(data, size, true, by_block);
  if (by_char > ends + 1) __builtin_trap();
  if (blocks != one_by_one || by_block != by_char) __builtin_trap();
  return 0;
}
