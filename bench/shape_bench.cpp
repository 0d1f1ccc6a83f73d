// One component at a time, each shape code: a whole Compute of that one
// component (what a caller pays for it, the structure's part and the eigen
// solver included), in fresh results and in results a previous computation
// left (no allocation: the evaluation, the placement, the sums and the
// structure's part alone); each without a trace (arg 0) and with every
// trace record laid out in a TraceText (arg 1). Then the thirteen samples
// together, and the eigen solver alone on their tensor.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_support.h"
#include "eigen/sym_ql.h"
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
    benchmark::DoNotOptimize(results.structure.principal.moments);
  }
  state.SetLabel(std::string(SampleForCode(code).name) + ", " + TraceLabel(traced));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ComputeOne)->ArgsProduct({benchmark::CreateDenseRange(1, SHAPE_CODES, 1), {0, 1}});

// What BM_AddComponent measured before 2.0 (one component added to a
// running computation) has no API of its own now: the nearest is the
// Compute that reuses its results, which allocates nothing.
void BM_ComputeOneReusing(benchmark::State& state) {
  const int code = static_cast<int>(state.range(0));
  const bool traced = state.range(1) != 0;
  const Component row = SampleRow(code);
  TraceText trace;
  ComputeOptions options;
  if (traced) options.trace = &trace;
  Results results;
  Compute(&row, 1, results, options);
  for (auto _ : state) {
    trace.text.clear();
    Compute(&row, 1, results, options);
    benchmark::DoNotOptimize(results.structure.principal.moments);
  }
  state.SetLabel(std::string(SampleForCode(code).name) + ", " + TraceLabel(traced));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ComputeOneReusing)->ArgsProduct({benchmark::CreateDenseRange(1, SHAPE_CODES, 1), {0, 1}});

std::vector<Component> Samples() {
  std::vector<Component> rows;
  for (int code = 1; code <= SHAPE_CODES; ++code) rows.push_back(SampleRow(code));
  return rows;
}

// The thirteen samples, into reused results, without and with the trace.
void BM_ComputeSamples(benchmark::State& state) {
  const bool traced = state.range(0) != 0;
  const std::vector<Component> rows = Samples();
  TraceText trace;
  ComputeOptions options;
  if (traced) options.trace = &trace;
  Results results;
  Compute(rows.data(), rows.size(), results, options);
  for (auto _ : state) {
    trace.text.clear();
    Compute(rows.data(), rows.size(), results, options);
    benchmark::DoNotOptimize(results.structure.principal.moments);
  }
  if (results.structure.principal.status != SolverStatus::Converged) state.SkipWithError("the solver did not converge");
  state.SetLabel(TraceLabel(traced));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ComputeSamples)->Arg(0)->Arg(1);

// The eigen solver alone (the library's internal SymQl) on the samples'
// inertia tensor about their CG, without and with its trace records: the
// nearest to what BM_FinishComputation measured before 2.0 (the CG, the
// inertias about it and the solver).
void BM_SymQl(benchmark::State& state) {
  const bool traced = state.range(0) != 0;
  const Results r = Compute(Samples());
  const Mat3& m = r.structure.inertia_cg;
  const double tensor[9] = {m.xx, m.xy, m.xz, m.yx, m.yy, m.yz, m.zx, m.zy, m.zz};
  TraceText trace;
  int ierr = 0;
  for (auto _ : state) {
    trace.text.clear();
    double a[9], eigval[3], subdiag[3] = {};
    for (int i = 0; i < 9; ++i) a[i] = tensor[i];
    SymQl(3, a, eigval, subdiag, ierr, traced ? &trace : nullptr);
    benchmark::DoNotOptimize(eigval);
    benchmark::DoNotOptimize(a);
  }
  if (ierr != 0) state.SkipWithError("the solver did not converge");
  state.SetLabel(TraceLabel(traced));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SymQl)->Arg(0)->Arg(1);

}  // namespace
}  // namespace rigidsum::bench
