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
#include "console_run.h"
#include "rigidsum/computation.h"
#include "rigidsum/reading.h"
#include "rigidsum/report.h"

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
    benchmark::DoNotOptimize(results.structure.principal.moments);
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
  long allocations = 0;    // the whole run's
  long names_on_heap = 0;  // names too long for a std::string's own buffer
  long growth = 0;         // in memory: the report string's own, as it grows record by record
  long writer = 0;         // in memory: ReportText's, less its string's growth
  long records = 0;        // lines of the report and the trace
  bool ok = false;
};

// The allocations a string makes growing to `text` a record (a CR LF line)
// at a time, as ReportText appends them.
long StringGrowth(const std::string& text) {
  const long before = Allocations().calls;
  {
    std::string grown;
    for (std::size_t start = 0; start < text.size();) {
      std::size_t end = text.find('\n', start);
      end = end == std::string::npos ? text.size() : end + 1;
      grown.append(text, start, end - start);
      start = end;
    }
    benchmark::DoNotOptimize(grown.data());
  }
  return Allocations().calls - before;
}

// A run of an input of `ncomp` components: in memory (ParseText keeping the
// lines, Compute with a TraceText whose capacity is kept, ReportText), or
// the console's RunInput on a file in `directory`. The run before the
// counted one grows the trace and warms the file system's entries.
struct Runner {
  bool to_files = false;
  std::string directory;
  std::string input;
  TraceText trace;
  long report_allocations = 0;  // in memory: ReportText's in the last run
  std::string report;

  long Run() {
    if (to_files) {
      InputFile file;
      if (OpenInput(directory + "/input.inp", file)) return -1;
      RunOptions options;
      options.directory = directory;
      const ConsoleRun run = RunInput(file, options);
      return run.end == RunEnd::Completed ? run.reading.count : -1;
    }
    trace.text.clear();
    ReadOptions read;
    read.keep_lines = true;
    const Reading reading = ParseText(input, read);
    ComputeOptions compute;
    compute.trace = &trace;
    const Results results = Compute(reading.components, compute);
    const long before = Allocations().calls;
    report = ReportText(reading, results);
    report_allocations = Allocations().calls - before;
    return reading.count;
  }

  RunCount Count(long ncomp) {
    input = MakeInput(ncomp);
    if (to_files) {
      std::FILE* file = std::fopen((directory + "/input.inp").c_str(), "wb");
      if (file == nullptr) return {};
      std::fwrite(input.data(), 1, input.size(), file);
      if (std::fclose(file) != 0) return {};
    }
    Run();
    RunCount count;
    const long before = Allocations().calls;
    const long read = Run();
    count.allocations = Allocations().calls - before;
    count.ok = read == ncomp;
    const Reading reading = ParseText(input);
    const std::size_t own_buffer = std::string().capacity();
    for (const Component& cp : reading.components) count.names_on_heap += cp.name.size() > own_buffer;
    if (!to_files) {
      count.growth = StringGrowth(report);
      count.writer = report_allocations - count.growth;
    }
    ReadOptions keep;
    keep.keep_lines = true;
    const Reading lines = ParseText(input, keep);
    TraceText trace_text;
    ComputeOptions compute;
    compute.trace = &trace_text;
    const std::string text = ReportText(lines, Compute(lines.components, compute));
    count.records = std::count(text.begin(), text.end(), '\n') +
                    std::count(trace_text.text.begin(), trace_text.text.end(), '\n');
    return count;
  }
};

// Runs of 13 and of 200 components (arg 0: in memory, 1: RunInput into a
// temporary directory). What the writers allocate must not grow with the
// records they write: RunInput's allocations, less the names that do not
// fit a std::string's own buffer (its tables are reserved at their size),
// must be the same for both; in memory, where ParseText and ReportText
// return fresh vectors and strings that grow with the input, ReportText's
// allocations less its string's own growth must be. The timed loop is the
// run of 200 components.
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
  const long before = Allocations().calls;
  for (auto _ : state) benchmark::DoNotOptimize(runner.Run());
  const long fixed_small = runner.to_files ? small.allocations - small.names_on_heap : small.writer;
  const long fixed_large = runner.to_files ? large.allocations - large.names_on_heap : large.writer;
  state.counters["allocs_per_run_13"] = static_cast<double>(small.allocations);
  state.counters["allocs_per_run_200"] =
      static_cast<double>(Allocations().calls - before) / static_cast<double>(state.iterations());
  state.counters["names_on_heap_200"] = static_cast<double>(large.names_on_heap);
  state.counters[runner.to_files ? "allocs_besides_names" : "report_writer_allocs"] = static_cast<double>(fixed_large);
  if (!runner.to_files) state.counters["report_string_growth_200"] = static_cast<double>(large.growth);
  state.counters["records_200"] = static_cast<double>(large.records);
  state.counters["allocs_per_record"] =
      static_cast<double>(fixed_large - fixed_small) / static_cast<double>(large.records - small.records);
  state.SetLabel(runner.to_files ? "RunInput" : "in memory");
  state.SetItemsProcessed(state.iterations() * 200);
  if (fixed_large != fixed_small) state.SkipWithError("the writers allocate on the heap");
}
BENCHMARK(BM_WriterAllocationsPerRecord)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rigidsum::bench
