// The results of a computation in SI: each field converted by what it
// measures (rigidsum/units.h), weights to kg, lengths to m and inertias to
// kg*m^2; what has no unit (direction cosines, counts, statuses, problems)
// is left as it is. These are the only place that says which field of the
// results is a weight, a length or an inertia: every export in SI and every
// SI value a binding hands out goes through them.
//
//   const rigidsum::Results si = rigidsum::InSi(rigidsum::Compute(parts));
//   si.structure.weight;      // kg
//   si.structure.inertia_cg;  // kg*m^2
#pragma once

#include "rigidsum/computation.h"
#include "rigidsum/geometry.h"
#include "rigidsum/units.h"

namespace rigidsum {

inline Vec3 SiVector(const Vec3& v, ResultQuantity q) { return {SiValue(v.x, q), SiValue(v.y, q), SiValue(v.z, q)}; }

inline Mat3 SiTensor(const Mat3& m, ResultQuantity q) {
  return {SiValue(m.xx, q), SiValue(m.xy, q), SiValue(m.xz, q), SiValue(m.yx, q), SiValue(m.yy, q),
          SiValue(m.yz, q), SiValue(m.zx, q), SiValue(m.zy, q), SiValue(m.zz, q)};
}

// A component's results in SI. Its own moments come from the lb*in^2 its
// shape computed them in, with no step through the report's unit;
// own_moments_lb_in2 stays in lb*in^2, as its name says.
inline ComponentResult InSi(const ComponentResult& r) {
  ComponentResult si = r;
  si.weight = SiValue(r.weight, ResultQuantity::Weight);
  si.cg = SiVector(r.cg, ResultQuantity::Length);
  si.inertia = SiTensor(r.inertia, ResultQuantity::Inertia);
  si.own_moments = SiVector(r.own_moments_lb_in2, ResultQuantity::InertiaLbIn2);
  si.cg_offset = SiValue(r.cg_offset, ResultQuantity::Length);
  si.axis_length = SiValue(r.axis_length, ResultQuantity::Length);
  si.p1 = SiVector(r.p1, ResultQuantity::Length);
  si.p2 = SiVector(r.p2, ResultQuantity::Length);
  si.p3 = SiVector(r.p3, ResultQuantity::Length);
  return si;
}

// The structure's totals in SI; the principal axes' directions, the
// solver's status and the problems as they are.
inline StructureResult InSi(const StructureResult& s) {
  StructureResult si = s;
  si.weight = SiValue(s.weight, ResultQuantity::Weight);
  si.cg = SiVector(s.cg, ResultQuantity::Length);
  si.inertia_origin = SiTensor(s.inertia_origin, ResultQuantity::Inertia);
  si.inertia_cg = SiTensor(s.inertia_cg, ResultQuantity::Inertia);
  si.principal.moments = SiVector(s.principal.moments, ResultQuantity::Inertia);
  return si;
}

inline GroupResult InSi(const GroupResult& g) {
  GroupResult si = g;
  si.weight = SiValue(g.weight, ResultQuantity::Weight);
  si.cg = SiVector(g.cg, ResultQuantity::Length);
  si.inertia_cg = SiTensor(g.inertia_cg, ResultQuantity::Inertia);
  si.inertia_origin = SiTensor(g.inertia_origin, ResultQuantity::Inertia);
  return si;
}

// Every result in SI; fp_exceptions as it is.
inline Results InSi(const Results& r) {
  Results si = r;
  for (ComponentResult& c : si.components) c = InSi(c);
  si.structure = InSi(r.structure);
  for (GroupResult& g : si.groups) g = InSi(g);
  return si;
}

}  // namespace rigidsum
