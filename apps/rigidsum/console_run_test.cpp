// Whole runs of the console program on files in a scratch directory: the
// limit of 200 components; a file that changes after the scan, which ends
// the run with one line naming the file and where the second pass could not
// go on (the scan's hook rewrites the file, or makes its reads fail); and
// the files a run cannot create. The report and the trace of most runs
// here are links to files of their own, which a run writes in place: what a
// run that stops early wrote stays there to be read.
#include "console_run.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <system_error>

#include <gtest/gtest.h>

#include "case_runner.h"
#include "test_files.h"

namespace rigidsum {
namespace {

namespace fs = std::filesystem;

const std::string TUBE = "Tube\n2 0.1 3 2 0 0 0\n0 0 0 20 0 0 0 0 0\n";
const std::string TUBE_ECHO = " Tube\r\n 2 0.1 3 2 0 0 0\r\n 0 0 0 20 0 0 0 0 0\r\n";

// A run of `text`, saved as `name` in a scratch directory whose rigidsum.out
// and rigidsum.dbg are links to report.txt and trace.txt.
struct DiskRun {
  ConsoleRun run;
  std::string report, trace;  // what the run left in them
};

DiskRun RunOnDisk(const std::string& name, const std::string& text, RunOptions options = {},
                  const std::function<void(const std::string& path)>& after_scan = nullptr) {
  const TempDir dir("console-run");
  const std::string path = (dir.path / name).string();
  std::ofstream(path, std::ios::binary) << text;
  for (const char* file : {"report.txt", "trace.txt"}) std::ofstream(dir.path / file) << "earlier";
  fs::create_symlink("report.txt", dir.path / "rigidsum.out");
  fs::create_symlink("trace.txt", dir.path / "rigidsum.dbg");
  options.directory = dir.path.string();
  if (after_scan) {
    options.after_scan = [&path, after_scan](const Reading&) {
      after_scan(path);
      return true;
    };
  }
  DiskRun r;
  InputFile input;
  const std::error_code opened = OpenInput(path, input);
  EXPECT_FALSE(opened) << opened.message();
  if (opened) return r;
  r.run = RunInput(input, options);
  r.report = ReadFile(dir.path / "report.txt");
  r.trace = ReadFile(dir.path / "trace.txt");
  return r;
}

// The file at `path` rewritten in place: the run's open input then reads
// the new text from its start.
std::function<void(const std::string&)> Rewrite(const std::string& text) {
  return [text](const std::string& path) { std::ofstream(path, std::ios::binary) << text; };
}

// Every read of the open file at `path` fails from now on: its descriptor
// is made to read this process's memory at address 0, which nothing maps
// (a read there fails with EIO; the rewind to its start still succeeds).
void ReadsFail(const std::string& path) {
  struct stat file;
  ASSERT_EQ(::stat(path.c_str(), &file), 0);
  const int memory = ::open("/proc/self/mem", O_RDONLY | O_CLOEXEC);
  ASSERT_GE(memory, 0) << std::strerror(errno);
  int replaced = 0;
  for (int fd = 3; fd < 1024; ++fd) {
    struct stat open_file;
    if (fd == memory || ::fstat(fd, &open_file) != 0) continue;
    if (open_file.st_dev != file.st_dev || open_file.st_ino != file.st_ino) continue;
    ASSERT_EQ(::dup2(memory, fd), fd);
    ++replaced;
  }
  ::close(memory);
  ASSERT_EQ(replaced, 1) << "the run's input is the one descriptor of the file";
}

struct FailureCase {
  const char* what;
  std::string before, after;  // the file the scan reads, and the one the second pass reads
  std::string scan_report;    // the copied lines and the count record
  std::string message;
  bool reads_fail = false;    // the second pass's reads fail, the file unchanged
};

TEST(ReadFailureTest, FileChangedAfterTheScan) {
  const FailureCase cases[] = {
      {"the file got shorter", TUBE + TUBE, TUBE,
       TUBE_ECHO + TUBE_ECHO + "           2  objects read from input file\r\n",
       "rigidsum: changing.inp changed while it was being read: it ends before line 4\n"},
      {"a value became unreadable", TUBE + TUBE, TUBE + "Tube\n2 0.1 3 2 0 0 0\n0 0 0 20 0 x 0 0 0\n",
       TUBE_ECHO + TUBE_ECHO + "           2  objects read from input file\r\n",
       "rigidsum: changing.inp changed while it was being read: line 6, item 6 is missing or not a number of its kind\n"},
      {"a value went missing", TUBE, "Tube\n2 0.1 3\n0 0 0 20 0 0 0 0 0\n",
       TUBE_ECHO + "           1  objects read from input file\r\n",
       "rigidsum: changing.inp changed while it was being read: line 2, item 4 is missing or not a number of its kind\n"},
      {"a value changed, the count did not", TUBE, "Tube\n2 0.2 3 2 0 0 0\n0 0 0 20 0 0 0 0 0\n",
       TUBE_ECHO + "           1  objects read from input file\r\n",
       "rigidsum: changing.inp changed while it was being read\n"},
      {"a name changed", TUBE, "Pipe\n2 0.1 3 2 0 0 0\n0 0 0 20 0 0 0 0 0\n",
       TUBE_ECHO + "           1  objects read from input file\r\n",
       "rigidsum: changing.inp changed while it was being read\n"},
      {"a remark past column 80 changed", "Tube\n2 0.1 3 2 0 0 0" + std::string(70, ' ') + "old\n0 0 0 20 0 0 0 0 0\n",
       "Tube\n2 0.1 3 2 0 0 0" + std::string(70, ' ') + "new\n0 0 0 20 0 0 0 0 0\n",
       TUBE_ECHO + "           1  objects read from input file\r\n",
       "rigidsum: changing.inp changed while it was being read\n"},
      {"the reads began to fail", TUBE, TUBE,
       TUBE_ECHO + "           1  objects read from input file\r\n",
       "rigidsum: cannot read changing.inp: line 1: Input/output error\n", true},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.what);
    const DiskRun r = RunOnDisk("changing.inp", c.before, {}, [&c](const std::string& path) {
      Rewrite(c.after)(path);
      if (c.reads_fail) ReadsFail(path);
    });
    const ConsoleRun& run = r.run;
    EXPECT_EQ(run.end, RunEnd::ReadFailed);
    EXPECT_TRUE(run.scanned);
    EXPECT_FALSE(run.solved);
    EXPECT_EQ("rigidsum: " + RunFailureText(run, "changing.inp") + "\n", c.message);
    EXPECT_EQ(r.report, " INPUT DATA\r\n" + c.scan_report);
    EXPECT_EQ(r.trace, "");
  }
}

// Lines that change and the read pass does not read are no change: what
// follows the last component, and a line end that becomes another.
TEST(ReadFailureTest, ChangesThatTheReadPassDoesNotSeeAreNoChange) {
  const struct {
    std::string before, after;
  } inputs[] = {
      {TUBE + "Spar\n", TUBE + "Spar\n5 0.1 1.5.2 0.5 0.8 0 0\n"},
      {TUBE, "Tube\r\n2 0.1 3 2 0 0 0\r\n0 0 0 20 0 0 0 0 0"},
  };
  for (const auto& input : inputs) {
    const DiskRun r = RunOnDisk("changing.inp", input.before, {}, Rewrite(input.after));
    EXPECT_EQ(r.run.end, RunEnd::Completed) << input.after;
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
  auto run_path = [&path, &options] {
    InputFile input;
    EXPECT_FALSE(OpenInput(path, input));
    return RunInput(input, options);
  };
  ASSERT_EQ(run_path().end, RunEnd::Completed);
  const std::string report = ReadFile(dir.path / "rigidsum.out"), trace = ReadFile(dir.path / "rigidsum.dbg");

  options.after_scan = [&path](const Reading&) {
    std::ofstream(path, std::ios::binary) << "Tube\n2 0.3 3 2 0 0 0\n0 0 0 20 0 0 0 0 0\n";  // a heavier tube
    return true;
  };
  std::ofstream(path, std::ios::binary) << "Tube\n2 0.2 3 2 0 0 0\n0 0 0 20 0 0 0 0 0\n";
  const ConsoleRun run = run_path();
  EXPECT_EQ(run.end, RunEnd::ReadFailed);
  EXPECT_EQ(RunFailureText(run, path), path + " changed while it was being read");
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
  std::string echo;
  const DiskRun r = RunOnDisk("input", Tubes(RIGIDSUM_TABLE_SIZE, &echo));
  const ConsoleRun& run = r.run;
  EXPECT_EQ(run.end, RunEnd::Completed);
  EXPECT_EQ(run.reading.count, RIGIDSUM_TABLE_SIZE);
  EXPECT_EQ(r.report.compare(0, 13 + echo.size(), " INPUT DATA\r\n" + echo), 0);
  ASSERT_EQ(run.reading.components.size(), std::size_t{RIGIDSUM_TABLE_SIZE});
  EXPECT_EQ(run.reading.components.back().name, "Tube 200");
  EXPECT_EQ(run.results.components.size(), std::size_t{RIGIDSUM_TABLE_SIZE});
  EXPECT_NE(r.report.find(" Component          200    Tube 200\r\n"), std::string::npos);
}

TEST(ComponentLimitTest, TwoHundredAndOneAreRefused) {
  std::string echo;
  const DiskRun r = RunOnDisk("input", Tubes(RIGIDSUM_TABLE_SIZE + 1, &echo));
  const ConsoleRun& run = r.run;
  EXPECT_EQ(run.end, RunEnd::TooMany);
  EXPECT_EQ(RunFailureText(run, "input"), "input: 201 complete components, more than the limit of 200");
  EXPECT_EQ(r.report, " INPUT DATA\r\n" + echo + "         201  objects read from input file\r\n");
  EXPECT_EQ(r.trace, "");
  EXPECT_TRUE(run.reading.components.empty()) << "nothing may be read into the table";
  EXPECT_FALSE(run.solved);
}

// A run has the limit it is given.
TEST(ComponentLimitTest, ALargerLimitRunsThemAll) {
  std::string echo;
  RunOptions options;
  options.max_components = 1000;
  const DiskRun r = RunOnDisk("input", Tubes(1000, &echo), options);
  EXPECT_EQ(r.run.end, RunEnd::Completed);
  EXPECT_EQ(r.run.results.components.size(), 1000u);
  EXPECT_NE(r.report.find(" Component         1000    Tube 1000\r\n"), std::string::npos);
}

// Files that cannot be created: the report first, then the trace, each
// named with the directory the run was given; nothing is read. And an
// input that does not open.
TEST(RunFileTest, NamesTheFileItCannotCreate) {
  const fs::path dir = fs::temp_directory_path() / ("rigidsum-run-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "rigidsum.dbg");
  const std::string tube = (dir / "tube.inp").string();
  std::ofstream(tube, std::ios::binary) << TUBE;
  RunOptions options;
  options.directory = dir.string();
  InputFile input;
  ASSERT_FALSE(OpenInput(tube, input));
  ConsoleRun run = RunInput(input, options);
  EXPECT_EQ(run.end, RunEnd::FileFailed);
  EXPECT_EQ(run.file_failure.step, FileFailure::Create);
  EXPECT_EQ(run.file_failure.file, (dir / "rigidsum.dbg").string());
  EXPECT_EQ(run.file_failure.error, std::error_code(EISDIR, std::system_category()));
  EXPECT_FALSE(run.scanned);
  fs::remove_all(dir / "rigidsum.dbg");
  ASSERT_FALSE(OpenInput(tube, input));
  run = RunInput(input, options);
  EXPECT_EQ(run.end, RunEnd::Completed);
  EXPECT_EQ(ReadFile(dir / "rigidsum.out").substr(0, 13), " INPUT DATA\r\n");
  const std::string missing = (dir / "missing.inp").string();
  const std::error_code error = OpenInput(missing, input);
  EXPECT_EQ(error, std::errc::no_such_file_or_directory);
  EXPECT_EQ(CannotOpenFileText(missing, error), "cannot open " + missing + ": No such file or directory");
  fs::remove_all(dir);
}

}  // namespace
}  // namespace rigidsum
