// Component placement: see placement.h. Sums run from the left as written;
// a product of three factors is formed from the left.
#include "assembly/placement.h"

#include <cmath>

namespace rigidsum {

void ApplyDefaultThirdPoint(Component& cp, double lgth) {
  if (!(cp.x3 == 0 && cp.y3 == 0 && cp.z3 == 0)) return;
  cp.x3 = cp.x1 - (cp.y2 - cp.y1);
  cp.y3 = cp.y1 + (cp.x2 - cp.x1);
  cp.z3 = cp.z1;
  // A vertical axis: the point just built is P1 itself.
  if (cp.y2 == cp.y1 && cp.x2 == cp.x1) cp.y3 = cp.y1 + lgth;
}

DirectionCosines ElementAxes(const Component& cp, double lgth, double& normal_length) {
  DirectionCosines r;
  r.lx = (cp.x2 - cp.x1) / lgth;
  r.mx = (cp.y2 - cp.y1) / lgth;
  r.nx = (cp.z2 - cp.z1) / lgth;

  const double vx = cp.x3 - cp.x1, vy = cp.y3 - cp.y1, vz = cp.z3 - cp.z1;
  r.lz = (r.mx * vz) - (r.nx * vy);
  r.mz = (r.nx * vx) - (r.lx * vz);
  r.nz = (r.lx * vy) - (r.mx * vx);
  const double s = std::sqrt(((r.lz * r.lz) + (r.mz * r.mz)) + (r.nz * r.nz));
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

void PlaceComponent(int number, Component& cp, Element& el, OutFile& dbg) {
  if (!el.third_point_settled) ApplyDefaultThirdPoint(cp, el.lgth);
  const DirectionCosines r = ElementAxes(cp, el.lgth, el.normal_length);

  WriteLabelled(dbg, "lgth", {el.lgth});
  WriteLabelled(dbg, "lx,ly,lz", {r.lx, r.ly, r.lz});
  WriteLabelled(dbg, "mx,my,mz", {r.mx, r.my, r.mz});
  WriteLabelled(dbg, "nx,ny,nz", {r.nx, r.ny, r.nz});

  // R diag(IxxCG, IyyCG, IzzCG) R^T, term by term, in lb*in^2 / 4632.
  const double Ix = cp.IxxCG, Iy = cp.IyyCG, Iz = cp.IzzCG;
  cp.IxxCO = (((r.lx * r.lx) * Ix + (r.ly * r.ly) * Iy) + (r.lz * r.lz) * Iz) / SLUG_FT2_FACTOR;
  cp.IyyCO = (((r.mx * r.mx) * Ix + (r.my * r.my) * Iy) + (r.mz * r.mz) * Iz) / SLUG_FT2_FACTOR;
  cp.IzzCO = (((r.nx * r.nx) * Ix + (r.ny * r.ny) * Iy) + (r.nz * r.nz) * Iz) / SLUG_FT2_FACTOR;
  cp.IxyCO = (((Ix * r.lx) * r.mx + (Iy * r.ly) * r.my) + (Iz * r.lz) * r.mz) / SLUG_FT2_FACTOR;
  cp.IxzCO = (((Ix * r.lx) * r.nx + (Iy * r.ly) * r.ny) + (Iz * r.lz) * r.nz) / SLUG_FT2_FACTOR;
  cp.IyzCO = (((Ix * r.mx) * r.nx + (Iy * r.my) * r.ny) + (Iz * r.mz) * r.nz) / SLUG_FT2_FACTOR;

  cp.xcg = cp.x1 + (cp.xl * r.lx);
  cp.ycg = cp.y1 + (cp.xl * r.mx);
  cp.zcg = cp.z1 + (cp.xl * r.nx);

  WriteFree(dbg, "Component ", number, "  weight=", cp.weight);
  WriteLabelled(dbg, "IxxCO,IyyCO,IzzCO=", {cp.IxxCO, cp.IyyCO, cp.IzzCO});
  WriteLabelled(dbg, "xcg,ycg,zcg=", {cp.xcg, cp.ycg, cp.zcg});
  WriteLabelled(dbg, "IxyCO,IyzCO,IxzCO=", {cp.IxyCO, cp.IyzCO, cp.IxzCO});
}

}  // namespace rigidsum
