// The read pass on a file that changes after the scan: the run ends with
// status 2 and one line naming the file and where it could not go on, and the
// report keeps what the scan wrote. The input is a stream that serves one
// text until it is rewound and another one after.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "driver/computation.h"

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
    Changing input = c.input;
    std::FILE* f = fopencookie(&input, "rb", {ChangingRead, nullptr, ChangingSeek, nullptr});
    ASSERT_NE(f, nullptr);
    std::string report, trace, console, errors;
    OutFile out, dbg, con, err;
    AttachMemory(out, "rigidsum.out", &report, true);
    AttachMemory(dbg, "rigidsum.dbg", &trace, true);
    AttachMemory(con, "standard output", &console, false);
    AttachMemory(err, "standard error", &errors, false);
    auto results = std::make_unique<RunResults>();
    EXPECT_EQ(RunComputation(f, "changing.inp", RunStreams{&out, &dbg, &con, &err}, *results), 2)
        << c.what;
    EXPECT_EQ(errors, c.message) << c.what;
    EXPECT_EQ(report, " INPUT DATA\r\n" + c.scan_report) << c.what;
    EXPECT_EQ(trace, "") << c.what;
    EXPECT_EQ(console, c.scan_report.substr(c.scan_report.size() - 44, 42) + "\n") << c.what;
    std::fclose(f);
  }
}

}  // namespace
}  // namespace rigidsum
