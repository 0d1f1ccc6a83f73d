// The problems the computation names: a component's (its results not all
// finite and why, an unknown shape code, a dense or a negative rho taken as
// a density, a negative size)
// and the structure's (no component, a weight not positive, totals not
// finite, and the implausible totals the sums find). All are decided with
// quiet tests; which values are tested, and in what order, can still show
// in the denormal-operand flag, and that order is part of what is decided
// here.
#pragma once

#include <cmath>
#include <cstddef>

#include "assembly/dimension_signs.h"
#include "assembly/system_totals.h"
#include "rigidsum/computation.h"
#include "shapes/element.h"

namespace rigidsum {

// rho above this and taken as a density is more likely a small weight.
constexpr double DENSE_RHO = 0.33;
// rho below this and taken as a density is more likely a negative weight.
constexpr double NEGATIVE_RHO = -0.4;

// Why the results are not all finite, the first cause that applies; decided
// with quiet tests only (no floating-point flag of its own). The results
// are those of the component about to be written: its weight, its own
// moments in lb*in^2, xl, its inertia tensor and its CG. Out of line: it
// runs only for a component whose results are not all finite.
[[gnu::noinline]] Flags<ComponentProblem> NotFiniteCause(const Component& in, double weight, const Vec3& own_lb_in2,
                                                         double cg_offset, const Mat3& inertia, const Vec3& cg,
                                                         const Element& el);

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

// The problems of component `in`, evaluated and placed as `el`, with the
// results about to be written (as for NotFiniteCause); `shape_known` tells
// whether its code names a shape.
inline Flags<ComponentProblem> ComponentProblemsOf(const Component& in, const Element& el, bool shape_known,
                                                   const Vec3& own_lb_in2, const Mat3& inertia, const Vec3& cg) {
  Flags<ComponentProblem> problems = NotFiniteCauseOf(in, el.weight, own_lb_in2, el.xl, inertia, cg, el);
  if (!shape_known) problems.Add(ComponentProblem::UnknownShapeCode);
  // A weight of 0.4 lb or less given as rho, taken as a density: nothing is
  // as dense as that but a few metals (copper is 0.32 lb/in^3).
  if (el.density_by_rule) {
    if (std::isgreater(in.rho, DENSE_RHO)) problems.Add(ComponentProblem::DenseRhoTakenAsDensity);
    // A negative weight given as rho, taken as a density.
    if (std::isless(in.rho, NEGATIVE_RHO)) problems.Add(ComponentProblem::NegativeRhoTakenAsDensity);
  }
  if (NegativeSizes(in) != 0) problems.Add(ComponentProblem::NegativeDimension);
  return problems;
}

// The solver's status from its error index and what it returned.
SolverStatus SolverStatusOf(int ierr, const Vec3& moments, const Mat3& axes);

// The structure's problems, `s` holding its totals from `sys` and `count`
// the number of its components. The flags of the tests after the sums' own
// are kept as they were (comparing a subnormal weight raises one).
Flags<StructureProblem> StructureProblemsOf(const SystemSums& sys, std::size_t count, const StructureResult& s);

}  // namespace rigidsum
