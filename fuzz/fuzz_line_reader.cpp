// Fuzz target: the line reader, through the two ways of reading an input:
// ReadFile on a regular file (read ahead in whole blocks) and ParseText on
// the same bytes in memory. Both must take the same lines, count the same
// components and stop in the same place; each line taken is at most 80
// characters without trailing blanks, holds no line end, and there are no
// more lines than line ends + 1. The sink of ReadOptions::echo must see
// exactly the lines that Reading::lines keeps (ReadOptions::keep_lines).
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "file_bytes.h"
#include "rigidsum/reading.h"

using namespace rigidsum;

namespace {

// The columns of a line that are read (docs/input.md).
constexpr std::size_t LINE_WIDTH = 80;

struct EchoCopy final : LineSink {
  std::string lines;
  void Line(std::string_view text) override { lines.append(text).push_back('\n'); }
};

bool SameReading(const Reading& a, const Reading& b) {
  if (a.count != b.count || a.line_count != b.line_count || a.lines != b.lines) return false;
  if (a.components.size() != b.components.size()) return false;
  const ReadStop& s = a.stop;
  const ReadStop& t = b.stop;
  return s.reason == t.reason && s.line == t.line && s.item == t.item && s.text == t.text &&
         s.values == t.values && s.needed == t.needed && s.past_column_80 == t.past_column_80 &&
         s.blank_tail == t.blank_tail && s.error == t.error;
}

// One file per process, rewritten for each input and removed at exit. The
// path is never freed, so that the exit handler can still read it.
const std::string& InputPath() {
  static const std::string* path = [] {
    const char* tmp = std::getenv("TMPDIR");
    auto* pattern = new std::string(std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") +
                                    "/fuzz-line-reader-XXXXXX");
    const int fd = mkstemp(pattern->data());
    if (fd < 0) __builtin_trap();
    close(fd);
    std::atexit([] { unlink(InputPath().c_str()); });
    return pattern;
  }();
  return *path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  EchoCopy sink;
  ReadOptions options;
  options.echo = &sink;
  options.keep_lines = true;
  const Reading in_memory = ParseText(text, options);
  if (sink.lines != in_memory.lines) __builtin_trap();

  long ends = 0;
  for (std::size_t i = 0; i < size; ++i) ends += data[i] == '\n' || data[i] == '\r';
  if (in_memory.line_count > ends + 1) __builtin_trap();
  long lines = 0;
  for (std::size_t start = 0; start < in_memory.lines.size(); ++lines) {
    const std::size_t end = in_memory.lines.find('\n', start);
    const std::string_view line = std::string_view(in_memory.lines).substr(start, end - start);
    if (line.size() > LINE_WIDTH || line.find('\r') != std::string_view::npos) __builtin_trap();
    if (!line.empty() && line.back() == ' ') __builtin_trap();
    start = end + 1;
  }
  if (lines != in_memory.line_count) __builtin_trap();

  if (!WriteFileBytes(InputPath(), data, size)) __builtin_trap();
  Reading from_file;
  ReadOptions keep;
  keep.keep_lines = true;
  if (ReadFile(InputPath(), from_file, keep)) __builtin_trap();
  if (!SameReading(in_memory, from_file)) __builtin_trap();
  return 0;
}
