// Whole runs, from the reading to the structure's principal axes, without
// starting a process. Before 2.0 the library ran them itself (RunText in
// memory, RunFile to files); now a caller puts them together from the
// library's parts, and the console program's two-pass run on a file is
// RunInput (apps/rigidsum/console_run.h). Measured:
//   BM_RunInMemory: ParseText keeping the lines, Compute with a TraceText
//     (kept from run to run, its capacity kept), ReportText: the whole run
//     in memory, the nearest to RunText;
//   BM_RunInput: the console's run on a file, rigidsum.out and rigidsum.dbg
//     written into a temporary directory and put in place, the input opened
//     for each run: the nearest to RunFile;
//   BM_ReadComputeReport: ReadFile, Compute without a trace, ReportText: a
//     program that wants the report of a file and nothing else.
// The sizes 10, 50 and 200 show how a run grows with the number of components.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench_support.h"
#include "console_run.h"
#include "rigidsum/rigidsum.h"

namespace rigidsum::bench {
namespace {

void BM_RunInMemory(benchmark::State& state) {
  const long ncomp = state.range(0);
  const std::string input = MakeInput(ncomp);
  ReadOptions read;
  read.keep_lines = true;
  TraceText trace;
  ComputeOptions compute;
  compute.trace = &trace;
  std::size_t bytes = 0;
  bool complete = true;
  for (auto _ : state) {
    trace.text.clear();
    const Reading reading = ParseText(input, read);
    const Results results = Compute(reading.components, compute);
    const std::string report = ReportText(reading, results);
    complete = complete && reading.count == ncomp;
    bytes = report.size() + trace.text.size();
    benchmark::DoNotOptimize(report.data());
  }
  if (!complete) state.SkipWithError("the run did not complete");
  state.SetComplexityN(ncomp);
  state.SetItemsProcessed(state.iterations() * ncomp);
  state.counters["out_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_RunInMemory)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);

// The input file of `ncomp` components in `dir`; its path.
std::string WriteInputFile(const TempDirectory& dir, long ncomp) {
  const std::string path = dir.path + "/input.inp";
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return "";
  const std::string input = MakeInput(ncomp);
  const bool written = std::fwrite(input.data(), 1, input.size(), file) == input.size();
  return std::fclose(file) == 0 && written ? path : "";
}

void BM_RunInput(benchmark::State& state) {
  const long ncomp = state.range(0);
  TempDirectory dir;
  const std::string path = WriteInputFile(dir, ncomp);
  if (path.empty()) {
    state.SkipWithError("cannot write the input file");
    return;
  }
  RunOptions options;
  options.directory = dir.path;
  bool complete = true;
  for (auto _ : state) {
    InputFile input;
    complete = complete && !OpenInput(path, input);
    const ConsoleRun run = RunInput(input, options);
    complete = complete && run.end == RunEnd::Completed && run.reading.count == ncomp;
    benchmark::DoNotOptimize(run.results.structure.principal.moments);
  }
  if (!complete) state.SkipWithError("the run did not complete");
  state.SetComplexityN(ncomp);
  state.SetItemsProcessed(state.iterations() * ncomp);
}
BENCHMARK(BM_RunInput)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);

void BM_ReadComputeReport(benchmark::State& state) {
  const long ncomp = state.range(0);
  TempDirectory dir;
  const std::string path = WriteInputFile(dir, ncomp);
  if (path.empty()) {
    state.SkipWithError("cannot write the input file");
    return;
  }
  ReadOptions read;
  read.keep_lines = true;
  bool complete = true;
  for (auto _ : state) {
    Reading reading;
    complete = complete && !ReadFile(path, reading, read) && reading.count == ncomp;
    const Results results = Compute(reading.components);
    const std::string report = ReportText(reading, results);
    benchmark::DoNotOptimize(report.data());
  }
  if (!complete) state.SkipWithError("the run did not complete");
  state.SetComplexityN(ncomp);
  state.SetItemsProcessed(state.iterations() * ncomp);
}
BENCHMARK(BM_ReadComputeReport)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);

}  // namespace
}  // namespace rigidsum::bench
