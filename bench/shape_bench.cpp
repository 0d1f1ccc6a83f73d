// One component at a time: the evaluation of each shape code with its trace
// records, the placement, and the eigen solver on the 3 by 3 inertia tensor.
// Components per second; every trace record goes through the buffered
// writer to /dev/null, as a run writes it to rigidsum.dbg.
#include <benchmark/benchmark.h>

#include <cstring>

#include "assembly/placement.h"
#include "bench_support.h"
#include "eigen/sym_ql.h"
#include "shapes/element.h"

namespace rigidsum::bench {
namespace {

OutFile& Trace() {
  static OutFile file;
  if (file.fd < 0) AttachNullFile(file, "rigidsum.dbg");
  return file;
}

// A shape may replace its inputs and points, so each evaluation starts from
// a fresh copy of the row.
void BM_EvaluateElement(benchmark::State& state) {
  const int code = static_cast<int>(state.range(0));
  const Component row = SampleRow(code);
  OutFile& dbg = Trace();
  for (auto _ : state) {
    Component cp = row;
    Element el;
    EvaluateElement(cp, el, dbg);
    benchmark::DoNotOptimize(cp);
  }
  state.SetLabel(SampleForCode(code).name);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EvaluateElement)->DenseRange(1, SHAPE_CODES);

void BM_PlaceComponent(benchmark::State& state) {
  const int code = static_cast<int>(state.range(0));
  OutFile& dbg = Trace();
  Component evaluated = SampleRow(code);
  Element el_evaluated;
  EvaluateElement(evaluated, el_evaluated, dbg);
  for (auto _ : state) {
    Component cp = evaluated;
    Element el = el_evaluated;
    PlaceComponent(code, cp, el, dbg);
    benchmark::DoNotOptimize(cp);
  }
  state.SetLabel(SampleForCode(code).name);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlaceComponent)->DenseRange(1, SHAPE_CODES);

// An inertia tensor about a system CG (slug*ft^2) with products of the size
// that an unsymmetric layout gives. Arg 1 writes the solver's trace as a run
// does; arg 0 writes none.
void BM_SymQl3x3(benchmark::State& state) {
  const double tensor[9] = {152.25, -3.125, 11.5,  //
                            -3.125, 980.75, -0.75,  //
                            11.5,   -0.75,  1040.5};
  OutFile* dbg = state.range(0) ? &Trace() : nullptr;
  double amat[9], eigval[3], subdiag[3];
  int ierr = 0;
  for (auto _ : state) {
    std::memcpy(amat, tensor, sizeof amat);
    std::memset(subdiag, 0, sizeof subdiag);
    SymQl(3, amat, eigval, subdiag, ierr, dbg);
    benchmark::DoNotOptimize(amat);
    benchmark::DoNotOptimize(eigval);
  }
  if (ierr != 0) state.SkipWithError("the solver did not converge");
  state.SetLabel(dbg ? "with trace" : "no trace");
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SymQl3x3)->Arg(0)->Arg(1);

}  // namespace
}  // namespace rigidsum::bench
