// Computations through the public API, without a trace or a report: the
// cost a program pays that calls Compute on its own components. The sizes
// run from 10 to a million components of all thirteen codes, so that the
// time and the memory per component, and the fitted BigO line, show how a
// computation grows.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <vector>

#include "bench_support.h"
#include "rigidsum/computation.h"

namespace rigidsum::bench {
namespace {

long MinorFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}

void BM_Compute(benchmark::State& state) {
  const long ncomp = state.range(0);
  const std::vector<Component> components = MakeComponents(ncomp);
  // The heap that one computation takes beyond the components: its
  // results. Measured on a call of its own, before the timed ones.
  ResetAllocationPeak();
  const AllocCount before = Allocations();
  {
    Results results = Compute(components);
    benchmark::DoNotOptimize(results.structure.principal.moments);
  }
  const AllocCount after = Allocations();
  const long faults = MinorFaults();
  for (auto _ : state) {
    Results results = Compute(components);
    benchmark::DoNotOptimize(results.structure.principal.moments);
    benchmark::ClobberMemory();
  }
  state.counters["page_faults_per_component"] =
      static_cast<double>(MinorFaults() - faults) / static_cast<double>(state.iterations()) / double(ncomp);
  const double n = static_cast<double>(ncomp);
  state.SetComplexityN(ncomp);
  state.SetItemsProcessed(state.iterations() * ncomp);
  state.counters["time_per_component"] =
      benchmark::Counter(n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["new_calls"] = static_cast<double>(after.calls - before.calls);
  state.counters["bytes_per_component"] = static_cast<double>(after.bytes - before.bytes) / n;
  state.counters["peak_bytes_per_component"] = static_cast<double>(after.peak - before.live) / n;
  state.counters["component_bytes"] = static_cast<double>(sizeof(Component));
  state.counters["result_bytes"] = static_cast<double>(sizeof(ComponentResult));
}
BENCHMARK(BM_Compute)->RangeMultiplier(10)->Range(10, 1000000)->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);

// The same computation into results whose memory a previous one left: what
// a sweep of many structures pays for each after the first, the computation
// alone, without the kernel mapping fresh pages for the results.
void BM_ComputeReusingResults(benchmark::State& state) {
  const long ncomp = state.range(0);
  const std::vector<Component> components = MakeComponents(ncomp);
  Results results;
  Compute(components.data(), components.size(), results);
  const long faults = MinorFaults();
  for (auto _ : state) {
    Compute(components.data(), components.size(), results);
    benchmark::DoNotOptimize(results.structure.principal.moments);
    benchmark::ClobberMemory();
  }
  state.counters["page_faults_per_component"] =
      static_cast<double>(MinorFaults() - faults) / static_cast<double>(state.iterations()) / double(ncomp);
  state.SetComplexityN(ncomp);
  state.SetItemsProcessed(state.iterations() * ncomp);
  state.counters["time_per_component"] = benchmark::Counter(
      double(ncomp), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ComputeReusingResults)->RangeMultiplier(10)->Range(10, 1000000)
    ->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);

// What any computation that returns its n results in fresh memory pays
// before computing anything: the vector allocated and every result written
// once (the kernel's page faults for a large one included).
void BM_ResultsMemory(benchmark::State& state) {
  const long ncomp = state.range(0);
  const long faults = MinorFaults();
  for (auto _ : state) {
    std::vector<ComponentResult> results(static_cast<std::size_t>(ncomp));
    benchmark::DoNotOptimize(results.data());
    benchmark::ClobberMemory();
  }
  state.counters["time_per_component"] = benchmark::Counter(
      double(ncomp), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["page_faults_per_component"] =
      static_cast<double>(MinorFaults() - faults) / static_cast<double>(state.iterations()) / double(ncomp);
}
BENCHMARK(BM_ResultsMemory)->RangeMultiplier(10)->Range(10, 1000000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rigidsum::bench
