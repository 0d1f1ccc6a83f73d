// Line reader: see line_reader.h.
#include "input/line_reader.h"

#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstring>

namespace rigidsum {

namespace {

// Reads what the file has ready, at most a block: read(2) returns a console
// answer or a pipe's content without waiting for a whole block. A stream
// with no descriptor (one a program made with fopencookie) is read through
// stdio. Returns the bytes read, 0 at the end, -1 with errno on a failure.
long ReadSome(std::FILE* file, char* buffer, std::size_t size) {
  const int fd = fileno(file);
  if (fd < 0) {
    const std::size_t n = std::fread(buffer, 1, size, file);
    if (n == 0 && std::ferror(file)) return -1;
    return static_cast<long>(n);
  }
  for (;;) {
    const ssize_t n = ::read(fd, buffer, size);
    if (n >= 0 || errno != EINTR) return n;
  }
}

// Reads the next block. Returns false when no character is left: at the end
// of the file, or after a failed read (whose errno waits in failed_read).
bool Refill(LineReader& reader) {
  if (reader.file == nullptr) return false;  // a text in memory is one block
  if (reader.failed_read != 0) return false;
  const long n = ReadSome(reader.file, reader.block, sizeof reader.block);
  reader.next = reader.end = reader.block;
  if (n < 0) {
    reader.failed_read = errno != 0 ? errno : EIO;
    return false;
  }
  reader.end = reader.block + n;
  return n > 0;
}

int NextChar(LineReader& reader) {
  if (reader.next == reader.end && !Refill(reader)) return EOF;
  return static_cast<unsigned char>(*reader.next++);
}

// The first CR or LF in [p, end), or end.
const char* LineEnd(const char* p, const char* end) {
  const std::size_t size = static_cast<std::size_t>(end - p);
  const void* lf = std::memchr(p, '\n', size);
  const char* limit = lf != nullptr ? static_cast<const char*>(lf) : end;
  const void* cr = std::memchr(p, '\r', static_cast<std::size_t>(limit - p));
  return cr != nullptr ? static_cast<const char*>(cr) : limit;
}

bool IsBlankOrTab(int c) { return c == ' ' || c == '\t'; }

// True when [p, end) holds a character other than a blank or a tab.
bool HasText(const char* p, const char* end) {
  for (; p < end; ++p)
    if (!IsBlankOrTab(static_cast<unsigned char>(*p))) return true;
  return false;
}

// A UTF-8 byte-order mark at the start of a file belongs to no line.
void SkipByteOrderMark(LineReader& reader) {
  reader.at_start = false;
  if (reader.next == reader.end && !Refill(reader)) return;
  if (reader.end - reader.next >= 3 && std::memcmp(reader.next, "\xEF\xBB\xBF", 3) == 0) reader.next += 3;
}

// Where a run-on past column 80 ends: what ends an item.
bool EndsItem(int c) { return c == ' ' || c == '\t' || c == ',' || c == '/'; }

// Takes the bytes [p, end) past column 80 into the run-on while it lasts;
// `open` turns false at the first byte that ends an item.
void TakeRunOn(LineReader& reader, bool& open, const char* p, const char* end) {
  for (; open && p < end; ++p) {
    if (EndsItem(static_cast<unsigned char>(*p))) {
      open = false;
    } else if (reader.run_on_length < LineReader::RUN_ON_WIDTH) {
      reader.run_on[reader.run_on_length++] = *p;
    } else {
      open = false;
    }
  }
}

void Mix(LineChecksum& sum, std::uint64_t word) {
  sum.hash = (sum.hash ^ word) * 0x9E3779B97F4A7C15u;
  sum.hash ^= sum.hash >> 29;
}

}  // namespace

void AddBytes(LineChecksum& sum, const char* p, std::size_t n) {
  sum.line_bytes += n;
  // Words are the line's bytes 8k to 8k + 7, however the line arrives.
  for (; n > 0 && sum.held != 0; --n) {
    sum.word |= std::uint64_t{static_cast<unsigned char>(*p++)} << (8 * sum.held);
    if (++sum.held == 8) {
      Mix(sum, sum.word);
      sum.word = 0;
      sum.held = 0;
    }
  }
  for (; n >= 8; p += 8, n -= 8) {
    std::uint64_t word;
    std::memcpy(&word, p, 8);
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
    Mix(sum, word);
  }
  for (; n > 0; --n) sum.word |= std::uint64_t{static_cast<unsigned char>(*p++)} << (8 * sum.held++);
}

void EndLine(LineChecksum& sum) {
  if (sum.held != 0) Mix(sum, sum.word);
  Mix(sum, sum.line_bytes ^ 0xA5A5000000000000u);  // the line's end, and its length
  sum.word = 0;
  sum.held = 0;
  sum.line_bytes = 0;
}

bool ReadLine(LineReader& reader, char text[LINE_WIDTH]) {
  if (reader.at_start) SkipByteOrderMark(reader);
  int c = NextChar(reader);
  if (reader.skip_lf) {
    reader.skip_lf = false;
    if (c == '\n') c = NextChar(reader);
  }
  int n = 0;
  bool past_width = false;
  bool run_on = true;  // column 81 onwards may still run on from column 80
  reader.run_on_length = 0;
  while (c != EOF && c != '\n' && c != '\r') {
    // c starts a run of the line's characters; the rest of the run is in the block.
    if (n < LINE_WIDTH) {
      text[n++] = static_cast<char>(c);
    } else {
      if (!IsBlankOrTab(c)) past_width = true;
      if (run_on) {
        const char byte = static_cast<char>(c);
        TakeRunOn(reader, run_on, &byte, &byte + 1);
      }
    }
    const char* run = reader.next;
    const char* p = LineEnd(run, reader.end);
    // c is the byte just before the run, in the same block.
    if (reader.checksum != nullptr) AddBytes(*reader.checksum, run - 1, static_cast<std::size_t>(p - run) + 1);
    const std::size_t room = static_cast<std::size_t>(LINE_WIDTH - n);
    const std::size_t kept = static_cast<std::size_t>(p - run) < room ? static_cast<std::size_t>(p - run) : room;
    std::memcpy(text + n, run, kept);
    n += static_cast<int>(kept);
    if (!past_width && run + kept < p) past_width = HasText(run + kept, p);
    if (run_on && run + kept < p) TakeRunOn(reader, run_on, run + kept, p);
    reader.next = p;
    c = NextChar(reader);
  }
  if (c == EOF && reader.failed_read != 0) {
    if (reader.error == 0) reader.error = reader.failed_read;
    return false;
  }
  if (c == EOF && n == 0) return false;
  std::memset(text + n, ' ', static_cast<std::size_t>(LINE_WIDTH - n));
  if (c == '\r') reader.skip_lf = true;
  if (reader.checksum != nullptr) EndLine(*reader.checksum);
  ++reader.line_number;
  reader.length = n;
  reader.past_width = past_width;
  return true;
}

void AttachText(LineReader& reader, std::string_view text) {
  reader.file = nullptr;
  reader.memory = text;
  reader.next = text.data();
  reader.end = text.data() + text.size();
  reader.at_start = true;
}

bool RewindReader(LineReader& reader) {
  reader.skip_lf = false;
  reader.line_number = 0;
  reader.error = 0;
  reader.failed_read = 0;
  reader.at_start = true;
  if (reader.file == nullptr) {
    reader.next = reader.memory.data();
    reader.end = reader.memory.data() + reader.memory.size();
    return true;
  }
  reader.next = reader.end = nullptr;
  std::clearerr(reader.file);
  const int fd = fileno(reader.file);
  if (fd < 0) return std::fseek(reader.file, 0L, SEEK_SET) == 0;
  return ::lseek(fd, 0, SEEK_SET) == 0;
}

}  // namespace rigidsum
