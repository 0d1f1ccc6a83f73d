// Whole runs in memory: the limit of 200 components; a file that changes
// after the scan, which ends the run with one line naming the file and where
// the second pass could not go on (the input is a stream that serves one text
// until it is rewound and another one after, or a file the scan's hook
// rewrites); and the files a run cannot create.
#include "driver/run.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "case_runner.h"
#include "driver/messages.h"
#include "test_files.h"

namespace rigidsum {
namespace {

struct Changing {
  std::string text[2];  // before and after the rewind
  int pass = 0;
  std::size_t pos = 0;
  int error_after_rewind = 0;  // errno of every read after the rewind, 0 for none
};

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
       "rigidsum: changing.inp changed while it was being read: it ends before line 4\n"},
      {"a value became unreadable", {{TUBE + TUBE, TUBE + "Tube\n2 0.1 3 2 0 0 0\n0 0 0 20 0 x 0 0 0\n"}},
       TUBE_ECHO + TUBE_ECHO + "           2  objects read from input file\r\n",
       "rigidsum: changing.inp changed while it was being read: line 6, item 6 is missing or not a number of its kind\n"},
      {"a value went missing", {{TUBE, "Tube\n2 0.1 3\n0 0 0 20 0 0 0 0 0\n"}},
       TUBE_ECHO + "           1  objects read from input file\r\n",
       "rigidsum: changing.inp changed while it was being read: line 2, item 4 is missing or not a number of its kind\n"},
      {"a value changed, the count did not", {{TUBE, "Tube\n2 0.2 3 2 0 0 0\n0 0 0 20 0 0 0 0 0\n"}},
       TUBE_ECHO + "           1  objects read from input file\r\n",
       "rigidsum: changing.inp changed while it was being read\n"},
      {"a name changed", {{TUBE, "Pipe\n2 0.1 3 2 0 0 0\n0 0 0 20 0 0 0 0 0\n"}},
       TUBE_ECHO + "           1  objects read from input file\r\n",
       "rigidsum: changing.inp changed while it was being read\n"},
      {"a remark past column 80 changed", {{"Tube\n2 0.1 3 2 0 0 0" + std::string(70, ' ') + "old\n0 0 0 20 0 0 0 0 0\n",
                                             "Tube\n2 0.1 3 2 0 0 0" + std::string(70, ' ') + "new\n0 0 0 20 0 0 0 0 0\n"}},
       TUBE_ECHO + "           1  objects read from input file\r\n",
       "rigidsum: changing.inp changed while it was being read\n"},
      {"the reads began to fail", {{TUBE, TUBE}, 0, 0, EIO},
       TUBE_ECHO + "           1  objects read from input file\r\n",
       "rigidsum: cannot read changing.inp: line 1: Input/output error\n"},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.what);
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
    EXPECT_EQ("rigidsum: " + RunFailureMessage(run) + "\n", c.message) << c.what;
    EXPECT_EQ(report, " INPUT DATA\r\n" + c.scan_report) << c.what;
    EXPECT_EQ(trace, "") << c.what;
    std::fclose(f);
  }
}

// Lines that change and the read pass does not read are no change: what
// follows the last component, and a line end that becomes another.
TEST(ReadFailureTest, ChangesThatTheReadPassDoesNotSeeAreNoChange) {
  const Changing inputs[] = {
      {{TUBE + "Spar\n", TUBE + "Spar\n5 0.1 1.5.2 0.5 0.8 0 0\n"}},
      {{TUBE, "Tube\r\n2 0.1 3 2 0 0 0\r\n0 0 0 20 0 0 0 0 0"}},
  };
  for (const Changing& changing : inputs) {
    Changing input = changing;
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
    EXPECT_EQ(run.status, RUN_OK) << changing.text[1];
    std::fclose(f);
  }
}

// A file on disk edited between the passes, the count unchanged: refused,
// and the report and trace of the run before it stay as they were.
TEST(ReadFailureTest, FileEditedBetweenThePassesKeepsTheEarlierFiles) {
  const TempDir dir("edited");
  const std::string path = (dir.path / "plane.inp").string();
  std::ofstream(path, std::ios::binary) << TUBE;
  RunOptions options;
  options.directory = dir.path.string();
  ASSERT_EQ(RunPath(path, options).status, RUN_OK);
  const std::string report = ReadFile(dir.path / "rigidsum.out"), trace = ReadFile(dir.path / "rigidsum.dbg");

  options.after_scan = [&path](const RunOutcome&) {
    std::ofstream(path, std::ios::binary) << "Tube\n2 0.3 3 2 0 0 0\n0 0 0 20 0 0 0 0 0\n";  // a heavier tube
    return true;
  };
  std::ofstream(path, std::ios::binary) << "Tube\n2 0.2 3 2 0 0 0\n0 0 0 20 0 0 0 0 0\n";
  const RunOutcome run = RunPath(path, options);
  EXPECT_EQ(run.status, RUN_INPUT_CHANGED);
  EXPECT_EQ(RunFailureMessage(run), path + " changed while it was being read");
  EXPECT_EQ(ReadFile(dir.path / "rigidsum.out"), report);
  EXPECT_EQ(ReadFile(dir.path / "rigidsum.dbg"), trace);
  EXPECT_EQ(FilesBelow(dir.path), (std::set<std::string>{"plane.inp", "rigidsum.dbg", "rigidsum.out"}));
}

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
  const fs::path dir = fs::temp_directory_path() / ("rigidsum-run-" + std::to_string(::getpid()));
  fs::remove_all(dir);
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
  std::rewind(input);
  run = RunFile(input, "tube.inp", options);
  EXPECT_EQ(run.status, RUN_OK);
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
