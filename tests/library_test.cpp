// The library's computation as callers see it, on every bundled example and
// on the end-to-end inputs: ReportText and TraceText of a ReadFile and a
// Compute are the very files the console program writes, so the doubles the
// API returns are the ones the report prints; a computation gives the same
// bits with and without a trace, into fresh results or reused ones, and on
// two threads at once; and it has no limit on the number of components.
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

#include "console_run.h"
#include "rigidsum/rigidsum.h"
#include "test_bits.h"
#include "test_files.h"

namespace fs = std::filesystem;

namespace rigidsum {
namespace {

const fs::path SOURCE = RIGIDSUM_SOURCE_DIR;

// The console program's run of an input file: what it read and computed,
// and the two files it wrote.
struct ConsoleFiles {
  ConsoleRun run;
  std::string report, trace;
};

ConsoleFiles RunConsole(InputFile& input) {
  const TempDir dir("library-run");
  ConsoleFiles files;
  RunOptions options;
  options.directory = dir.path.string();
  files.run = RunInput(input, options);
  files.report = ReadFile(dir.path / "rigidsum.out");
  files.trace = ReadFile(dir.path / "rigidsum.dbg");
  return files;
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

// Components handed over from a vector, recording the batches asked for.
struct VectorSource final : ComponentSource {
  explicit VectorSource(const std::vector<Component>& c) : components(c) {}
  void Fill(std::size_t first, std::size_t count, Component* out) const override {
    batches.push_back({first, count});
    std::copy_n(components.begin() + static_cast<std::ptrdiff_t>(first), count, out);
  }
  const std::vector<Component>& components;
  mutable std::vector<std::pair<std::size_t, std::size_t>> batches;
};

class EveryInput : public testing::TestWithParam<std::string> {};

TEST_P(EveryInput, ReportAndTraceOfTheApiAreTheConsoleProgramsFiles) {
  const std::string path = (SOURCE / GetParam()).string();
  InputFile input;
  ASSERT_FALSE(OpenInput(path, input));
  const ConsoleFiles console = RunConsole(input);
  if (console.run.end != RunEnd::Completed) GTEST_SKIP() << "the console program refuses this input";
  const std::string& report = console.report;
  const std::string& trace = console.trace;

  Reading reading;
  ReadOptions keep;
  keep.keep_lines = true;
  ASSERT_FALSE(ReadFile(path, reading, keep));
  EXPECT_EQ(reading.count, console.run.reading.count);
  EXPECT_EQ(reading.line_count, console.run.reading.line_count);
  TraceText api_trace;
  ComputeOptions options;
  options.trace = &api_trace;
  const Results traced = Compute(reading.components, options);
  EXPECT_TRUE(ReportText(reading, traced) == report) << FirstDifference(report, ReportText(reading, traced));
  EXPECT_TRUE(api_trace.text == trace) << FirstDifference(trace, api_trace.text);
  EXPECT_EQ(Bits(traced), Bits(console.run.results));

  EXPECT_EQ(Bits(Compute(reading.components)), Bits(traced)) << "a trace changes nothing";
  std::vector<Component> reversed = reading.components;
  std::reverse(reversed.begin(), reversed.end());
  reversed.push_back(Component{});
  Results reused = Compute(reversed);
  Compute(reading.components.data(), reading.components.size(), reused);
  EXPECT_EQ(Bits(reused), Bits(traced)) << "into results that held another computation as into fresh ones";

  // Handed over a few at a time by a source, into the same reused results.
  const VectorSource source(reading.components);
  TraceText source_trace;
  options.trace = &source_trace;
  Compute(source, reading.components.size(), reused, options);
  EXPECT_EQ(Bits(reused), Bits(traced)) << "from a source as from the components at once";
  EXPECT_TRUE(source_trace.text == trace) << FirstDifference(trace, source_trace.text);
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
  ASSERT_FALSE(ReadFile((SOURCE / "examples" / "aircraft.inp").string(), aircraft));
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
  EXPECT_FALSE(reused.fp_exceptions.Empty());
  Compute(few.data(), few.size(), reused);
  EXPECT_EQ(Bits(reused), Bits(Compute(few)));
}

// A source is asked for every component once, in order, in batches that
// cover the count exactly, whatever the count; the results are those of the
// components at once.
TEST(LibraryTest, ASourceIsAskedForEachComponentOnceInOrder) {
  Reading aircraft;
  ASSERT_FALSE(ReadFile((SOURCE / "examples" / "aircraft.inp").string(), aircraft));
  std::vector<Component> many;
  while (many.size() < 1000)
    for (Component c : aircraft.components) many.push_back(c), many.back().p1.x += static_cast<double>(many.size());
  for (std::size_t count : {std::size_t{0}, std::size_t{1}, std::size_t{63}, std::size_t{64}, std::size_t{65},
                            std::size_t{1000}}) {
    const std::vector<Component> parts(many.begin(), many.begin() + static_cast<std::ptrdiff_t>(count));
    const VectorSource source(parts);
    Results results;
    Compute(source, count, results);
    EXPECT_EQ(Bits(results), Bits(Compute(parts))) << count << " components";
    std::size_t next = 0;
    for (const auto& [first, n] : source.batches) {
      EXPECT_EQ(first, next);
      EXPECT_GT(n, 0u);
      next = first + n;
    }
    EXPECT_EQ(next, count);
  }
}

// Two computations at once on two threads, each with its trace, give what
// each gives alone: nothing is shared between them.
TEST(LibraryTest, TwoThreadsComputeAtOnce) {
  Reading aircraft;
  ASSERT_FALSE(ReadFile((SOURCE / "examples" / "aircraft.inp").string(), aircraft));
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
  ASSERT_FALSE(ReadFile((SOURCE / "examples" / "aircraft.inp").string(), aircraft));
  const StructureResult s = Compute(aircraft.components).structure;
  const double w = s.weight / SLUG_FT2_FACTOR;
  const double x = s.cg.x, y = s.cg.y, z = s.cg.z;
  const Mat3& I = s.inertia_cg;
  const Mat3& I0 = s.inertia_origin;
  const double moved[6] = {I.xx + w * (y * y + z * z), I.yy + w * (x * x + z * z),
                           I.zz + w * (x * x + y * y), I.xy - w * x * y,
                           I.xz - w * x * z,           I.yz - w * y * z};
  const double origin[6] = {I0.xx, I0.yy, I0.zz, I0.xy, I0.xz, I0.yz};
  for (int k = 0; k < 6; ++k) EXPECT_NEAR(origin[k], moved[k], 1e-9 * std::fabs(I0.xx)) << k;
  // The tensors are symmetric.
  for (const Mat3* m : {&I, &I0}) {
    EXPECT_EQ(m->yx, m->xy);
    EXPECT_EQ(m->zx, m->xz);
    EXPECT_EQ(m->zy, m->yz);
  }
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
  EXPECT_EQ(r.structure.weight, 20000);
  EXPECT_EQ(r.structure.cg.x, 49.5);
  EXPECT_EQ(r.structure.principal.status, SolverStatus::Converged);
  EXPECT_EQ(r.structure.principal.unconverged, 0);
  EXPECT_TRUE(r.fp_exceptions.Empty());
}

}  // namespace
}  // namespace rigidsum
