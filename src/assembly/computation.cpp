// The one computation of a structure: each component evaluated, placed and
// summed, then the system's CG, its inertias about it and its principal
// axes. The shapes, the placement, the sums and the eigen solver do the
// work; this file sequences them, with the problems of problems.h, and
// measures the flags (fp_flags.h). Whatever it computes beyond the report's numbers (a component's
// own moments in slug*ft^2, the products about the origin, the checks) it
// computes with the flags kept, so that the note shows only what the
// report's arithmetic raised.
#include "rigidsum/computation.h"

#include <vector>

#include "assembly/fp_flags.h"
#include "assembly/groups.h"
#include "assembly/large_pages.h"
#include "assembly/placement.h"
#include "assembly/problems.h"
#include "assembly/system_totals.h"
#include "eigen/sym_ql.h"
#include "shapes/element.h"

namespace rigidsum {
namespace {

static_assert(QL_ITERATION_LIMIT == QL_MAX_ITERATIONS);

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
  const Flags<ComponentProblem> problems = ComponentProblemsOf(in, el, shape != nullptr, own_lb_in2, inertia, cg);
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
  p.status = SolverStatusOf(sys.ierr, p.moments, p.axes);
  if (sys.ierr != 0) p.unconverged = sys.ierr;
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
  s.problems = StructureProblemsOf(sys, count, s);
  return s;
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
