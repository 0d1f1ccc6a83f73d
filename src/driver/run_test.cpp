// Whole runs in memory: the limit of 200 components; a file that changes
// after the scan, which ends the run with one line naming the file and where
// the second pass could not go on while the report keeps what the scan wrote
// (the input is a stream that serves one text until it is rewound and another
// one after); and the files a run cannot create.
#include "driver/run.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "driver/messages.h"
#include "test_files.h"

namespace rigidsum {
namespace {

// Runs the driver's passes over inputs held in memory or in a temporary directory and checks the
// outcome, the failure message and the bytes written. For a changing input, a custom stdio stream
// keeps its state in one struct that its read and seek callbacks share: the scan drains the first
// text, the seek to the start switches to the second, and the table read then meets different
// lines or an error. The other tests generate numbered components for RunText, or put a directory
// in the way of an output file for RunFile.
struct Changing {
  std::string text[2];  // before and after the rewind
  int pass = 0;
  std::size_t pos = 0;
  int error_after_rewind = 0;  // errno of every read after the rewind, 0 for none
};

// Hands out at most `size` bytes of the current pass's text. Once `pos` reaches the end, `n` is 0,
// which stdio takes as end of file; -1 with errno set makes it a read error instead.
ssize_t ChangingRead(void* cookie, char* buf, std::size_t size) {
  Changing& c = *static_cast<Changing*>(cookie);
  if (c.pass == 1 && c.error_after_rewind != 0) {
    errno = c.error_after_rewind;
    return -1;
  }
  const std::string& t = c.text[c.pass];
  const std::size_t n = std::min(size, t.size() - c.pos);
  std::memcpy(buf, t.data() + c.pos, n);
  c.pos += n;
  return static_cast<ssize_t>(n);
}

// Accepts only a seek to offset 0 from the start. `pass` never returns to 0, so a further rewind
// would serve the second text again.
int ChangingSeek(void* cookie, off64_t* offset, int whence) {
  Changing& c = *static_cast<Changing*>(cookie);
  if (*offset != 0 || whence != SEEK_SET) return -1;
  c.pass = 1;
  c.pos = 0;
  return 0;
}

const std::string TUBE = "Tube\n2 0.1 3 2 0 0 0\n0 0 0 20 0 0 0 0 0\n";
const std::string TUBE_ECHO = " Tube\r\n 2 0.1 3 2 0 0 0\r\n 0 0 0 20 0 0 0 0 0\r\n";

struct FailureCase {
  const char* what;
  Changing input;
  std::string scan_report;  // the copied lines and the count record
  std::string message;
};

TEST(ReadFailureTest, FileChangedAfterTheScan) {
  const FailureCase cases[] = {
      {"the file got shorter", {{TUBE + TUBE, TUBE}},
       TUBE_ECHO + TUBE_ECHO + "           2  objects read from input file\r\n",
       "rigidsum: cannot read changing.inp: the file ends before line 4\n"},
      {"a value became unreadable", {{TUBE + TUBE, TUBE + "Tube\n2 0.1 3 2 0 0 0\n0 0 0 20 0 x 0 0 0\n"}},
       TUBE_ECHO + TUBE_ECHO + "           2  objects read from input file\r\n",
       "rigidsum: cannot read changing.inp: line 6, item 6 is missing or not a number of its kind\n"},
      {"a value went missing", {{TUBE, "Tube\n2 0.1 3\n0 0 0 20 0 0 0 0 0\n"}},
       TUBE_ECHO + "           1  objects read from input file\r\n",
       "rigidsum: cannot read changing.inp: line 2, item 4 is missing or not a number of its kind\n"},
      {"the reads began to fail", {{TUBE, TUBE}, 0, 0, EIO},
       TUBE_ECHO + "           1  objects read from input file\r\n",
       "rigidsum: cannot read changing.inp: line 1: Input/output error\n"},
  };
  for (const FailureCase& c : cases) {
    // The callbacks change `pass` and `pos`, so each run needs its own copy of the const case, and
    // it must outlive the stream that points to it.
    Changing input = c.input;
    std::FILE* f = fopencookie(&input, "rb", {ChangingRead, nullptr, ChangingSeek, nullptr});
    ASSERT_NE(f, nullptr);
    std::string report, trace;
    auto out = std::make_unique<OutFile>(), dbg = std::make_unique<OutFile>();
    AttachMemory(*out, "rigidsum.out", &report, true);
    AttachMemory(*dbg, "rigidsum.dbg", &trace, true);
    auto reader = std::make_unique<LineReader>();
    reader->file = f;
    RunOutcome run;
    RunPasses(*reader, "changing.inp", *out, *dbg, RunOptions{}, run);
    EXPECT_EQ(run.status, RUN_INPUT_CHANGED) << c.what;
    EXPECT_TRUE(run.scanned) << c.what;
    EXPECT_FALSE(run.solved) << c.what;
    // RunFailureMessage gives the text without program name or newline; both are added to match
    // the whole console line.
    EXPECT_EQ("rigidsum: " + RunFailureMessage(run) + "\n", c.message) << c.what;
    EXPECT_EQ(report, " INPUT DATA\r\n" + c.scan_report) << c.what;
    // The trace writer is created only after the second read succeeds, so nothing has reached this
    // file.
    EXPECT_EQ(trace, "") << c.what;
    std::fclose(f);
  }
}

// Appends to `echo` without clearing it, so callers pass an empty string.
std::string Tubes(int count, std::string* echo) {
  std::string bytes;
  for (int i = 1; i <= count; ++i) {
    const std::string name = "Tube " + std::to_string(i);
    bytes.append(name).append("\n2 0.1 3 2 0 0 0\n0 0 0 20 0 0 0 0 0\n");
    echo->append(" ").append(name).append("\r\n 2 0.1 3 2 0 0 0\r\n 0 0 0 20 0 0 0 0 0\r\n");
  }
  return bytes;
}

TEST(ComponentLimitTest, TwoHundredComponentsRun) {
  std::string echo, report, trace;
  const RunOutcome run = RunText(Tubes(MAX_COMPONENTS, &echo), report, trace);
  EXPECT_EQ(run.status, RUN_OK);
  EXPECT_EQ(run.reading.count, MAX_COMPONENTS);
  // The header with its CR LF is 13 bytes; only this prefix is compared, since the count record
  // and results follow.
  EXPECT_EQ(report.compare(0, 13 + echo.size(), " INPUT DATA\r\n" + echo), 0);
  ASSERT_EQ(run.reading.components.size(), std::size_t{MAX_COMPONENTS});
  EXPECT_EQ(run.reading.components.back().name, "Tube 200");
  EXPECT_EQ(run.results.components.size(), std::size_t{MAX_COMPONENTS});
  EXPECT_NE(report.find(" Component          200    Tube 200\r\n"), std::string::npos);
}

TEST(ComponentLimitTest, TwoHundredAndOneAreRefused) {
  std::string echo, report, trace;
  const RunOutcome run = RunText(Tubes(MAX_COMPONENTS + 1, &echo), report, trace);
  EXPECT_EQ(run.status, RUN_TOO_MANY);
  EXPECT_EQ(RunFailureMessage(run), "input: 201 complete components, more than the limit of 200");
  // The scan copies and counts all 201 components before the count is held against the limit.
  EXPECT_EQ(report, " INPUT DATA\r\n" + echo + "         201  objects read from input file\r\n");
  EXPECT_EQ(trace, "");
  EXPECT_TRUE(run.reading.components.empty()) << "nothing may be read into the table";
  EXPECT_FALSE(run.solved);
}

// The library's runs have the limit they are given.
TEST(ComponentLimitTest, ALargerLimitRunsThemAll) {
  std::string echo, report, trace;
  RunOptions options;
  options.max_components = 1000;
  const RunOutcome run = RunText(Tubes(1000, &echo), report, trace, options);
  EXPECT_EQ(run.status, RUN_OK);
  EXPECT_EQ(run.results.components.size(), 1000u);
  EXPECT_NE(report.find(" Component         1000    Tube 1000\r\n"), std::string::npos);
}

// Files that cannot be created: the report first, then the trace, each
// named with the directory the run was given; nothing is read.
TEST(RunFileTest, NamesTheFileItCannotCreate) {
  namespace fs = std::filesystem;
  // The process id keeps test processes running at the same time apart.
  const fs::path dir = fs::temp_directory_path() / ("rigidsum-run-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  // A directory under the trace's name makes its creation fail after the report's has begun.
  fs::create_directories(dir / "rigidsum.dbg");
  std::FILE* input = FileWith(TUBE);
  RunOptions options;
  options.directory = dir.string();
  RunOutcome run = RunFile(input, "tube.inp", options);
  EXPECT_EQ(run.status, RUN_CANNOT_CREATE);
  EXPECT_EQ(run.file, (dir / "rigidsum.dbg").string());
  EXPECT_EQ(run.error, EISDIR);
  EXPECT_FALSE(run.scanned);
  fs::remove_all(dir / "rigidsum.dbg");
  // RunFile leaves the stream open, so the second run can use it again from its first line.
  std::rewind(input);
  run = RunFile(input, "tube.inp", options);
  EXPECT_EQ(run.status, RUN_OK);
  // Found under its final name, the report has been renamed into place.
  EXPECT_EQ(ReadFile(dir / "rigidsum.out").substr(0, 13), " INPUT DATA\r\n");
  std::fclose(input);
  run = RunPath((dir / "missing.inp").string(), options);
  EXPECT_EQ(run.status, RUN_CANNOT_OPEN);
  EXPECT_EQ(RunFailureMessage(run), "cannot open " + (dir / "missing.inp").string() +
                                        ": No such file or directory");
  fs::remove_all(dir);
}

}  // namespace
}  // namespace rigidsum
