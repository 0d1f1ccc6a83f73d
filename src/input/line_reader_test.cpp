// The line reader on real files: every line ending, a last line without one,
// bytes of any value, the 80-column cut, lines of megabytes, rewinding, a
// failed read, and a console answer ended by a lone CR that must not wait for
// more input.
#include "input/line_reader.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <future>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace rigidsum {
namespace {

// A temporary file holding `bytes`, positioned at its start.
std::FILE* FileWith(const std::string& bytes) {
  std::FILE* f = std::tmpfile();
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::rewind(f);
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

struct LineCase {
  std::string bytes;
  std::vector<std::string> lines;  // before padding to 80 columns
};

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
  };
  for (const LineCase& c : cases) {
    std::FILE* f = FileWith(c.bytes);
    LineReader reader{f};
    std::vector<std::string> want;
    for (const std::string& line : c.lines) want.push_back(Padded(line));
    std::vector<std::string> got = ReadAll(reader);
    EXPECT_EQ(got, want) << "[" << Printable(c.bytes) << "]";
    EXPECT_EQ(reader.line_number, static_cast<long>(want.size())) << Printable(c.bytes);
    EXPECT_EQ(reader.error, 0);
    std::fclose(f);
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
  for (const LineCase& c : cases) {
    std::FILE* f = FileWith(c.bytes);
    LineReader reader{f};
    std::vector<std::string> want;
    for (const std::string& line : c.lines) want.push_back(Padded(line));
    EXPECT_EQ(ReadAll(reader), want) << Printable(c.bytes.substr(c.bytes.size() - 8));
    std::fclose(f);
  }
}

// A CR that ended the last line read before the rewind must not swallow the
// LF that the file starts with.
TEST(LineReaderTest, RewindStartsAfresh) {
  std::FILE* f = FileWith("\nx\r");
  LineReader reader{f};
  const std::vector<std::string> want = {Padded(""), Padded("x")};
  EXPECT_EQ(ReadAll(reader), want);
  ASSERT_TRUE(RewindReader(reader));
  EXPECT_EQ(reader.line_number, 0);
  EXPECT_EQ(ReadAll(reader), want);
  std::fclose(f);
}

TEST(LineReaderTest, FailedReadEndsTheLinesWithItsReason) {
  std::FILE* f = std::fopen(".", "rb");  // opens, but every read fails
  ASSERT_NE(f, nullptr);
  LineReader reader{f};
  char text[LINE_WIDTH];
  EXPECT_FALSE(ReadLine(reader, text));
  EXPECT_EQ(reader.error, EISDIR);
  EXPECT_EQ(reader.line_number, 0);
  std::fclose(f);
}

// An answer typed on the console and ended by a lone CR is complete at once;
// the reader must not block waiting to see whether an LF follows.
TEST(LineReaderTest, LoneCrAnswerDoesNotWaitForMoreInput) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  ASSERT_EQ(::write(fds[1], "name\r", 5), 5);
  std::FILE* f = ::fdopen(fds[0], "rb");
  LineReader reader{f};
  char text[LINE_WIDTH];
  auto pending = std::async(std::launch::async, [&] { return ReadLine(reader, text); });
  const bool answered = pending.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
  ::close(fds[1]);  // unblocks the reader if it is still waiting
  EXPECT_TRUE(answered) << "the reader waited for a character after the CR";
  EXPECT_TRUE(pending.get());
  EXPECT_EQ(std::string(text, LINE_WIDTH), Padded("name"));
  std::fclose(f);
}

}  // namespace
}  // namespace rigidsum
