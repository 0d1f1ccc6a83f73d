// The problems of a component and of the structure: see problems.h.
#include "assembly/problems.h"

#include "assembly/fp_flags.h"

namespace rigidsum {

Flags<ComponentProblem> NotFiniteCause(const Component& in, double weight, const Vec3& own_lb_in2, double cg_offset,
                                       const Mat3& inertia, const Vec3& cg, const Element& el) {
  Flags<ComponentProblem> cause;
  // The tests compare each value with the largest double, which raises the
  // denormal-operand flag for a subnormal one.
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

SolverStatus SolverStatusOf(int ierr, const Vec3& moments, const Mat3& axes) {
  if (ierr != 0) return SolverStatus::IterationLimit;
  if (!AllFinite(moments) || !AllFinite(axes)) return SolverStatus::NotFinite;
  return SolverStatus::Converged;
}

Flags<StructureProblem> StructureProblemsOf(const SystemSums& sys, std::size_t count, const StructureResult& s) {
  Flags<StructureProblem> problems = ImplausibleTotalsOf(sys);
  const FpFlagsKept flags;  // comparing a subnormal weight raises one
  if (count == 0) problems.Add(StructureProblem::NoComponent);
  if (!std::isgreater(sys.wtot, 0.0)) problems.Add(StructureProblem::WeightNotPositive);
  if (!std::isfinite(s.weight) || !AllFinite(s.cg) || !AllFinite(s.inertia_origin) || !AllFinite(s.inertia_cg))
    problems.Add(StructureProblem::TotalsNotFinite);
  return problems;
}

}  // namespace rigidsum
