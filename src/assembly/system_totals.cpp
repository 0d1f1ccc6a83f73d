// System totals: see system_totals.h. Each parallel-axis term is formed as
// the product first and then divided by SLUG_FT2_FACTOR.
#include "assembly/system_totals.h"

#include <cmath>

#include "assembly/fp_flags.h"
#include "rigidsum/units.h"

namespace rigidsum {

void ComputeProductsAboutOrigin(SystemSums& sys, const ComponentResult* components, std::size_t count) {
  const FpFlagsKept flags;
  sys.Ixy0 = sys.Ixz0 = sys.Iyz0 = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const ComponentResult& cp = components[i];
    const double w = cp.weight, x = cp.cg.x, y = cp.cg.y, z = cp.cg.z;
    sys.Ixy0 = (cp.inertia.xy + sys.Ixy0) - ((w * x) * y) / SLUG_FT2_FACTOR;
    sys.Ixz0 = (cp.inertia.xz + sys.Ixz0) - ((w * x) * z) / SLUG_FT2_FACTOR;
    sys.Iyz0 = (cp.inertia.yz + sys.Iyz0) - ((w * y) * z) / SLUG_FT2_FACTOR;
  }
}

void ComputeSystemCG(SystemSums& sys) {
  sys.xbar = sys.sumwx / sys.wtot;
  sys.ybar = sys.sumwy / sys.wtot;
  sys.zbar = sys.sumwz / sys.wtot;
}

void ComputeInertiaAboutCG(SystemSums& sys, const ComponentResult* components, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    const ComponentResult& cp = components[i];
    const double w = cp.weight;
    const double dx = cp.cg.x - sys.xbar, dy = cp.cg.y - sys.ybar, dz = cp.cg.z - sys.zbar;
    sys.Ixx = (cp.inertia.xx + sys.Ixx) + (w * ((dy * dy) + (dz * dz))) / SLUG_FT2_FACTOR;
    sys.Iyy = (cp.inertia.yy + sys.Iyy) + (w * ((dz * dz) + (dx * dx))) / SLUG_FT2_FACTOR;
    sys.Izz = (cp.inertia.zz + sys.Izz) + (w * ((dy * dy) + (dx * dx))) / SLUG_FT2_FACTOR;
    sys.Ixy = (cp.inertia.xy + sys.Ixy) - ((w * dx) * dy) / SLUG_FT2_FACTOR;
    sys.Ixz = (cp.inertia.xz + sys.Ixz) - ((w * dx) * dz) / SLUG_FT2_FACTOR;
    sys.Iyz = (cp.inertia.yz + sys.Iyz) - ((w * dy) * dz) / SLUG_FT2_FACTOR;
  }
}

namespace {

// Makes the sums `sys` holds count as used, so that the arithmetic that
// made them, done for its flags, is not left out.
[[gnu::noinline]] void KeepFlagsOf(const SystemSums& sys) {
  volatile double sink = sys.Ixx;
  sink = sys.Iyy;
  sink = sys.Izz;
  sink = sys.Ixy;
  sink = sys.Ixz;
  sink = sys.Iyz;
  (void)sink;
}

}  // namespace

void ComputeInertiaAboutCGAndProducts(SystemSums& sys, const ComponentResult* components, std::size_t count) {
  const FpFlagsSnapshot before;
  const TwoLanes xbar_ybar{sys.xbar, sys.ybar};
  const double zbar = sys.zbar;
  SecondPassSums sums;
  sums.xx_yy = TwoLanes{sys.Ixx, sys.Iyy};
  sums.zz = sys.Izz;
  sums.xy_xz = TwoLanes{sys.Ixy, sys.Ixz};
  sums.yz_xy0 = TwoLanes{sys.Iyz, 0};
  const SystemSums start = sys;
  for (std::size_t i = 0; i < count; ++i) {
    const ComponentResult& cp = components[i];
    AddSecondPassTerms(sums, xbar_ybar, zbar, cp.weight, cp.cg.x, cp.cg.y, cp.cg.z, cp.inertia);
  }
  sys.Ixx = sums.xx_yy[0], sys.Iyy = sums.xx_yy[1], sys.Izz = sums.zz;
  sys.Ixy = sums.xy_xz[0], sys.Ixz = sums.xy_xz[1], sys.Iyz = sums.yz_xy0[0];
  sys.Ixy0 = sums.yz_xy0[1], sys.Ixz0 = sums.xz0_yz0[0], sys.Iyz0 = sums.xz0_yz0[1];
  if (!before.Changed()) return;  // nothing raised: neither sum raised a flag the run had not
  // The sums about the CG made again alone, for their flags only: the
  // values stay those of the pass above, the same numbers (a NaN's sign
  // aside, which follows the order of the operands in the instructions).
  before.Restore();
  SystemSums again = start;
  ComputeInertiaAboutCG(again, components, count);
  KeepFlagsOf(again);
}

void FillInertiaMatrix(const SystemSums& sys, double arr[3][3]) {
  arr[0][0] = sys.Ixx, arr[0][1] = sys.Ixy, arr[0][2] = sys.Ixz;
  arr[1][0] = sys.Ixy, arr[1][1] = sys.Iyy, arr[1][2] = sys.Iyz;
  arr[2][0] = sys.Ixz, arr[2][1] = sys.Iyz, arr[2][2] = sys.Izz;
}

Flags<StructureProblem> ImplausibleTotalsOf(const SystemSums& sys) {
  // A check of the numbers must not leave a flag of its own in the note the
  // run ends with (a tiny moment times 1e-4 underflows; comparing a
  // subnormal raises the denormal-operand flag).
  const FpFlagsKept flags;
  Flags<StructureProblem> found;
  if (sys.ierr != 0) return found;
  for (double v : {sys.wtot, sys.xbar, sys.ybar, sys.zbar, sys.Ixx0, sys.Iyy0, sys.Izz0, sys.Ixx,
                   sys.Iyy, sys.Izz, sys.Ixy, sys.Ixz, sys.Iyz, sys.eigval[0], sys.eigval[1],
                   sys.eigval[2]})
    if (!std::isfinite(v)) return found;
  // eigval ascending: the first is the smallest, the last the largest.
  const double smallest = sys.eigval[0], largest = sys.eigval[2];
  const double magnitude = std::fmax(std::fabs(smallest), std::fabs(largest));
  if (!(sys.wtot > 0)) found.Add(StructureProblem::WeightNotPositive);
  if (smallest < -1e-4 * magnitude) found.Add(StructureProblem::NegativeMoment);
  if ((largest - (sys.eigval[0] + sys.eigval[1])) > 1e-4 * std::fabs(largest))
    found.Add(StructureProblem::MomentsUnbalanced);
  return found;
}

}  // namespace rigidsum
