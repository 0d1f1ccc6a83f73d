// The sums over the placed components: the structure's weight, centre of
// gravity, moments about its axes through the origin, and its inertia tensor
// about the CG, handed to the eigen solver as the matrix arr. The sums keep
// the names of the report's lines.
#pragma once

#include <cstddef>

#include "assembly/two_lanes.h"
#include "rigidsum/computation.h"
#include "rigidsum/units.h"

namespace rigidsum {

struct SystemSums {
  double wtot = 0;                          // lb
  double sumwx = 0, sumwy = 0, sumwz = 0;   // lb*in: weight times xcg, ycg, zcg
  double Ixx0 = 0, Iyy0 = 0, Izz0 = 0;      // slug*ft^2, about the axes through the origin
  double Ixy0 = 0, Ixz0 = 0, Iyz0 = 0;      // the products about the origin (not in the report)
  double xbar = 0, ybar = 0, zbar = 0;      // in: the CG
  double Ixx = 0, Iyy = 0, Izz = 0;         // slug*ft^2, about axes through the CG
  double Ixy = 0, Ixz = 0, Iyz = 0;         // tensor elements about the CG
  double arr[3][3] = {};                    // the tensor, then the eigenvectors (columns)
  double eigval[3] = {};                    // the eigenvalues, ascending
  int ierr = 0;                             // 0, or the index of the eigenvalue that did not converge
};

// Adds one placed component of weight w, CG (x, y, z) and moments Ixx,
// Iyy, Izz about its CG: its weight, first moments and the moments about
// the origin (parallel-axis terms weight*(d1^2 + d2^2)/4632).
//   wtot = w + wtot
//   Ixx0 = (Ixx + Ixx0) + (w * ((z * z) + (y * y))) / 4632
//   Iyy0 = (Iyy + Iyy0) + (w * ((z * z) + (x * x))) / 4632
//   Izz0 = (Izz + Izz0) + (w * ((x * x) + (y * y))) / 4632
//   sumwx = (w * x) + sumwx, and so on
// (Ixx0, Iyy0) and (sumwx, sumwy) in the lanes of pairs.
inline void AccumulateComponent(SystemSums& sys, double w, double x, double y, double z, double Ixx,
                                double Iyy, double Izz) {
  const TwoLanes xy{x, y};
  const TwoLanes sq = xy * xy;
  const double zz = z * z;
  const TwoLanes I0 = (TwoLanes{Ixx, Iyy} + TwoLanes{sys.Ixx0, sys.Iyy0}) +
                  (InBothLanes(w) * (InBothLanes(zz) + TwoLanes{sq[1], sq[0]})) / InBothLanes(SLUG_FT2_FACTOR);
  const TwoLanes sumw = (InBothLanes(w) * xy) + TwoLanes{sys.sumwx, sys.sumwy};
  sys.wtot = w + sys.wtot;
  sys.Ixx0 = I0[0], sys.Iyy0 = I0[1];
  sys.Izz0 = (Izz + sys.Izz0) + (w * (sq[0] + sq[1])) / SLUG_FT2_FACTOR;
  sys.sumwx = sumw[0], sys.sumwy = sumw[1];
  sys.sumwz = (w * z) + sys.sumwz;
}

inline void AccumulateComponent(SystemSums& sys, const ComponentResult& cp) {
  AccumulateComponent(sys, cp.weight, cp.cg.x, cp.cg.y, cp.cg.z, cp.inertia.xx, cp.inertia.yy, cp.inertia.zz);
}

// The products of inertia about the origin, summed over the components as
// the ones about the CG are; the flags they raise are lowered again (they
// are no part of the report).
void ComputeProductsAboutOrigin(SystemSums& sys, const ComponentResult* components, std::size_t count);

// xbar = sumwx/wtot and so on (not numbers when the weight is zero).
void ComputeSystemCG(SystemSums& sys);

// A second pass over the components: each one's terms moved to the system CG.
void ComputeInertiaAboutCG(SystemSums& sys, const ComponentResult* components, std::size_t count);

// The sums about the structure's CG (xbar, ybar, zbar) and the products
// about the origin, as ComputeInertiaAboutCG and
// ComputeProductsAboutOrigin make them, for one component after another:
//   dx = x - xbar, dy = y - ybar, dz = z - zbar
//   Ixx = (xx + Ixx) + (w * ((dy * dy) + (dz * dz))) / 4632
//   Iyy = (yy + Iyy) + (w * ((dz * dz) + (dx * dx))) / 4632
//   Izz = (zz + Izz) + (w * ((dy * dy) + (dx * dx))) / 4632
//   Ixy = (xy + Ixy) - ((w * dx) * dy) / 4632,  Ixz with dz, Iyz with dy and dz
//   Ixy0 = (xy + Ixy0) - ((w * x) * y) / 4632,  Ixz0 with x and z, Iyz0 with y and z
// in the lanes of pairs.
struct SecondPassSums {
  TwoLanes xx_yy{0, 0};    // Ixx, Iyy
  double zz = 0;       // Izz
  TwoLanes xy_xz{0, 0};    // Ixy, Ixz
  TwoLanes yz_xy0{0, 0};   // Iyz, Ixy0
  TwoLanes xz0_yz0{0, 0};  // Ixz0, Iyz0
};

inline void AddSecondPassTerms(SecondPassSums& s, const TwoLanes& xbar_ybar, double zbar, double w, double x, double y,
                               double z, const Mat3& I) {
  const TwoLanes d = TwoLanes{x, y} - xbar_ybar;
  const double dx = d[0], dy = d[1], dz = z - zbar;
  const TwoLanes dd = d * d;
  const double dzdz = dz * dz;
  const TwoLanes sq = TwoLanes{dd[1], dzdz} + TwoLanes{dzdz, dd[0]};
  s.xx_yy = (TwoLanes{I.xx, I.yy} + s.xx_yy) + (InBothLanes(w) * sq) / InBothLanes(SLUG_FT2_FACTOR);
  s.zz = (I.zz + s.zz) + (w * (dd[1] + dd[0])) / SLUG_FT2_FACTOR;
  s.xy_xz = (TwoLanes{I.xy, I.xz} + s.xy_xz) - ((InBothLanes(w * dx)) * TwoLanes{dy, dz}) / InBothLanes(SLUG_FT2_FACTOR);
  s.yz_xy0 = (TwoLanes{I.yz, I.xy} + s.yz_xy0) - ((InBothLanes(w) * TwoLanes{dy, x}) * TwoLanes{dz, y}) / InBothLanes(SLUG_FT2_FACTOR);
  s.xz0_yz0 = (TwoLanes{I.xz, I.yz} + s.xz0_yz0) - ((InBothLanes(w) * TwoLanes{x, y}) * InBothLanes(z)) / InBothLanes(SLUG_FT2_FACTOR);
}

// Both of the sums above in one pass over the components, with the flags
// of ComputeInertiaAboutCG raised and those of the products lowered, as
// when they are made apart: ComputeInertiaAboutCG, then
// ComputeProductsAboutOrigin. (When the pass raised a flag, which of the
// two did is not known: the flags are then put back and the inertias about
// the CG summed again alone.)
void ComputeInertiaAboutCGAndProducts(SystemSums& sys, const ComponentResult* components, std::size_t count);

// Rows (Ixx, Ixy, Ixz), (Ixy, Iyy, Iyz), (Ixz, Iyz, Izz), no change of sign.
void FillInertiaMatrix(const SystemSums& sys, double arr[3][3]);

// Totals no real structure has (StructureProblem's WeightNotPositive,
// NegativeMoment and MomentsUnbalanced), checked only when the solver
// succeeded and every total is finite; raises no floating-point flag.
Flags<StructureProblem> ImplausibleTotalsOf(const SystemSums& sys);

}  // namespace rigidsum
