// The table's limit of 200 components, through a whole run in memory: 200
// complete components run normally; 201 end the run after the scan with one
// error line, the report holding only what the scan wrote and the table left
// untouched.
#include <cstdio>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "driver/computation.h"
#include "test_files.h"

namespace rigidsum {
namespace {

// Runs generated input through RunComputation at the component limit and one past it, with each
// output stream captured in a string. Tubes makes the input text and, beside it, the echo the
// report should contain, so the expected report grows with the count. RunOn fills a RunOutput that
// each test then compares with exact texts. The results sit behind a pointer, which keeps the
// component table off the stack.
struct RunOutput {
  int status;
  std::string report, trace, console, errors;
  std::unique_ptr<RunResults> results = std::make_unique<RunResults>();
};

void RunOn(const std::string& bytes, RunOutput& run) {
  std::FILE* f = FileWith(bytes);
  OutFile out, dbg, con, err;
  AttachMemory(out, "rigidsum.out", &run.report, true);
  AttachMemory(dbg, "rigidsum.dbg", &run.trace, true);
  AttachMemory(con, "standard output", &run.console, false);
  AttachMemory(err, "standard error", &run.errors, false);
  run.status = RunComputation(f, "many.inp", RunStreams{&out, &dbg, &con, &err}, *run.results);
  std::fclose(f);
}

// Appends to `echo`, so the caller passes an empty string. Each component is three lines; the echo
// has a leading blank on each and ends it with CR LF.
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
  RunOutput run;
  RunOn(Tubes(MAX_COMPONENTS, &echo), run);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.errors, "");
  EXPECT_EQ(run.console,
            "         200  objects read from input file\n"
            " Normal stop. File rigidsum.out added to your directory.\n");
  // 13 is the length of " INPUT DATA" with its CR LF (11 + 2), so the comparison covers exactly
  // the heading and the echo and leaves the rest of the report open.
  EXPECT_EQ(run.report.compare(0, 13 + echo.size(), " INPUT DATA\r\n" + echo), 0);
  EXPECT_EQ(run.results->table.ncomp, MAX_COMPONENTS);
  EXPECT_EQ(TrimmedName(run.results->table.at(MAX_COMPONENTS).name), "Tube 200");
  // The last component must reach the report too, not just the table.
  EXPECT_NE(run.report.find(" Component          200    Tube 200\r\n"), std::string::npos);
}

TEST(ComponentLimitTest, TwoHundredAndOneAreRefused) {
  std::string echo;
  RunOutput run;
  RunOn(Tubes(MAX_COMPONENTS + 1, &echo), run);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.errors, "rigidsum: many.inp: 201 complete components, more than the limit of 200\n");
  EXPECT_EQ(run.console, "         201  objects read from input file\n");
  // Compares the whole report, so a component header or block written after the count line would
  // fail here.
  EXPECT_EQ(run.report, " INPUT DATA\r\n" + echo + "         201  objects read from input file\r\n");
  // The trace belongs to the phases after the read pass, which a refused run doesn't reach.
  EXPECT_EQ(run.trace, "");
  EXPECT_EQ(run.results->table.ncomp, 0);
  EXPECT_EQ(run.results->table.at(1).name[0], '\0') << "nothing may be read into the table";
}

}  // namespace
}  // namespace rigidsum
