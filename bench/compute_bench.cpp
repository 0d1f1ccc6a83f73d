// Computations through the public API, without a trace or a report: the
// cost a program pays that calls Compute on its own components. The sizes
// run from 10 to a million components of all thirteen codes, so that the
// time and the memory per component, and the fitted BigO line, show how a
// computation grows.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench_support.h"
#include "rigidsum/computation.h"

namespace rigidsum::bench {
namespace {

void BM_Compute(benchmark::State& state) {
  const long ncomp = state.range(0);
  const std::vector<Component> components = MakeComponents(ncomp);
  // The heap that one computation takes beyond the components: its
  // results. Measured on a call of its own, before the timed ones.
  ResetAllocationPeak();
  const AllocCount before = Allocations();
  {
    Results results = Compute(components);
    benchmark::DoNotOptimize(results.system.eigval);
  }
  const AllocCount after = Allocations();
  for (auto _ : state) {
    Results results = Compute(components);
    benchmark::DoNotOptimize(results.system.eigval);
    benchmark::ClobberMemory();
  }
  const double n = static_cast<double>(ncomp);
  state.SetComplexityN(ncomp);
  state.SetItemsProcessed(state.iterations() * ncomp);
  state.counters["time_per_component"] =
      benchmark::Counter(n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["new_calls"] = static_cast<double>(after.calls - before.calls);
  state.counters["bytes_per_component"] = static_cast<double>(after.bytes - before.bytes) / n;
  state.counters["peak_bytes_per_component"] = static_cast<double>(after.peak - before.live) / n;
  state.counters["component_bytes"] = static_cast<double>(sizeof(Component));
}
BENCHMARK(BM_Compute)->RangeMultiplier(10)->Range(10, 1000000)->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);

}  // namespace
}  // namespace rigidsum::bench
