// Component placement: see placement.h. Sums run from the left as written;
// a product of three factors is formed from the left.
#include "assembly/placement.h"

#include <cmath>

namespace rigidsum {

namespace {

// x' (from P1 towards P2, divided by lgth) and x' x (P3 - P1), not scaled.
void AxisAndNormal(const Element& el, DirectionCosines& r) {
  const double lgth = el.lgth;
  r.lx = (el.x2 - el.x1) / lgth;
  r.mx = (el.y2 - el.y1) / lgth;
  r.nx = (el.z2 - el.z1) / lgth;

  const double vx = el.x3 - el.x1, vy = el.y3 - el.y1, vz = el.z3 - el.z1;
  r.lz = (r.mx * vz) - (r.nx * vy);
  r.mz = (r.nx * vx) - (r.lx * vz);
  r.nz = (r.lx * vy) - (r.mx * vx);
}

double Length(double x, double y, double z) { return std::sqrt(((x * x) + (y * y)) + (z * z)); }

}  // namespace

double NormalLength(const Element& el) {
  DirectionCosines r;
  AxisAndNormal(el, r);
  return Length(r.lz, r.mz, r.nz);
}

DirectionCosines ElementAxes(const Element& el, double& normal_length) {
  DirectionCosines r;
  AxisAndNormal(el, r);
  const double s = Length(r.lz, r.mz, r.nz);
  normal_length = s;
  r.lz = r.lz / s;
  r.mz = r.mz / s;
  r.nz = r.nz / s;

  // z' x x', not normalised again.
  r.ly = (r.mz * r.nx) - (r.mx * r.nz);
  r.my = (r.nz * r.lx) - (r.nx * r.lz);
  r.ny = (r.mx * r.lz) - (r.lx * r.mz);
  return r;
}

Axes AxesOf(const Vec3& p1, const Vec3& p2, const Vec3& p3) {
  Element el;
  el.x1 = p1.x, el.y1 = p1.y, el.z1 = p1.z;
  el.x2 = p2.x, el.y2 = p2.y, el.z2 = p2.z;
  el.x3 = p3.x, el.y3 = p3.y, el.z3 = p3.z;
  el.lgth = Distance(el.x1, el.y1, el.z1, el.x2, el.y2, el.z2);
  double normal_length = 0;
  const DirectionCosines r = ElementAxes(el, normal_length);
  return {{r.lx, r.mx, r.nx}, {r.ly, r.my, r.ny}, {r.lz, r.mz, r.nz}};
}

void PlaceComponent(int number, Element& el, ComponentResult& cp, TraceSink* trace) {
  if (!el.third_point_settled) ApplyDefaultThirdPoint(el);
  // A third point on the axis leaves y' and z' undefined; when the moments
  // about them are equal their orientation cannot change the result, and
  // the default third point serves. (Found before the axes are scaled, so
  // that the discarded ones leave no flag behind.)
  if (el.IyyCG == el.IzzCG && NormalLength(el) == 0) BuildDefaultThirdPoint(el);
  const DirectionCosines r = ElementAxes(el, el.normal_length);

  TraceLabelled(trace, "lgth", {el.lgth});
  TraceLabelled(trace, "lx,ly,lz", {r.lx, r.ly, r.lz});
  TraceLabelled(trace, "mx,my,mz", {r.mx, r.my, r.mz});
  TraceLabelled(trace, "nx,ny,nz", {r.nx, r.ny, r.nz});

  // R diag(IxxCG, IyyCG, IzzCG) R^T, term by term, in lb*in^2 / 4632.
  const double Ix = el.IxxCG, Iy = el.IyyCG, Iz = el.IzzCG;
  const double IxxCO = (((r.lx * r.lx) * Ix + (r.ly * r.ly) * Iy) + (r.lz * r.lz) * Iz) / SLUG_FT2_FACTOR;
  const double IyyCO = (((r.mx * r.mx) * Ix + (r.my * r.my) * Iy) + (r.mz * r.mz) * Iz) / SLUG_FT2_FACTOR;
  const double IzzCO = (((r.nx * r.nx) * Ix + (r.ny * r.ny) * Iy) + (r.nz * r.nz) * Iz) / SLUG_FT2_FACTOR;
  const double IxyCO = (((Ix * r.lx) * r.mx + (Iy * r.ly) * r.my) + (Iz * r.lz) * r.mz) / SLUG_FT2_FACTOR;
  const double IxzCO = (((Ix * r.lx) * r.nx + (Iy * r.ly) * r.ny) + (Iz * r.lz) * r.nz) / SLUG_FT2_FACTOR;
  const double IyzCO = (((Ix * r.mx) * r.nx + (Iy * r.my) * r.ny) + (Iz * r.mz) * r.nz) / SLUG_FT2_FACTOR;
  cp.inertia = SymmetricTensor(IxxCO, IyyCO, IzzCO, IxyCO, IxzCO, IyzCO);

  const double xcg = el.x1 + (el.xl * r.lx);
  const double ycg = el.y1 + (el.xl * r.mx);
  const double zcg = el.z1 + (el.xl * r.nx);
  cp.cg = {xcg, ycg, zcg};

  cp.weight = el.weight;
  cp.own_moments_lb_in2 = {el.IxxCG, el.IyyCG, el.IzzCG};
  cp.cg_offset = el.xl;
  cp.axis_length = el.lgth;
  cp.p1 = {el.x1, el.y1, el.z1};
  cp.p2 = {el.x2, el.y2, el.z2};
  cp.p3 = {el.x3, el.y3, el.z3};

  TraceFree(trace, "Component ", number, "  weight=", cp.weight);
  TraceLabelled(trace, "IxxCO,IyyCO,IzzCO=", {IxxCO, IyyCO, IzzCO});
  TraceLabelled(trace, "xcg,ycg,zcg=", {xcg, ycg, zcg});
  TraceLabelled(trace, "IxyCO,IyzCO,IxzCO=", {IxyCO, IyzCO, IxzCO});
}

}  // namespace rigidsum
