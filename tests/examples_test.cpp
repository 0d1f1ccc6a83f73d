// The bundled example inputs, run through the real binary in a temporary
// directory. The aircraft's report and trace are the checked-in
// examples/aircraft.out and examples/aircraft.dbg, compared byte for byte;
// every example must read all its components, weigh something in each, and
// run without a warning or a floating-point note.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "test_files.h"

namespace fs = std::filesystem;

namespace {

const fs::path EXAMPLES = fs::path(RIGIDSUM_SOURCE_DIR) / "examples";

using rigidsum::FirstDifference;
using rigidsum::LinesOf;
using rigidsum::ReadFile;

// One run of the program on examples/NAME in a fresh working directory.
struct ExampleRun {
  int status = -1;
  std::string stdout_text, stderr_text, report, trace;
};

ExampleRun RunExample(const std::string& name) {
  const rigidsum::TempDir work("example-" + name);
  fs::create_directories(work.path / "run");
  fs::copy_file(EXAMPLES / name, work.path / "run" / name);
  ExampleRun run;
  run.status = rigidsum::RunIn(work.path / "run", "timeout 60 '" RIGIDSUM_BINARY "' " + name +
                                                      " > ../stdout 2> ../stderr");
  run.stdout_text = ReadFile(work.path / "stdout");
  run.stderr_text = ReadFile(work.path / "stderr");
  run.report = ReadFile(work.path / "run" / "rigidsum.out");
  run.trace = ReadFile(work.path / "run" / "rigidsum.dbg");
  return run;
}

TEST(AircraftExample, ReportAndTraceMatchTheCheckedInFiles) {
  const ExampleRun run = RunExample("aircraft.inp");
  ASSERT_EQ(run.status, 0) << run.stderr_text;
  EXPECT_EQ(run.stderr_text, "");
  const std::string want_report = ReadFile(EXAMPLES / "aircraft.out");
  const std::string want_trace = ReadFile(EXAMPLES / "aircraft.dbg");
  ASSERT_FALSE(want_report.empty());
  ASSERT_FALSE(want_trace.empty());
  EXPECT_TRUE(run.report == want_report) << "rigidsum.out: "
                                         << FirstDifference(want_report, run.report);
  EXPECT_TRUE(run.trace == want_trace) << "rigidsum.dbg: " << FirstDifference(want_trace, run.trace);
}

class EveryExample : public testing::TestWithParam<std::string> {};

// A typing slip in an example (a value past column 80, a decimal point in a
// shape code, a shape code out of range, a degenerate point) shows as a short
// count, a zero weight or a warning rather than as a failed run.
TEST_P(EveryExample, RunsCleanAndReadsEveryComponent) {
  const std::vector<std::string> input = LinesOf(ReadFile(EXAMPLES / GetParam()));
  ASSERT_EQ(input.size() % 3, 0u) << "an example holds whole three-line records";
  const std::size_t components = input.size() / 3;

  const ExampleRun run = RunExample(GetParam());
  ASSERT_EQ(run.status, 0) << run.stderr_text;
  EXPECT_EQ(run.stderr_text, "") << "warnings or a floating-point note";

  const std::string count = std::to_string(components);
  std::string count_line(12 - count.size(), ' ');  // a blank, then 11 columns
  count_line += count;
  count_line += "  objects read from input file";
  EXPECT_NE(run.stdout_text.find(count_line + "\n"), std::string::npos) << run.stdout_text;

  std::size_t weights = 0;
  for (const std::string& line : LinesOf(run.report)) {
    if (line.rfind("Weight, lbs.", 0) != 0) continue;
    ++weights;
    EXPECT_EQ(line.find("0.00000E+00"), std::string::npos) << "a component weighs nothing";
  }
  EXPECT_EQ(weights, components);
  EXPECT_EQ(run.report.find("NaN"), std::string::npos);
  EXPECT_EQ(run.report.find("Infinity"), std::string::npos);
  EXPECT_NE(run.report.find(" eigenvector   3 "), std::string::npos) << "no principal axes";
}

std::vector<std::string> ExampleInputs() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(EXAMPLES))
    if (entry.path().extension() == ".inp") names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

INSTANTIATE_TEST_SUITE_P(Inputs, EveryExample, testing::ValuesIn(ExampleInputs()),
                         [](const testing::TestParamInfo<std::string>& info) {
                           std::string name = info.param.substr(0, info.param.size() - 4);
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

}  // namespace
