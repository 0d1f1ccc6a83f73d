// Whole runs through the public API, from the scan pass to the system's
// principal axes, without starting a process: RunText on an input held in
// memory with the report and the trace kept in memory, and RunFile on the
// same input with both files written into a temporary directory. The sizes
// 10, 50 and 200 show how a run grows with the number of components.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench_support.h"
#include "rigidsum/run.h"

namespace rigidsum::bench {
namespace {

void BM_RunText(benchmark::State& state) {
  const long ncomp = state.range(0);
  const std::string input = MakeInput(ncomp);
  std::string report, trace;  // reused: a run empties them and keeps their capacity
  bool complete = true;
  for (auto _ : state) {
    RunOutcome outcome = RunText(input, report, trace);
    complete = complete && outcome.status == RUN_OK && outcome.reading.count == ncomp;
    benchmark::DoNotOptimize(outcome.results.system.eigval);
  }
  if (!complete) state.SkipWithError("the run did not complete");
  state.SetComplexityN(ncomp);
  state.SetItemsProcessed(state.iterations() * ncomp);
  state.counters["out_bytes"] = static_cast<double>(report.size() + trace.size());
}
BENCHMARK(BM_RunText)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);

void BM_RunFile(benchmark::State& state) {
  const long ncomp = state.range(0);
  std::string input = MakeInput(ncomp);
  TempDirectory dir;
  const std::string path = dir.path + "/input.inp";
  std::FILE* file = std::fopen(path.c_str(), "w+b");
  if (file == nullptr || std::fwrite(input.data(), 1, input.size(), file) != input.size() ||
      std::fflush(file) != 0) {
    state.SkipWithError("cannot write the input file");
    return;
  }
  RunOptions options;
  options.directory = dir.path;
  bool complete = true;
  for (auto _ : state) {
    std::rewind(file);
    RunOutcome outcome = RunFile(file, "input.inp", options);
    complete = complete && outcome.status == RUN_OK && outcome.reading.count == ncomp;
    benchmark::DoNotOptimize(outcome.results.system.eigval);
  }
  std::fclose(file);
  if (!complete) state.SkipWithError("the run did not complete");
  state.SetComplexityN(ncomp);
  state.SetItemsProcessed(state.iterations() * ncomp);
}
BENCHMARK(BM_RunFile)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);

}  // namespace
}  // namespace rigidsum::bench
