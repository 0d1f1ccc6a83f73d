// Placement of an evaluated element in the structure: its axes from the three
// points, its centre of gravity, and its inertia tensor about that CG in the
// structure's axes (slug*ft^2). Sums run from the left as written; a
// product of three factors is formed from the left. The pieces are inline:
// the computation runs them for every component.
#pragma once

#include <cmath>
#include <cstdint>

#include "assembly/two_lanes.h"
#include "base/std_compat.h"
#include "rigidsum/computation.h"
#include "rigidsum/trace.h"
#include "rigidsum/units.h"
#include "shapes/element.h"

namespace rigidsum {

// The nine direction cosines: the first letter names the structure axis
// (l: x, m: y, n: z), the second the element axis.
struct DirectionCosines {
  double lx, mx, nx;  // element x', from P1 towards P2
  double ly, my, ny;  // element y', in the plane of P1, P2, P3, towards P3
  double lz, mz, nz;  // element z', normal to that plane
};

// x' (from P1 towards P2, divided by lgth) and x' x (P3 - P1), not scaled,
// into the z' cosines:
//   lx = (x2 - x1) / lgth,  mx = (y2 - y1) / lgth,  nx = (z2 - z1) / lgth
//   v = P3 - P1
//   lz = (mx * vz) - (nx * vy),  mz = (nx * vx) - (lx * vz),  nz = (lx * vy) - (mx * vx)
// the x and y terms in the two lanes of a pair.
inline void AxisAndNormal(const Element& el, DirectionCosines& r) {
  const double lgth = el.lgth;
  const TwoLanes p1{el.x1, el.y1};
  const TwoLanes lm = (TwoLanes{el.x2, el.y2} - p1) / InBothLanes(lgth);
  const double lx = lm[0], mx = lm[1];
  const double nx = (el.z2 - el.z1) / lgth;
  const TwoLanes v = TwoLanes{el.x3, el.y3} - p1;
  const double vx = v[0], vy = v[1], vz = el.z3 - el.z1;
  const TwoLanes lz_mz = (TwoLanes{mx, nx} * TwoLanes{vz, vx}) - (TwoLanes{nx, lx} * TwoLanes{vy, vz});
  r.lx = lx, r.mx = mx, r.nx = nx;
  r.lz = lz_mz[0], r.mz = lz_mz[1];
  r.nz = (lx * vy) - (mx * vx);
}

inline double NormalLengthOf(const DirectionCosines& r) {
  return std::sqrt(((r.lz * r.lz) + (r.mz * r.mz)) + (r.nz * r.nz));
}

// z' as the normal divided by its length s, then y' = z' x x' (not
// normalised again):
//   lz = lz / s,  mz = mz / s,  nz = nz / s
//   ly = (mz * nx) - (mx * nz),  my = (nz * lx) - (nx * lz),  ny = (mx * lz) - (lx * mz)
inline void CompleteAxes(DirectionCosines& r, double s) {
  const TwoLanes lz_mz = TwoLanes{r.lz, r.mz} / InBothLanes(s);
  const double lz = lz_mz[0], mz = lz_mz[1], nz = r.nz / s;
  const TwoLanes ly_my = (TwoLanes{mz, nz} * TwoLanes{r.nx, r.lx}) - (TwoLanes{r.mx, r.nx} * TwoLanes{nz, lz});
  r.lz = lz, r.mz = mz, r.nz = nz;
  r.ly = ly_my[0], r.my = ly_my[1];
  r.ny = (r.mx * lz) - (r.lx * mz);
}

// The element's axes from P1, P2, P3 and lgth (not recomputed from the
// points). Sets normal_length to the length of x' x (P3 - P1) before scaling.
inline DirectionCosines ElementAxes(const Element& el, double& normal_length) {
  DirectionCosines r;
  AxisAndNormal(el, r);
  const double s = NormalLengthOf(r);
  normal_length = s;
  CompleteAxes(r, s);
  return r;
}

// a == b and s == 0 as IEEE compares them, made on the bits: a comparison
// with a subnormal operand raises the denormal flag, and which of the two
// the compiler compares first (it may reorder them) would then decide the
// floating-point note. The test they make is no arithmetic of the formulas,
// and raises nothing.
inline bool EqualRaisingNothing(double a, double b) {
  constexpr std::uint64_t MAGNITUDE = 0x7fffffffffffffff, INFINITY_BITS = 0x7ff0000000000000;
  const std::uint64_t x = compat::bit_cast<std::uint64_t>(a), y = compat::bit_cast<std::uint64_t>(b);
  if ((x & MAGNITUDE) > INFINITY_BITS || (y & MAGNITUDE) > INFINITY_BITS) return false;  // a NaN
  return x == y || ((x | y) & MAGNITUDE) == 0;  // the same value, or +0 and -0
}
inline bool ZeroRaisingNothing(double s) { return (compat::bit_cast<std::uint64_t>(s) << 1) == 0; }

// The axes the placement uses, each formed once. A P3 of (0, 0, 0) first
// becomes the default third point (unless the shape settled P3). A third
// point on the axis leaves y' and z' undefined; when the moments about them
// are equal their orientation cannot change the result, and the default
// third point serves (found before the axes are scaled, so that discarded
// ones leave no flag behind). Sets el.normal_length.
inline DirectionCosines PlacementAxes(Element& el) {
  if (!el.third_point_settled) ApplyDefaultThirdPoint(el);
  DirectionCosines r;
  AxisAndNormal(el, r);
  double s = NormalLengthOf(r);
  if (EqualRaisingNothing(el.IyyCG, el.IzzCG) && ZeroRaisingNothing(s)) {
    BuildDefaultThirdPoint(el);
    AxisAndNormal(el, r);
    s = NormalLengthOf(r);
  }
  el.normal_length = s;
  CompleteAxes(r, s);
  return r;
}

// The placed element: its inertia tensor about its CG in the structure's
// axes (the off-diagonal terms tensor elements, minus the product
// integrals) and its CG.
struct Placed {
  double IxxCO, IyyCO, IzzCO, IxyCO, IxzCO, IyzCO;  // slug*ft^2
  double xcg, ycg, zcg;                             // in
};

// R diag(IxxCG, IyyCG, IzzCG) R^T, term by term, in lb*in^2 / 4632, and
// P1 + xl x':
//   IxxCO = (((lx * lx) * Ix + (ly * ly) * Iy) + (lz * lz) * Iz) / 4632
//   IyyCO = (((mx * mx) * Ix + (my * my) * Iy) + (mz * mz) * Iz) / 4632
//   IzzCO = (((nx * nx) * Ix + (ny * ny) * Iy) + (nz * nz) * Iz) / 4632
//   IxyCO = (((Ix * lx) * mx + (Iy * ly) * my) + (Iz * lz) * mz) / 4632
//   IxzCO = (((Ix * lx) * nx + (Iy * ly) * ny) + (Iz * lz) * nz) / 4632
//   IyzCO = (((Ix * mx) * nx + (Iy * my) * ny) + (Iz * mz) * nz) / 4632
//   xcg = x1 + (xl * lx),  ycg = y1 + (xl * mx),  zcg = z1 + (xl * nx)
// in pairs: (IxxCO, IyyCO), (IzzCO, IyzCO), (IxyCO, IxzCO), (xcg, ycg).
inline Placed PlacedElement(const Element& el, const DirectionCosines& r) {
  const double Ix = el.IxxCG, Iy = el.IyyCG, Iz = el.IzzCG;
  const TwoLanes x_{r.lx, r.mx}, y_{r.ly, r.my}, z_{r.lz, r.mz};
  const TwoLanes xx_yy = ((((x_ * x_) * InBothLanes(Ix)) + ((y_ * y_) * InBothLanes(Iy))) + ((z_ * z_) * InBothLanes(Iz))) / InBothLanes(SLUG_FT2_FACTOR);
  const TwoLanes zz_yz = ((((TwoLanes{r.nx, Ix} * TwoLanes{r.nx, r.mx}) * TwoLanes{Ix, r.nx}) +
                       ((TwoLanes{r.ny, Iy} * TwoLanes{r.ny, r.my}) * TwoLanes{Iy, r.ny})) +
                      ((TwoLanes{r.nz, Iz} * TwoLanes{r.nz, r.mz}) * TwoLanes{Iz, r.nz})) /
                     InBothLanes(SLUG_FT2_FACTOR);
  const TwoLanes xy_xz = (((InBothLanes(Ix * r.lx) * TwoLanes{r.mx, r.nx}) + (InBothLanes(Iy * r.ly) * TwoLanes{r.my, r.ny})) +
                      (InBothLanes(Iz * r.lz) * TwoLanes{r.mz, r.nz})) /
                     InBothLanes(SLUG_FT2_FACTOR);
  const TwoLanes cg = TwoLanes{el.x1, el.y1} + (InBothLanes(el.xl) * x_);
  Placed p;
  p.IxxCO = xx_yy[0], p.IyyCO = xx_yy[1];
  p.IzzCO = zz_yz[0], p.IyzCO = zz_yz[1];
  p.IxyCO = xy_xz[0], p.IxzCO = xy_xz[1];
  p.xcg = cg[0], p.ycg = cg[1];
  p.zcg = el.z1 + (el.xl * r.nx);
  return p;
}

// The placement's trace records: "lgth" and the three rows of cosines once
// the axes are formed, and the weight, the inertias and the CG once placed.
// `number` is the 1-based component number.
inline void TraceAxes(TraceSink* trace, const Element& el, const DirectionCosines& r) {
  TraceLabelled(trace, "lgth", {el.lgth});
  TraceLabelled(trace, "lx,ly,lz", {r.lx, r.ly, r.lz});
  TraceLabelled(trace, "mx,my,mz", {r.mx, r.my, r.mz});
  TraceLabelled(trace, "nx,ny,nz", {r.nx, r.ny, r.nz});
}

inline void TracePlaced(TraceSink* trace, int number, double weight, const Placed& p) {
  TraceFree(trace, "Component ", number, "  weight=", weight);
  TraceLabelled(trace, "IxxCO,IyyCO,IzzCO=", {p.IxxCO, p.IyyCO, p.IzzCO});
  TraceLabelled(trace, "xcg,ycg,zcg=", {p.xcg, p.ycg, p.zcg});
  TraceLabelled(trace, "IxyCO,IyzCO,IxzCO=", {p.IxyCO, p.IyzCO, p.IxzCO});
}

// Sets the result's CG and its inertia tensor about it, with the weight,
// the element's moments in lb*in^2, xl, lgth and the points it used, and
// reports the trace records "lgth" to "IxyCO,IyzCO,IxzCO=". `number` is the
// 1-based component number. (own_moments, in slug*ft^2, and the problems
// are the computation's.)
inline void PlaceComponent(int number, Element& el, ComponentResult& cp, TraceSink* trace) {
  const DirectionCosines r = PlacementAxes(el);
  if (trace != nullptr) TraceAxes(trace, el, r);
  const Placed p = PlacedElement(el, r);
  cp.inertia = SymmetricTensor(p.IxxCO, p.IyyCO, p.IzzCO, p.IxyCO, p.IxzCO, p.IyzCO);
  cp.cg = {p.xcg, p.ycg, p.zcg};
  cp.weight = el.weight;
  cp.own_moments_lb_in2 = {el.IxxCG, el.IyyCG, el.IzzCG};
  cp.cg_offset = el.xl;
  cp.axis_length = el.lgth;
  cp.p1 = {el.x1, el.y1, el.z1};
  cp.p2 = {el.x2, el.y2, el.z2};
  cp.p3 = {el.x3, el.y3, el.z3};
  if (trace != nullptr) TracePlaced(trace, number, cp.weight, p);
}

}  // namespace rigidsum
