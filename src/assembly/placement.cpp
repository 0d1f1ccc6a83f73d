// Component placement: see placement.h; the public AxesOf.
#include "assembly/placement.h"

namespace rigidsum {

// Runs the placement's axis formulas on three bare points, with P3 taken as given: no default
// third point replaces one at the origin or on the axis.
Axes AxesOf(const Vec3& p1, const Vec3& p2, const Vec3& p3) {
  Element el;
  el.x1 = p1.x, el.y1 = p1.y, el.z1 = p1.z;
  el.x2 = p2.x, el.y2 = p2.y, el.z2 = p2.z;
  el.x3 = p3.x, el.y3 = p3.y, el.z3 = p3.z;
  // Must be set before ElementAxes, which divides by it.
  el.lgth = Distance(el.x1, el.y1, el.z1, el.x2, el.y2, el.z2);
  double normal_length = 0;
  const DirectionCosines r = ElementAxes(el, normal_length);
  // Grouped by the cosines' second letter, so each vector is one element axis.
  return {{r.lx, r.mx, r.nx}, {r.ly, r.my, r.ny}, {r.lz, r.mz, r.nz}};
}

}  // namespace rigidsum
