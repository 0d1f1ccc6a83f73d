// A whole computation of the core, from the scan pass to the closing line, on
// an input file held in memory and with every output kept in memory: the
// cost of a run without the process around it. The sizes 10, 50 and 200
// show how it grows with the number of components.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "bench_support.h"
#include "driver/computation.h"

namespace rigidsum::bench {
namespace {

struct MemoryStreams {
  std::string report, trace, console, errors;
  OutFile out, dbg, con, err;
  RunStreams io{&out, &dbg, &con, &err};

  // Empties the four strings, keeping their capacity.
  void Reset() {
    for (std::string* s : {&report, &trace, &console, &errors}) s->clear();
    AttachMemory(out, "rigidsum.out", &report, true);
    AttachMemory(dbg, "rigidsum.dbg", &trace, true);
    AttachMemory(con, "standard output", &console, false);
    AttachMemory(err, "standard error", &errors, false);
  }
};

void BM_RunComputation(benchmark::State& state) {
  const long ncomp = state.range(0);
  std::string input = MakeInput(ncomp);
  std::FILE* file = fmemopen(input.data(), input.size(), "r");
  auto streams = std::make_unique<MemoryStreams>();
  auto results = std::make_unique<RunResults>();
  int status = 0;
  for (auto _ : state) {
    streams->Reset();
    std::rewind(file);
    status |= RunComputation(file, "input.inp", streams->io, *results);
    benchmark::DoNotOptimize(results->eigval);
  }
  std::fclose(file);
  if (status != 0 || results->table.ncomp != ncomp) state.SkipWithError("the run did not complete");
  state.SetComplexityN(ncomp);
  state.SetItemsProcessed(state.iterations() * ncomp);
  state.counters["out_bytes"] = static_cast<double>(streams->report.size() + streams->trace.size());
}
BENCHMARK(BM_RunComputation)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);

}  // namespace
}  // namespace rigidsum::bench
