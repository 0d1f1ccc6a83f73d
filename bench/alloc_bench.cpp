// Heap allocations of the writers, counted through every operator new of
// this binary (alloc_count.cpp). The writers lay out each record in place,
// in the output file's buffer or at the end of a string whose capacity is
// kept, so they must make no allocation per record; each benchmark reports
// an error when they do.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "bench_support.h"
#include "rigidsum/computation.h"
#include "rigidsum/report.h"
#include "rigidsum/run.h"

namespace rigidsum::bench {
namespace {

// A TraceText that counts the allocations made inside each of its records.
class CountingTrace final : public TraceSink {
 public:
  TraceText inner;
  long records = 0;
  long allocations = 0;

  void Labelled(std::string_view label, const double* values, std::size_t count) override {
    const long before = Allocations().calls;
    inner.Labelled(label, values, count);
    Count(before);
  }
  void Free(const TraceItem* items, std::size_t count) override {
    const long before = Allocations().calls;
    inner.Free(items, count);
    Count(before);
  }
  void MatrixRow(double a, double b, double c) override {
    const long before = Allocations().calls;
    inner.MatrixRow(a, b, c);
    Count(before);
  }

 private:
  void Count(long before) {
    ++records;
    allocations += Allocations().calls - before;
  }
};

// The thirteen samples computed with their trace, the trace emptied (its
// capacity kept) before each computation. Once the first computation has
// grown the text, the records must allocate nothing; the one allocation a
// computation makes is its results.
void BM_TraceAllocationsPerRecord(benchmark::State& state) {
  std::vector<Component> rows;
  for (int code = 1; code <= SHAPE_CODES; ++code) rows.push_back(SampleRow(code));
  CountingTrace trace;
  ComputeOptions options;
  options.trace = &trace;
  Compute(rows, options);  // grows the text to a computation's size
  trace.records = trace.allocations = 0;
  const long before = Allocations().calls;
  for (auto _ : state) {
    trace.inner.text.clear();
    Results results = Compute(rows, options);
    benchmark::DoNotOptimize(results.system.eigval);
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["records_per_compute"] = static_cast<double>(trace.records) / runs;
  state.counters["allocs_per_record"] = static_cast<double>(trace.allocations) / static_cast<double>(trace.records);
  state.counters["allocs_per_compute"] = static_cast<double>(Allocations().calls - before) / runs;
  state.SetItemsProcessed(trace.records);
  if (trace.allocations != 0) state.SkipWithError("the trace records allocate on the heap");
}
BENCHMARK(BM_TraceAllocationsPerRecord);

// What one run allocates, and what it writes.
struct RunCount {
  long allocations = 0;
  long names_on_heap = 0;  // names too long for a std::string's own buffer
  long records = 0;        // lines of the report and the trace
  bool ok = false;
};

// A run of `input`: RunText into strings kept from run to run, or RunFile
// into `directory`. The run before the counted one grows the strings and
// warms the file system's entries.
struct Runner {
  bool to_files = false;
  std::string directory;
  std::string report, trace;
  std::FILE* file = nullptr;

  RunOutcome Run(const std::string& input) {
    if (!to_files) return RunText(input, report, trace);
    RunOptions options;
    options.directory = directory;
    std::rewind(file);
    return RunFile(file, "input.inp", options);
  }

  RunCount Count(long ncomp) {
    const std::string input = MakeInput(ncomp);
    if (to_files) {
      if (file != nullptr) std::fclose(file);
      file = std::fopen((directory + "/input.inp").c_str(), "w+b");
      if (file == nullptr) return {};
      std::fwrite(input.data(), 1, input.size(), file);
      std::fflush(file);
    }
    Run(input);
    RunCount count;
    const long before = Allocations().calls;
    const RunOutcome outcome = Run(input);
    count.allocations = Allocations().calls - before;
    count.ok = outcome.status == RUN_OK && outcome.reading.count == ncomp;
    const std::size_t own_buffer = std::string().capacity();
    for (const Component& cp : outcome.reading.components) count.names_on_heap += cp.name.size() > own_buffer;
    std::string report, trace;
    RunText(input, report, trace);
    count.records = std::count(report.begin(), report.end(), '\n') + std::count(trace.begin(), trace.end(), '\n');
    return count;
  }

  ~Runner() {
    if (file != nullptr) std::fclose(file);
  }
};

// Runs of 13 and of 200 components (arg 0: RunText, 1: RunFile into a
// temporary directory). A run allocates its outcome's tables and the names
// that do not fit a std::string's own buffer; besides those, what it
// allocates must not grow with the records it writes. The timed loop is
// the run of 200 components.
void BM_WriterAllocationsPerRecord(benchmark::State& state) {
  TempDirectory dir;
  Runner runner;
  runner.to_files = state.range(0) != 0;
  runner.directory = dir.path;
  const RunCount small = runner.Count(13);
  const RunCount large = runner.Count(200);
  if (!small.ok || !large.ok) {
    state.SkipWithError("the run did not complete");
    return;
  }
  const std::string input = MakeInput(200);
  const long before = Allocations().calls;
  for (auto _ : state) {
    RunOutcome outcome = runner.Run(input);
    benchmark::DoNotOptimize(outcome.results.system.eigval);
  }
  const long fixed_small = small.allocations - small.names_on_heap;
  const long fixed_large = large.allocations - large.names_on_heap;
  state.counters["allocs_per_run_13"] = static_cast<double>(small.allocations);
  state.counters["allocs_per_run_200"] =
      static_cast<double>(Allocations().calls - before) / static_cast<double>(state.iterations());
  state.counters["names_on_heap_200"] = static_cast<double>(large.names_on_heap);
  state.counters["allocs_besides_names"] = static_cast<double>(fixed_large);
  state.counters["records_200"] = static_cast<double>(large.records);
  state.counters["allocs_per_record"] =
      static_cast<double>(fixed_large - fixed_small) / static_cast<double>(large.records - small.records);
  state.SetLabel(runner.to_files ? "RunFile" : "RunText");
  state.SetItemsProcessed(state.iterations() * 200);
  if (fixed_large != fixed_small) state.SkipWithError("the writers allocate on the heap");
}
BENCHMARK(BM_WriterAllocationsPerRecord)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rigidsum::bench
