// The buffered writer: records that straddle its buffer reach a file whole
// and in order, a failed write is sticky, the console passes each record on
// at once, and a string in memory holds each record as soon as it is written.
#include "report/out_file.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "test_files.h"

namespace rigidsum {
namespace {

// Records of every kind and of several sizes, enough of them to fill the
// buffer many times over at uneven places.
void WriteManyRecords(OutFile& file) {
  for (int i = 0; i < 12000; ++i) {
    WriteLabelled(file, "IxxCO,IyyCO,IzzCO=", {i * 0.5, -1.0 / (i + 1), 1e100 * i});
    WriteFree(file, "Component ", i, "  weight=", i / 7.0);
    if (i % 3 == 0) WriteFree(file, " ");
    if (i % 5 == 0) WriteEigenvector(file, i % 4, 1.0, i * 1e-3, -0.5);
  }
}

class OutFileTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("rigidsum-out-file-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string Path(const char* name) const { return (dir_ / name).string(); }

  std::filesystem::path dir_;
};

TEST_F(OutFileTest, FileReceivesWhatMemoryReceives) {
  for (bool crlf : {true, false}) {
    SCOPED_TRACE(crlf ? "CR LF" : "LF");
    static OutFile memory_file, disk_file;
    std::string memory;
    AttachMemory(memory_file, "memory", &memory, crlf);
    WriteManyRecords(memory_file);
    ASSERT_GT(memory.size(), 10 * sizeof memory_file.buffer);

    const std::string path = Path("records");
    ASSERT_EQ(CreateOutFile(disk_file, path.c_str()), 0);
    disk_file.crlf = crlf;
    WriteManyRecords(disk_file);
    EXPECT_TRUE(FlushOutFile(disk_file));
    ::close(disk_file.fd);
    const std::string on_disk = ReadFile(path);
    EXPECT_TRUE(on_disk == memory) << FirstDifference(memory, on_disk);
  }
}

TEST_F(OutFileTest, MemoryHoldsEachRecordWithoutAFlush) {
  static OutFile file;
  std::string text;
  AttachMemory(file, "standard output", &text, false);
  WriteFree(file, "first");
  EXPECT_EQ(text, " first\n");
  WriteLabelled(file, "x", {1.0});
  EXPECT_EQ(text, " first\nx  1.00000E+00\n");
}

// The first errno stays, and nothing is written after it, even to a
// descriptor that would take it.
TEST_F(OutFileTest, FailedWriteIsSticky) {
  static OutFile file;
  const int read_only = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  ASSERT_GE(read_only, 0);
  AttachOutFile(file, "rigidsum.out", read_only, true, false);
  WriteManyRecords(file);  // more than a buffer: the first flush fails
  EXPECT_EQ(file.error, EBADF);

  const std::string path = Path("after");
  const int writable = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  ASSERT_GE(writable, 0);
  file.fd = writable;
  WriteManyRecords(file);
  WriteMatrixRow(file, 1, 2, 3);
  EXPECT_FALSE(FlushOutFile(file));
  EXPECT_EQ(file.error, EBADF);
  EXPECT_EQ(ReadFile(path), "");
  ::close(read_only);
  ::close(writable);
}

// A console flushes each record: the other end of the pipe has it at once.
TEST_F(OutFileTest, ConsolePassesEachRecordOn) {
  int ends[2];
  ASSERT_EQ(::pipe2(ends, O_CLOEXEC | O_NONBLOCK), 0);
  static OutFile console;
  AttachOutFile(console, "standard output", ends[1], false, true);
  auto pending = [&] {
    char buf[256];
    const ssize_t n = ::read(ends[0], buf, sizeof buf);
    return n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string();
  };
  WriteFree(console, "Enter the name of the input file: ");
  EXPECT_EQ(pending(), " Enter the name of the input file: \n");
  WriteFree(console, 3, " objects read from input file");
  EXPECT_EQ(pending(), "           3  objects read from input file\n");
  WriteText(console, "rigidsum: warning");
  EXPECT_EQ(pending(), "rigidsum: warning\n");
  EXPECT_EQ(console.used, 0u);
  ::close(ends[0]);
  ::close(ends[1]);
}

}  // namespace
}  // namespace rigidsum
