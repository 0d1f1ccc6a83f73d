// The one computation of a structure: each component evaluated, placed and
// summed, then the system's CG, its inertias about it and its principal
// axes. The shapes, the placement, the sums and the eigen solver do the
// work; this file sequences them, names the problems it finds and measures
// the flags. Whatever it computes beyond the report's numbers (a component's
// own moments in slug*ft^2, the products about the origin, the checks) it
// computes with the flags kept, so that the note shows only what the
// report's arithmetic raised.
#include "rigidsum/computation.h"

#include <sys/mman.h>

#include <cmath>
#include <cstdint>

#include "assembly/fp_flags.h"
#include "assembly/placement.h"
#include "assembly/system_totals.h"
#include "eigen/sym_ql.h"
#include "shapes/element.h"

namespace rigidsum {
namespace {

static_assert(QL_ITERATION_LIMIT == QL_MAX_ITERATIONS);

// rho above this and taken as a density is more likely a small weight.
constexpr double DENSE_RHO = 0.33;

bool AllFinite(std::initializer_list<double> values) {
  bool finite = true;
  for (double v : values) finite = finite && std::isfinite(v);
  return finite;
}

bool AllFinite(const Vec3& v) { return AllFinite({v.x, v.y, v.z}); }
bool AllFinite(const Mat3& m) { return AllFinite({m.xx, m.xy, m.xz, m.yx, m.yy, m.yz, m.zx, m.zy, m.zz}); }

// Why the results are not all finite, the first cause that applies; decided
// with quiet tests only (no floating-point flag of its own).
Flags<ComponentProblem> NotFiniteCause(const Component& in, const ComponentResult& r, const Element& el) {
  Flags<ComponentProblem> cause;
  if (std::isfinite(r.weight) && AllFinite(r.own_moments_lb_in2) && std::isfinite(r.cg_offset) &&
      AllFinite(r.inertia) && AllFinite(r.cg))
    return cause;
  if (!AllFinite({in.rho, in.a, in.b, in.c, in.d, in.e}) || !AllFinite(in.p1) || !AllFinite(in.p2) ||
      !AllFinite(in.p3)) {
    cause.Add(ComponentProblem::InputNotFinite);
  } else if (!std::isfinite(el.frame_lgth)) {
    cause.Add(ComponentProblem::TooLarge);
  } else if (el.lgth == 0) {
    cause.Add(ComponentProblem::CoincidentPoints);
  } else if (el.normal_length == 0) {
    cause.Add(ComponentProblem::ThirdPointOnAxis);
  } else {
    cause.Add(ComponentProblem::NotFinite);
  }
  return cause;
}

// Evaluates, places and sums one component into `r`.
void AddComponent(const Component& component, int number, ComponentResult& r, SystemSums& sums,
                  TraceSink* trace) {
  Element el;
  EvaluateElement(component, el, trace);
  PlaceComponent(number, el, r, trace);
  AccumulateComponent(sums, r);
  r.problems = NotFiniteCause(component, r, el);
  if (ShapeForCode(component.code) == nullptr) r.problems.Add(ComponentProblem::UnknownShapeCode);
  // A weight of 0.4 lb or less given as rho, taken as a density: nothing is
  // as dense as that but a few metals (copper is 0.32 lb/in^3).
  if (el.density_by_rule && std::isgreater(component.rho, DENSE_RHO))
    r.problems.Add(ComponentProblem::DenseRhoTakenAsDensity);
}

// A component's own moments in slug*ft^2, which the report does not print.
void OwnMomentsInReportUnit(std::vector<ComponentResult>& components) {
  const FpFlagsKept flags;
  for (ComponentResult& r : components) {
    const Vec3& m = r.own_moments_lb_in2;
    r.own_moments = {m.x / SLUG_FT2_FACTOR, m.y / SLUG_FT2_FACTOR, m.z / SLUG_FT2_FACTOR};
  }
}

PrincipalAxes PrincipalOf(const SystemSums& sys) {
  PrincipalAxes p;
  p.moments = {sys.eigval[0], sys.eigval[1], sys.eigval[2]};
  const double(&a)[3][3] = sys.arr;
  p.axes = {a[0][0], a[0][1], a[0][2], a[1][0], a[1][1], a[1][2], a[2][0], a[2][1], a[2][2]};
  if (sys.ierr != 0) {
    p.status = SolverStatus::IterationLimit;
    p.unconverged = sys.ierr;
  } else if (!AllFinite(p.moments) || !AllFinite(p.axes)) {
    p.status = SolverStatus::NotFinite;
  }
  return p;
}

// The structure's results from the sums, and its problems.
StructureResult StructureOf(const SystemSums& sys, std::size_t count) {
  StructureResult s;
  s.weight = sys.wtot;
  s.cg = {sys.xbar, sys.ybar, sys.zbar};
  s.inertia_origin = SymmetricTensor(sys.Ixx0, sys.Iyy0, sys.Izz0, sys.Ixy0, sys.Ixz0, sys.Iyz0);
  s.inertia_cg = SymmetricTensor(sys.Ixx, sys.Iyy, sys.Izz, sys.Ixy, sys.Ixz, sys.Iyz);
  s.principal = PrincipalOf(sys);
  s.problems = ImplausibleTotalsOf(sys);
  const FpFlagsKept flags;  // comparing a subnormal weight raises one
  if (count == 0) s.problems.Add(StructureProblem::NoComponent);
  if (!std::isgreater(sys.wtot, 0.0)) s.problems.Add(StructureProblem::WeightNotPositive);
  if (!std::isfinite(s.weight) || !AllFinite(s.cg) || !AllFinite(s.inertia_origin) || !AllFinite(s.inertia_cg))
    s.problems.Add(StructureProblem::TotalsNotFinite);
  return s;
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

void Compute(const Component* components, std::size_t count, Results& results, const ComputeOptions& options) {
  FpScope flags;
  TraceSink* trace = options.trace;
  std::vector<ComponentResult>& parts = results.components;
  parts.clear();  // the memory stays, for this computation's results
  parts.reserve(count);
  AskForLargePages(parts.data(), count * sizeof(ComponentResult));
  SystemSums sys;
  for (std::size_t i = 0; i < count; ++i)
    AddComponent(components[i], static_cast<int>(i) + 1, parts.emplace_back(), sys, trace);

  ComputeSystemCG(sys);
  ComputeInertiaAboutCG(sys, parts.data(), parts.size());
  FillInertiaMatrix(sys, sys.arr);
  TraceFree(trace, "arr matrix");
  if (trace != nullptr)
    for (const auto& row : sys.arr) trace->MatrixRow(row[0], row[1], row[2]);
  double subdiag[3] = {};  // the solver's work vector, zero before the call
  SymQl(3, &sys.arr[0][0], sys.eigval, subdiag, sys.ierr, trace, options.ql_iteration_limit);

  ComputeProductsAboutOrigin(sys, parts.data(), parts.size());
  OwnMomentsInReportUnit(parts);
  results.structure = StructureOf(sys, count);
  results.fp_exceptions = flags.Raised();
}

Results Compute(const Component* components, std::size_t count, const ComputeOptions& options) {
  Results results;
  Compute(components, count, results, options);
  return results;
}

}  // namespace rigidsum
