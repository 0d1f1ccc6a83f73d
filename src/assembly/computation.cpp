// A computation, component by component and then the system: see
// rigidsum/computation.h. The shapes, the placement, the sums and the eigen
// solver do the work; this file sequences them and measures the flags.
#include "assembly/computation.h"

#include <sys/mman.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "assembly/fp_flags.h"
#include "assembly/placement.h"
#include "assembly/system_totals.h"
#include "eigen/sym_ql.h"
#include "shapes/element.h"

namespace rigidsum {
namespace {

// rho above this and taken as a density is more likely a small weight.
constexpr double DENSE_RHO = 0.33;

bool AllFinite(std::initializer_list<double> values) {
  bool finite = true;
  for (double v : values) finite = finite && std::isfinite(v);
  return finite;
}

// Decides the warning with quiet tests only (no floating-point flag of its own).
int ClassifyComponent(const Component& in, const ComponentResult& r, const Element& el) {
  if (AllFinite({r.weight, r.IxxCG, r.IyyCG, r.IzzCG, r.xl, r.IxxCO, r.IyyCO, r.IzzCO, r.IxyCO,
                 r.IyzCO, r.IxzCO, r.xcg, r.ycg, r.zcg}))
    return WARN_NONE;
  if (!AllFinite({in.rho, in.a, in.b, in.c, in.d, in.e, in.p1.x, in.p1.y, in.p1.z, in.p2.x, in.p2.y,
                  in.p2.z, in.p3.x, in.p3.y, in.p3.z}))
    return WARN_INPUT_NOT_FINITE;
  if (!std::isfinite(el.frame_lgth)) return WARN_TOO_LARGE;
  if (el.lgth == 0) return WARN_COINCIDENT_POINTS;
  if (el.normal_length == 0) return WARN_THIRD_POINT_ON_AXIS;
  return WARN_NOT_FINITE;
}

// Results of millions of components take hundreds of megabytes, which the
// kernel maps a page at a time on first use: asking for large pages there
// spares most of that work (a hint only; nothing changes without it).
void AskForLargePages(void* data, std::size_t size) {
#if defined(MADV_HUGEPAGE)
  constexpr std::size_t LARGE_PAGE = std::size_t{2} << 20;
  if (size < 2 * LARGE_PAGE) return;
  const std::uintptr_t begin = (reinterpret_cast<std::uintptr_t>(data) + LARGE_PAGE - 1) & ~(LARGE_PAGE - 1);
  const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(data) + size) & ~(LARGE_PAGE - 1);
  if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
  (void)data, (void)size;
#endif
}

}  // namespace

const ComponentResult& AddComponentUnmeasured(Computation& c, const Component& component) {
  Results& results = c.results;
  const int number = static_cast<int>(results.components.size()) + 1;
  Element el;
  EvaluateElement(component, el, c.options.trace);
  ComponentResult& r = results.components.emplace_back();
  PlaceComponent(number, el, r, c.options.trace);
  AccumulateComponent(results.system, r);
  r.warning = ClassifyComponent(component, r, el);
  // A weight of 0.4 lb or less given as rho, taken as a density: nothing is
  // as dense as that but a few metals (copper is 0.32 lb/in^3).
  r.dense_rho = el.density_by_rule && std::isgreater(component.rho, DENSE_RHO);
  return r;
}

void FinishComputationUnmeasured(Computation& c) {
  SystemResult& sys = c.results.system;
  TraceSink* trace = c.options.trace;
  ComputeSystemCG(sys);
  ComputeInertiaAboutCG(sys, c.results.components.data(), c.results.components.size());
  ComputeProductsAboutOrigin(sys, c.results.components.data(), c.results.components.size());
  FillInertiaMatrix(sys, sys.arr);
  TraceFree(trace, "arr matrix");
  if (trace != nullptr)
    for (const auto& row : sys.arr) trace->MatrixRow(row[0], row[1], row[2]);
  double subdiag[3] = {};  // the solver's work vector, zero before the call
  SymQl(3, &sys.arr[0][0], sys.eigval, subdiag, sys.ierr, trace, c.options.ql_iteration_limit);
}

const char* WarningText(int warning) {
  switch (warning) {
    case WARN_COINCIDENT_POINTS: return "P1 and P2 coincide";
    case WARN_THIRD_POINT_ON_AXIS: return "the third point lies on the axis";
    case WARN_NOT_FINITE: return "its weight, inertias or centre of gravity are not finite";
    case WARN_TOO_LARGE: return "a value is too large to compute with";
    case WARN_INPUT_NOT_FINITE: return "an input value is not a finite number";
    default: return "";
  }
}

void Compute(const Component* components, std::size_t count, Results& results,
             const ComputeOptions& options) {
  FpScope flags;
  Computation c;
  c.options = options;
  c.results.components = std::move(results.components);  // its memory, for the new results
  c.results.components.clear();
  c.results.components.reserve(count);
  AskForLargePages(c.results.components.data(), count * sizeof(ComponentResult));
  for (std::size_t i = 0; i < count; ++i) AddComponentUnmeasured(c, components[i]);
  FinishComputationUnmeasured(c);
  c.results.fp_exceptions = flags.Raised();
  results = std::move(c.results);
}

Results Compute(const Component* components, std::size_t count, const ComputeOptions& options) {
  Results results;
  Compute(components, count, results, options);
  return results;
}

const ComponentResult& AddComponent(Computation& computation, const Component& component) {
  FpScope flags;
  const ComponentResult& r = AddComponentUnmeasured(computation, component);
  computation.results.fp_exceptions |= flags.Raised();
  return r;
}

void FinishComputation(Computation& computation) {
  FpScope flags;
  FinishComputationUnmeasured(computation);
  computation.results.fp_exceptions |= flags.Raised();
}

}  // namespace rigidsum
