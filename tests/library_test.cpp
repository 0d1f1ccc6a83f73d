// The library's computation as callers see it, on every bundled example and
// on the end-to-end inputs: ReportText and TraceText of a ReadFile and a
// Compute are the very files the console program writes, so the doubles the
// API returns are the ones the report prints; a computation gives the same
// bits with and without a trace, one component at a time or all at once, and
// on two threads at once; and it has no limit on the number of components.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "rigidsum/rigidsum.h"
#include "test_files.h"

namespace fs = std::filesystem;

namespace rigidsum {
namespace {

const fs::path SOURCE = RIGIDSUM_SOURCE_DIR;

// Every double of a result, and its warning, for bit-for-bit comparisons.
std::vector<std::uint64_t> Bits(const Results& r) {
  std::vector<std::uint64_t> bits;
  auto add = [&bits](double v) { bits.push_back(std::bit_cast<std::uint64_t>(v)); };
  for (const ComponentResult& c : r.components) {
    for (double v : {c.weight, c.xcg, c.ycg, c.zcg, c.IxxCO, c.IyyCO, c.IzzCO, c.IxyCO, c.IyzCO, c.IxzCO,
                     c.IxxCG, c.IyyCG, c.IzzCG, c.xl, c.lgth, c.p1.x, c.p1.y, c.p1.z, c.p2.x, c.p2.y,
                     c.p2.z, c.p3.x, c.p3.y, c.p3.z})
      add(v);
    bits.push_back(static_cast<std::uint64_t>(c.warning));
  }
  const SystemResult& s = r.system;
  for (double v : {s.wtot, s.sumwx, s.sumwy, s.sumwz, s.Ixx0, s.Iyy0, s.Izz0, s.xbar, s.ybar, s.zbar,
                   s.Ixx, s.Iyy, s.Izz, s.Ixy, s.Ixz, s.Iyz})
    add(v);
  for (int k = 0; k < 3; ++k) {
    add(s.eigval[k]);
    for (int row = 0; row < 3; ++row) add(s.arr[row][k]);
  }
  bits.push_back(static_cast<std::uint64_t>(s.ierr));
  bits.push_back(r.fp_exceptions);
  return bits;
}

// The inputs: every example, and every end-to-end case's input.inp.
std::vector<std::string> Inputs() {
  std::vector<std::string> paths;
  for (const auto& entry : fs::directory_iterator(SOURCE / "examples"))
    if (entry.path().extension() == ".inp") paths.push_back(fs::relative(entry.path(), SOURCE));
  for (const std::string& name : CaseFolders(SOURCE / "tests" / "e2e"))
    if (fs::is_regular_file(SOURCE / "tests" / "e2e" / name / "input.inp"))
      paths.push_back(fs::path("tests") / "e2e" / name / "input.inp");
  std::sort(paths.begin(), paths.end());
  return paths;
}

class EveryInput : public testing::TestWithParam<std::string> {};

TEST_P(EveryInput, ReportAndTraceOfTheApiAreTheConsoleProgramsFiles) {
  const std::string text = ReadFile(SOURCE / GetParam());
  std::string report, trace;
  const RunOutcome run = RunText(text, report, trace);
  if (run.status != RUN_OK) GTEST_SKIP() << "the console program refuses this input";

  Reading reading;
  ASSERT_EQ(ReadFile((SOURCE / GetParam()).string(), reading), 0);
  EXPECT_EQ(reading.count, run.reading.count);
  EXPECT_EQ(reading.lines, run.reading.lines);
  TraceText api_trace;
  ComputeOptions options;
  options.trace = &api_trace;
  const Results traced = Compute(reading.components, options);
  EXPECT_TRUE(ReportText(reading, traced) == report) << FirstDifference(report, ReportText(reading, traced));
  EXPECT_TRUE(api_trace.text == trace) << FirstDifference(trace, api_trace.text);
  EXPECT_EQ(Bits(traced), Bits(run.results));

  EXPECT_EQ(Bits(Compute(reading.components)), Bits(traced)) << "a trace changes nothing";
  Computation steps;
  for (const Component& cp : reading.components) AddComponent(steps, cp);
  FinishComputation(steps);
  EXPECT_EQ(Bits(steps.results), Bits(traced)) << "one at a time as all at once";
}

INSTANTIATE_TEST_SUITE_P(Inputs, EveryInput, testing::ValuesIn(Inputs()),
                         [](const testing::TestParamInfo<std::string>& info) {
                           std::string name = info.param;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

// Results reused from one computation to the next, larger or smaller, hold
// exactly what a fresh computation gives: nothing of the last one is left.
TEST(LibraryTest, ReusedResultsAreThoseOfAFreshComputation) {
  Reading aircraft;
  ASSERT_EQ(ReadFile((SOURCE / "examples" / "aircraft.inp").string(), aircraft), 0);
  const std::vector<Component>& all = aircraft.components;
  const std::vector<Component> few(all.begin(), all.begin() + 3);
  Component bad = all[0];
  bad.p2 = bad.p1;  // P1 on P2: a warning, and flags
  Results reused;
  for (const std::vector<Component>* parts : {&all, &few, &all}) {
    Compute(parts->data(), parts->size(), reused);
    EXPECT_EQ(Bits(reused), Bits(Compute(*parts)));
  }
  Compute(&bad, 1, reused);
  EXPECT_NE(reused.fp_exceptions, 0u);
  Compute(few.data(), few.size(), reused);
  EXPECT_EQ(Bits(reused), Bits(Compute(few)));
}

// Two computations at once on two threads, each with its trace, give what
// each gives alone: nothing is shared between them.
TEST(LibraryTest, TwoThreadsComputeAtOnce) {
  Reading aircraft;
  ASSERT_EQ(ReadFile((SOURCE / "examples" / "aircraft.inp").string(), aircraft), 0);
  std::vector<Component> other = aircraft.components;
  std::reverse(other.begin(), other.end());
  TraceText alone_a, alone_b;
  const Results want_a = Compute(aircraft.components, {&alone_a});
  const Results want_b = Compute(other, {&alone_b});
  for (int round = 0; round < 20; ++round) {
    TraceText trace_a, trace_b;
    Results got_a, got_b;
    std::thread a([&] { got_a = Compute(aircraft.components, {&trace_a}); });
    std::thread b([&] { got_b = Compute(other, {&trace_b}); });
    a.join();
    b.join();
    ASSERT_EQ(Bits(got_a), Bits(want_a));
    ASSERT_EQ(Bits(got_b), Bits(want_b));
    ASSERT_EQ(trace_a.text, alone_a.text);
    ASSERT_EQ(trace_b.text, alone_b.text);
  }
}

// The tensor about the origin is the one about the CG moved by the whole
// weight at the CG; the library sums it component by component, so the two
// agree to rounding.
TEST(LibraryTest, TensorAboutTheOriginIsTheOneAboutTheCgMoved) {
  Reading aircraft;
  ASSERT_EQ(ReadFile((SOURCE / "examples" / "aircraft.inp").string(), aircraft), 0);
  const SystemResult s = Compute(aircraft.components).system;
  const double w = s.wtot / SLUG_FT2_FACTOR;
  const double x = s.xbar, y = s.ybar, z = s.zbar;
  const double moved[6] = {s.Ixx + w * (y * y + z * z), s.Iyy + w * (x * x + z * z),
                           s.Izz + w * (x * x + y * y), s.Ixy - w * x * y,
                           s.Ixz - w * x * z,           s.Iyz - w * y * z};
  const double origin[6] = {s.Ixx0, s.Iyy0, s.Izz0, s.Ixy0, s.Ixz0, s.Iyz0};
  for (int k = 0; k < 6; ++k) EXPECT_NEAR(origin[k], moved[k], 1e-9 * std::fabs(s.Ixx0)) << k;
}

// No limit of its own: ten thousand components built in code, their sum the
// one that a structure of that many point masses must have.
TEST(LibraryTest, ComputesAnyNumberOfComponents) {
  std::vector<Component> parts(10000);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    parts[i].code = 1;
    parts[i].rho = 2;
    parts[i].p1 = {static_cast<double>(i % 100), 0, 0};
  }
  const Results r = Compute(parts);
  ASSERT_EQ(r.components.size(), parts.size());
  EXPECT_EQ(r.system.wtot, 20000);
  EXPECT_EQ(r.system.xbar, 49.5);
  EXPECT_EQ(r.system.ierr, 0);
  EXPECT_EQ(r.fp_exceptions, 0u);
}

}  // namespace
}  // namespace rigidsum
