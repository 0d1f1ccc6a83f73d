// Line reader: see line_reader.h.
#include "input/line_reader.h"

#include <cerrno>
#include <cstring>

namespace rigidsum {

bool ReadLine(LineReader& reader, char text[LINE_WIDTH]) {
  std::FILE* f = reader.file;
  std::memset(text, ' ', LINE_WIDTH);
  int c = getc_unlocked(f);
  if (reader.skip_lf) {
    reader.skip_lf = false;
    if (c == '\n') c = getc_unlocked(f);
  }
  // The first 80 characters are kept, the rest of the line only passed over.
  int n = 0;
  while (c != EOF && c != '\n' && c != '\r' && n < LINE_WIDTH) {
    text[n++] = static_cast<char>(c);
    c = getc_unlocked(f);
  }
  while (c != EOF && c != '\n' && c != '\r') c = getc_unlocked(f);
  if (c == EOF && std::ferror(f)) {
    if (reader.error == 0) reader.error = errno != 0 ? errno : EIO;
    return false;
  }
  if (c == EOF && n == 0) return false;
  // The LF after a CR is taken with the next read, so that a console answer
  // ending in CR is not held up waiting for one more character.
  if (c == '\r') reader.skip_lf = true;
  ++reader.line_number;
  reader.length = n;
  return true;
}

bool RewindReader(LineReader& reader) {
  reader.skip_lf = false;
  reader.line_number = 0;
  reader.error = 0;
  std::clearerr(reader.file);
  return std::fseek(reader.file, 0L, SEEK_SET) == 0;
}

}  // namespace rigidsum
