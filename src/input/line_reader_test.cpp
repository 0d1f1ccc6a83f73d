// The line reader on real files and on streams without a descriptor: every
// line ending, a last line without one, bytes of any value, the 80-column
// cut, lines and line ends across block boundaries, lines of megabytes,
// rewinding, a failed read, and console answers, ended by a lone CR or not
// ended at all, that must not wait for more input.
#include "input/line_reader.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <future>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "test_files.h"

namespace rigidsum {
namespace {

// A file with a descriptor is read with read(2), a stream without one (a
// program's own, made with fmemopen or fopencookie) through stdio: both must
// give the same lines, ends and failures.
const bool READ_MODES[] = {false, true};

std::string ModeName(bool stream) { return stream ? "stream without a descriptor" : "file"; }

// The bytes as a file with a descriptor, or as a stream without one (which
// reads them in place: they must outlive it).
std::FILE* Open(const std::string& bytes, bool stream) {
  if (!stream) return FileWith(bytes);
  // fmemopen wants at least one byte: an empty stream is one whose byte is read already.
  static const char empty = 0;
  std::FILE* f = fmemopen(const_cast<char*>(bytes.empty() ? &empty : bytes.data()),
                          bytes.empty() ? 1 : bytes.size(), "rb");
  if (bytes.empty()) std::fgetc(f);
  return f;
}

std::vector<std::string> ReadAll(LineReader& reader) {
  std::vector<std::string> lines;
  char text[LINE_WIDTH];
  while (ReadLine(reader, text)) lines.emplace_back(text, LINE_WIDTH);
  return lines;
}

std::string Padded(std::string text) {
  text.resize(LINE_WIDTH, ' ');
  return text;
}

std::string Printable(const std::string& s) {
  std::string out;
  for (unsigned char c : s) {
    if (c >= 0x20 && c < 0x7f) {
      out += static_cast<char>(c);
      continue;
    }
    char hex[8];
    std::snprintf(hex, sizeof hex, "\\x%02x", c);
    out += hex;
  }
  return out;
}

std::vector<std::string> EmptyLinesThen(std::size_t count, std::vector<std::string> rest) {
  std::vector<std::string> lines(count);
  lines.insert(lines.end(), rest.begin(), rest.end());
  return lines;
}

struct LineCase {
  std::string bytes;
  std::vector<std::string> lines;  // before padding to 80 columns
};

// Reads every line of the case one way or the other: the lines, padded, and
// their count, without a failure.
void ExpectLines(const LineCase& c, bool blocks, const std::string& shown) {
  std::FILE* f = Open(c.bytes, blocks);
  LineReader reader{f};
  std::vector<std::string> want;
  for (const std::string& line : c.lines) want.push_back(Padded(line));
  EXPECT_EQ(ReadAll(reader), want) << ModeName(blocks) << " [" << shown << "]";
  EXPECT_EQ(reader.line_number, static_cast<long>(want.size())) << ModeName(blocks) << " [" << shown << "]";
  EXPECT_EQ(reader.error, 0);
  std::fclose(f);
}

TEST(LineReaderTest, SplitsLinesAtEveryEnding) {
  const std::string col80(80, '8');
  const LineCase cases[] = {
      {"", {}},
      {"\n", {""}},
      {"\r", {""}},
      {"\r\n", {""}},
      {"a\nb\n", {"a", "b"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"last", {"last"}},
      {"a\r\nlast", {"a", "last"}},
      {"a\r\r\nb", {"a", "", "b"}},
      {"a\n\rb", {"a", "", "b"}},
      {"a\r\n\r\n", {"a", ""}},
      {"x\n\n\n", {"x", "", ""}},
      {"\n\r\n\r", {"", "", ""}},
      // Bytes of every kind are kept as they are, blanks and tabs included.
      {std::string("a\0b\n\0\n", 6), {std::string("a\0b", 3), std::string("\0", 1)}},
      {"\xff\xfe\x80 \xc3\x28\n", {"\xff\xfe\x80 \xc3\x28"}},
      {"\t x \t  \n", {"\t x \t  "}},
      // Only the first 80 columns are kept; the rest of the line is dropped.
      {col80 + "\nnext", {col80, "next"}},
      {col80 + "9\r\nnext", {col80, "next"}},
      {col80 + "tail that is not seen\rnext\n", {col80, "next"}},
      // Lines and line ends that straddle the 4096-byte blocks.
      {std::string(4095, '-') + "\r\nb", {std::string(80, '-'), "b"}},
      {std::string(4095, '-') + "\rb\r\n", {std::string(80, '-'), "b"}},
      {std::string(4090, '-') + "\nabcdefghij\n", {std::string(80, '-'), "abcdefghij"}},
      {std::string(4056, '\n') + col80 + "9\nz", EmptyLinesThen(4056, {col80, "z"})},
  };
  for (bool blocks : READ_MODES) {
    for (const LineCase& c : cases) ExpectLines(c, blocks, Printable(c.bytes.substr(0, 100)));
  }
}

TEST(LineReaderTest, LinesOfSeveralMegabytes) {
  const std::string huge(6 << 20, 'x');
  const std::string cut(80, 'x');
  const LineCase cases[] = {
      {huge + "\nafter", {cut, "after"}},
      {huge + "\r\nafter\r\n", {cut, "after"}},
      {huge + "\rafter", {cut, "after"}},
      {"first\n" + huge, {"first", cut}},
  };
  for (bool blocks : READ_MODES) {
    for (const LineCase& c : cases) ExpectLines(c, blocks, "..." + Printable(c.bytes.substr(c.bytes.size() - 8)));
  }
}

// A CR that ended the last line read before the rewind must not swallow the
// LF that the file starts with.
TEST(LineReaderTest, RewindStartsAfresh) {
  for (bool blocks : READ_MODES) {
    const std::string bytes = "\nx\r";  // a stream reads it in place
    std::FILE* f = Open(bytes, blocks);
    LineReader reader{f};
    const std::vector<std::string> want = {Padded(""), Padded("x")};
    EXPECT_EQ(ReadAll(reader), want) << ModeName(blocks);
    ASSERT_TRUE(RewindReader(reader));
    EXPECT_EQ(reader.line_number, 0);
    EXPECT_EQ(ReadAll(reader), want) << ModeName(blocks);
    // A rewind in the middle of a block starts again from the first line.
    ASSERT_TRUE(RewindReader(reader));
    char text[LINE_WIDTH];
    ASSERT_TRUE(ReadLine(reader, text));
    ASSERT_TRUE(RewindReader(reader));
    EXPECT_EQ(ReadAll(reader), want) << ModeName(blocks);
    std::fclose(f);
  }
}

// A file that serves `good` bytes and then fails every read with EIO.
struct Failing {
  std::string text;
  std::size_t good;
  std::size_t pos = 0;
};

ssize_t FailingRead(void* cookie, char* buf, std::size_t size) {
  Failing& f = *static_cast<Failing*>(cookie);
  if (f.pos >= f.good) {
    errno = EIO;
    return -1;
  }
  const std::size_t n = std::min(size, f.good - f.pos);
  std::memcpy(buf, f.text.data() + f.pos, n);
  f.pos += n;
  return static_cast<ssize_t>(n);
}

TEST(LineReaderTest, FailedReadEndsTheLinesWithItsReason) {
  std::FILE* dir = std::fopen(".", "rb");  // opens, but every read fails
  ASSERT_NE(dir, nullptr);
  LineReader reader{dir};
  char text[LINE_WIDTH];
  EXPECT_FALSE(ReadLine(reader, text));
  EXPECT_EQ(reader.error, EISDIR);
  EXPECT_EQ(reader.line_number, 0);
  std::fclose(dir);
  // The lines before the failure are read; the line it cuts short is not.
  for (std::size_t good : {std::size_t{6}, std::size_t{8}, std::size_t{5000}}) {
    Failing input{std::string(4998, '\n') + "one\ntwo\nthree", good};
    if (good < 4998) input.text = "one\ntwo\nthree";
    std::FILE* f = fopencookie(&input, "rb", {FailingRead, nullptr, nullptr, nullptr});
    ASSERT_NE(f, nullptr);
    LineReader failing{f};
    const std::vector<std::string> lines = ReadAll(failing);
    const std::size_t want = good == 6 ? 1 : good == 8 ? 2 : 4998;
    EXPECT_EQ(lines.size(), want) << "after " << good << " bytes";
    EXPECT_EQ(failing.error, EIO) << "after " << good << " bytes";
    std::fclose(f);
  }
}

// An answer typed on the console is complete when its line ends: ended by a
// lone CR (the reader must not wait to see whether an LF follows) or by an
// LF with nothing typed after it (it must not wait to fill a block); the
// next answer is read when it comes.
TEST(LineReaderTest, ConsoleAnswersDoNotWaitForMoreInput) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  std::FILE* f = ::fdopen(fds[0], "rb");
  LineReader reader{f};
  char text[LINE_WIDTH];
  for (const char* answer : {"name\r", "other\n"}) {
    ASSERT_EQ(::write(fds[1], answer, std::strlen(answer)), static_cast<ssize_t>(std::strlen(answer)));
    auto pending = std::async(std::launch::async, [&] { return ReadLine(reader, text); });
    const bool answered = pending.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    if (!answered) ::close(fds[1]);  // unblocks the reader, which still waits
    ASSERT_TRUE(answered) << "the reader waited for more input after " << Printable(answer);
    EXPECT_TRUE(pending.get());
    EXPECT_EQ(std::string(text, LINE_WIDTH), Padded(std::string(answer, std::strlen(answer) - 1)));
  }
  ::close(fds[1]);
  EXPECT_FALSE(ReadLine(reader, text));
  std::fclose(f);
}

}  // namespace
}  // namespace rigidsum
