// System totals: see system_totals.h. Each parallel-axis term is formed as
// the product first and then divided by SLUG_FT2_FACTOR.
#include "assembly/system_totals.h"

#include <cmath>

#include "assembly/fp_flags.h"

namespace rigidsum {

void AccumulateComponent(SystemResult& sys, const ComponentResult& cp) {
  const double w = cp.weight, x = cp.xcg, y = cp.ycg, z = cp.zcg;
  sys.wtot = w + sys.wtot;
  sys.Ixx0 = (cp.IxxCO + sys.Ixx0) + (w * ((z * z) + (y * y))) / SLUG_FT2_FACTOR;
  sys.Iyy0 = (cp.IyyCO + sys.Iyy0) + (w * ((z * z) + (x * x))) / SLUG_FT2_FACTOR;
  sys.Izz0 = (cp.IzzCO + sys.Izz0) + (w * ((x * x) + (y * y))) / SLUG_FT2_FACTOR;
  sys.sumwx = (w * x) + sys.sumwx;
  sys.sumwy = (w * y) + sys.sumwy;
  sys.sumwz = (w * z) + sys.sumwz;
}

void ComputeProductsAboutOrigin(SystemResult& sys, const ComponentResult* components, std::size_t count) {
  // Not the report's numbers: whatever they raise is no part of the note.
  const FpFlagsKept flags;
  sys.Ixy0 = sys.Ixz0 = sys.Iyz0 = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const ComponentResult& cp = components[i];
    const double w = cp.weight, x = cp.xcg, y = cp.ycg, z = cp.zcg;
    sys.Ixy0 = (cp.IxyCO + sys.Ixy0) - ((w * x) * y) / SLUG_FT2_FACTOR;
    sys.Ixz0 = (cp.IxzCO + sys.Ixz0) - ((w * x) * z) / SLUG_FT2_FACTOR;
    sys.Iyz0 = (cp.IyzCO + sys.Iyz0) - ((w * y) * z) / SLUG_FT2_FACTOR;
  }
}

void ComputeSystemCG(SystemResult& sys) {
  sys.xbar = sys.sumwx / sys.wtot;
  sys.ybar = sys.sumwy / sys.wtot;
  sys.zbar = sys.sumwz / sys.wtot;
}

void ComputeInertiaAboutCG(SystemResult& sys, const ComponentResult* components, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    const ComponentResult& cp = components[i];
    const double w = cp.weight;
    const double dx = cp.xcg - sys.xbar, dy = cp.ycg - sys.ybar, dz = cp.zcg - sys.zbar;
    sys.Ixx = (cp.IxxCO + sys.Ixx) + (w * ((dy * dy) + (dz * dz))) / SLUG_FT2_FACTOR;
    sys.Iyy = (cp.IyyCO + sys.Iyy) + (w * ((dz * dz) + (dx * dx))) / SLUG_FT2_FACTOR;
    sys.Izz = (cp.IzzCO + sys.Izz) + (w * ((dy * dy) + (dx * dx))) / SLUG_FT2_FACTOR;
    sys.Ixy = (cp.IxyCO + sys.Ixy) - ((w * dx) * dy) / SLUG_FT2_FACTOR;
    sys.Ixz = (cp.IxzCO + sys.Ixz) - ((w * dx) * dz) / SLUG_FT2_FACTOR;
    sys.Iyz = (cp.IyzCO + sys.Iyz) - ((w * dy) * dz) / SLUG_FT2_FACTOR;
  }
}

void FillInertiaMatrix(const SystemResult& sys, double arr[3][3]) {
  arr[0][0] = sys.Ixx, arr[0][1] = sys.Ixy, arr[0][2] = sys.Ixz;
  arr[1][0] = sys.Ixy, arr[1][1] = sys.Iyy, arr[1][2] = sys.Iyz;
  arr[2][0] = sys.Ixz, arr[2][1] = sys.Iyz, arr[2][2] = sys.Izz;
}

unsigned ImplausibleTotalsOf(const SystemResult& sys) {
  // A check of the numbers must not leave a flag of its own in the note the
  // run ends with (a tiny moment times 1e-4 underflows; comparing a
  // subnormal raises the denormal-operand flag).
  const FpFlagsKept flags;
  if (sys.ierr != 0) return 0;
  for (double v : {sys.wtot, sys.xbar, sys.ybar, sys.zbar, sys.Ixx0, sys.Iyy0, sys.Izz0, sys.Ixx,
                   sys.Iyy, sys.Izz, sys.Ixy, sys.Ixz, sys.Iyz, sys.eigval[0], sys.eigval[1],
                   sys.eigval[2]})
    if (!std::isfinite(v)) return 0;
  // eigval ascending: the first is the smallest, the last the largest.
  const double smallest = sys.eigval[0], largest = sys.eigval[2];
  const double magnitude = std::fmax(std::fabs(smallest), std::fabs(largest));
  unsigned found = 0;
  if (!(sys.wtot > 0)) found |= TOTALS_WEIGHT_NOT_POSITIVE;
  if (smallest < -1e-4 * magnitude) found |= TOTALS_NEGATIVE_MOMENT;
  if ((largest - (sys.eigval[0] + sys.eigval[1])) > 1e-4 * std::fabs(largest))
    found |= TOTALS_MOMENTS_UNBALANCED;
  return found;
}

}  // namespace rigidsum
