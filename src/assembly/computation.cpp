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

#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "assembly/fp_flags.h"
#include "assembly/groups.h"
#include "assembly/placement.h"
#include "assembly/system_totals.h"
#include "eigen/sym_ql.h"
#include "base/std_compat.h"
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
// with quiet tests only (no floating-point flag of its own). The results
// are those of the component about to be written: its weight, its own
// moments in lb*in^2, xl, its inertia tensor and its CG. Out of line: it
// runs only for a component whose results are not all finite.
[[gnu::noinline]] Flags<ComponentProblem> NotFiniteCause(const Component& in, double weight, const Vec3& own_lb_in2,
                                                         double cg_offset, const Mat3& inertia, const Vec3& cg,
                                                         const Element& el) {
  Flags<ComponentProblem> cause;
  // The tests compare each value with the largest double, which raises the
  // denormal-operand flag for a subnormal one, as they always have.
  if (std::isfinite(weight) && AllFinite(own_lb_in2) && std::isfinite(cg_offset) && AllFinite(inertia) &&
      AllFinite(cg))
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

// The same, its first test inline: the results are nearly always all
// finite. The values are tested in the order NotFiniteCause tests them,
// each once (the tensor's repeated elements are the same values), so that
// the same values reach the test, and raise the same flags, before the
// first that is not finite.
inline Flags<ComponentProblem> NotFiniteCauseOf(const Component& in, double weight, const Vec3& own_lb_in2,
                                                double cg_offset, const Mat3& inertia, const Vec3& cg,
                                                const Element& el) {
  using std::isfinite;
  if (isfinite(weight) && isfinite(own_lb_in2.x) && isfinite(own_lb_in2.y) && isfinite(own_lb_in2.z) &&
      isfinite(cg_offset) && isfinite(inertia.xx) && isfinite(inertia.xy) && isfinite(inertia.xz) &&
      isfinite(inertia.yy) && isfinite(inertia.yz) && isfinite(inertia.zz) && isfinite(cg.x) && isfinite(cg.y) &&
      isfinite(cg.z))
    return {};
  return NotFiniteCause(in, weight, own_lb_in2, cg_offset, inertia, cg, el);
}

// True when v / 4632 can raise no flag but inexact: v is zero or a normal
// number at least 2^-1009 (the quotient is then normal too), decided on
// the bits alone. (A subnormal or tiny v raises the denormal-operand or the
// underflow flag, a signalling NaN the invalid flag; an infinity or a NaN
// takes the careful way, with the others.)
inline bool QuietQuotient(double v) {
  const std::uint64_t magnitude = compat::bit_cast<std::uint64_t>(v) << 1;  // the sign dropped
  constexpr std::uint64_t LOW = std::uint64_t{14} << 53, INFINITE = std::uint64_t{0x7ff} << 53;
  return (magnitude - LOW < INFINITE - LOW) | (magnitude == 0);
}

// The same divided with the flags kept, out of line: a rare case.
[[gnu::noinline]] Vec3 OwnMomentsWithFlagsKept(const Vec3& m) {
  double q[3];
  QuotientsWithFlagsKept(m.x, m.y, m.z, SLUG_FT2_FACTOR, q);
  return {q[0], q[1], q[2]};
}

// A component's own moments in slug*ft^2, which the report does not print:
// whatever flag their division raises is no part of the report's.
inline Vec3 OwnMomentsInReportUnit(const Vec3& m) {
  if (!(QuietQuotient(m.x) && QuietQuotient(m.y) && QuietQuotient(m.z))) return OwnMomentsWithFlagsKept(m);
  const Pair xy = Pair{m.x, m.y} / Both(SLUG_FT2_FACTOR);
  return {xy[0], xy[1], m.z / SLUG_FT2_FACTOR};
}

// Appends the result of these members, in order, to `parts`: made in place,
// each member written once with its value (a parenthesized aggregate
// initialization, C++20), where emplace_back() would first clear it all. A
// compiler without that initialization makes it beside and copies it in.
template <typename... Members>
inline void AppendResult(std::vector<ComponentResult>& parts, const Members&... members) {
#if defined(__cpp_aggregate_paren_init)
  parts.emplace_back(members...);
#else
  parts.push_back(ComponentResult{members...});
#endif
}

// A component's trace records but the shape's own, out of line, so that the
// computation's loop carries none of their code: the frame's header,
// before the shape; then the frame's result and the placement's records.
[[gnu::noinline]] void TraceComponentHeader(TraceSink* trace, const Component& in) { TraceElementHeader(trace, in); }

[[gnu::noinline]] void TraceComponentRecords(TraceSink* trace, int number, const Element& el,
                                             const DirectionCosines& r, const Placed& p) {
  TraceElementResult(trace, el);
  TraceAxes(trace, el, r);
  TracePlaced(trace, number, el.weight, p);
}

// Evaluates and places component `number` (1-based), writes its result once,
// in place at the end of `parts`, adds it to the sums and reports its trace
// records in order: the frame's header, the shape's own, the frame's result
// and the placement's. One body with a trace and without: the same
// instructions compute the same results, down to the sign of a NaN, which
// the order a compiler gives the operands of an addition or a product
// decides.
inline void AddComponent(const Component& in, int number, std::vector<ComponentResult>& parts, SystemSums& sums,
                         TraceSink* trace) {
  const ShapeFunction shape = ShapeForCode(in.code);
  if (trace != nullptr) TraceComponentHeader(trace, in);
  Element el = ElementOf(in);
  if (shape != nullptr) shape(el, trace);
  const DirectionCosines r = PlacementAxes(el);
  const Placed p = PlacedElement(el, r);

  const Vec3 cg{p.xcg, p.ycg, p.zcg};
  const Mat3 inertia = SymmetricTensor(p.IxxCO, p.IyyCO, p.IzzCO, p.IxyCO, p.IxzCO, p.IyzCO);
  const Vec3 own_lb_in2{el.IxxCG, el.IyyCG, el.IzzCG};
  Flags<ComponentProblem> problems = NotFiniteCauseOf(in, el.weight, own_lb_in2, el.xl, inertia, cg, el);
  if (shape == nullptr) problems.Add(ComponentProblem::UnknownShapeCode);
  // A weight of 0.4 lb or less given as rho, taken as a density: nothing is
  // as dense as that but a few metals (copper is 0.32 lb/in^3).
  if (el.density_by_rule && std::isgreater(in.rho, DENSE_RHO)) problems.Add(ComponentProblem::DenseRhoTakenAsDensity);

  AppendResult(parts, el.weight, cg, inertia, OwnMomentsInReportUnit(own_lb_in2), own_lb_in2, el.xl, el.lgth,
               Vec3{el.x1, el.y1, el.z1}, Vec3{el.x2, el.y2, el.z2}, Vec3{el.x3, el.y3, el.z3}, problems);
  AccumulateComponent(sums, el.weight, p.xcg, p.ycg, p.zcg, p.IxxCO, p.IyyCO, p.IzzCO);
  if (trace != nullptr) TraceComponentRecords(trace, number, el, r, p);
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

// One computation of `count` components into `results`, component `i`
// being `component_at(i)`, asked for in order.
template <typename ComponentAt>
void ComputeWith(std::size_t count, Results& results, const ComputeOptions& options, ComponentAt component_at) {
  FpScope flags;
  TraceSink* trace = options.trace;
  std::vector<ComponentResult>& parts = results.components;
  parts.clear();  // the memory stays, for this computation's results
  parts.reserve(count);
  AskForLargePages(parts.data(), count * sizeof(ComponentResult));
  SystemSums sys;
  std::vector<GroupMember> grouped;  // the components that name a group
  for (std::size_t i = 0; i < count; ++i) {
    const Component& component = component_at(i);
    AddComponent(component, static_cast<int>(i) + 1, parts, sys, trace);
    if (!component.group.empty()) grouped.push_back({i, component.group});
  }

  ComputeSystemCG(sys);
  // The products about the origin, no part of the report, ride along: their
  // flags are not counted.
  ComputeInertiaAboutCGAndProducts(sys, parts.data(), parts.size());
  FillInertiaMatrix(sys, sys.arr);
  TraceFree(trace, "arr matrix");
  if (trace != nullptr)
    for (const auto& row : sys.arr) trace->MatrixRow(row[0], row[1], row[2]);
  double subdiag[3] = {};  // the solver's work vector, zero before the call
  SymQl(3, &sys.arr[0][0], sys.eigval, subdiag, sys.ierr, trace, options.ql_iteration_limit);

  results.structure = StructureOf(sys, count);
  results.fp_exceptions = flags.Raised();
  results.groups.clear();
  if (!grouped.empty()) ComputeGroups(grouped, results);
}

}  // namespace

void Compute(const Component* components, std::size_t count, Results& results, const ComputeOptions& options) {
  ComputeWith(count, results, options, [components](std::size_t i) -> const Component& { return components[i]; });
}

ComponentSource::~ComponentSource() = default;

void Compute(const ComponentSource& source, std::size_t count, Results& results, const ComputeOptions& options) {
  // A batch small enough to stay in the processor's nearest caches between
  // its filling and its use.
  constexpr std::size_t BATCH = 64;
  Component batch[BATCH];
  ComputeWith(count, results, options, [&](std::size_t i) -> const Component& {
    if (i % BATCH == 0) source.Fill(i, count - i < BATCH ? count - i : BATCH, batch);
    return batch[i % BATCH];
  });
}

Results Compute(const Component* components, std::size_t count, const ComputeOptions& options) {
  Results results;
  Compute(components, count, results, options);
  return results;
}

}  // namespace rigidsum
