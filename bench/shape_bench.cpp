// One component at a time, each shape code: a whole Compute of that one
// component (what a caller pays for it, the system part and the eigen
// solver included), and the component added to a running Computation (its
// evaluation, placement and sums alone); each without a trace (arg 0) and
// with every trace record laid out in a TraceText (arg 1). Then the system
// part of a computation: the CG, the inertias about it and the eigen solver.
#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "rigidsum/computation.h"
#include "rigidsum/report.h"

namespace rigidsum::bench {
namespace {

const char* TraceLabel(bool traced) { return traced ? "with trace" : "no trace"; }

void BM_ComputeOne(benchmark::State& state) {
  const int code = static_cast<int>(state.range(0));
  const bool traced = state.range(1) != 0;
  const Component row = SampleRow(code);
  TraceText trace;
  ComputeOptions options;
  if (traced) options.trace = &trace;
  for (auto _ : state) {
    trace.text.clear();  // keeps its capacity
    Results results = Compute(&row, 1, options);
    benchmark::DoNotOptimize(results.system.eigval);
  }
  state.SetLabel(std::string(SampleForCode(code).name) + ", " + TraceLabel(traced));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ComputeOne)->ArgsProduct({benchmark::CreateDenseRange(1, SHAPE_CODES, 1), {0, 1}});

void BM_AddComponent(benchmark::State& state) {
  const int code = static_cast<int>(state.range(0));
  const bool traced = state.range(1) != 0;
  const Component row = SampleRow(code);
  TraceText trace;
  Computation c;
  if (traced) c.options.trace = &trace;
  c.results.components.reserve(1);
  for (auto _ : state) {
    trace.text.clear();
    c.results.components.clear();
    c.results.system = SystemResult{};
    const ComponentResult& r = AddComponent(c, row);
    benchmark::DoNotOptimize(&r);
  }
  state.SetLabel(std::string(SampleForCode(code).name) + ", " + TraceLabel(traced));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AddComponent)->ArgsProduct({benchmark::CreateDenseRange(1, SHAPE_CODES, 1), {0, 1}});

// The thirteen samples added, then the system part alone, again and again
// from the same sums.
void BM_FinishComputation(benchmark::State& state) {
  const bool traced = state.range(0) != 0;
  TraceText trace;
  Computation c;
  for (int code = 1; code <= SHAPE_CODES; ++code) AddComponent(c, SampleRow(code));
  if (traced) c.options.trace = &trace;
  const SystemResult sums = c.results.system;
  for (auto _ : state) {
    trace.text.clear();
    c.results.system = sums;
    FinishComputation(c);
    benchmark::DoNotOptimize(c.results.system.eigval);
  }
  if (c.results.system.ierr != 0) state.SkipWithError("the solver did not converge");
  state.SetLabel(TraceLabel(traced));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FinishComputation)->Arg(0)->Arg(1);

}  // namespace
}  // namespace rigidsum::bench
