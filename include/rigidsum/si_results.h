// The results of a computation in other units: in SI, or in a model's own.
// Each field is converted by what it measures (rigidsum/units.h): weights,
// lengths and inertias (in SI: kg, m and kg*m^2; in a model's units: its
// mass, its length, and its mass times its length squared); what has no
// unit (direction cosines, counts, statuses, problems) is left as it is.
// ConvertedResults and its overloads are the only place that says which
// field of the results is a weight, a length or an inertia: every export in
// SI, every SI value a binding hands out and every value written in a
// model's units goes through them.
//
//   const rigidsum::Results si = rigidsum::InSi(rigidsum::Compute(parts));
//   si.structure.weight;      // kg
//   si.structure.inertia_cg;  // kg*m^2
//   const rigidsum::Results own = rigidsum::InModelUnits(rigidsum::Compute(model.components), model.units);
//   own.structure.cg;         // in model.units.length
#pragma once

#include "rigidsum/computation.h"
#include "rigidsum/geometry.h"
#include "rigidsum/model.h"
#include "rigidsum/units.h"

namespace rigidsum {

// `convert(value, q)` on each coordinate or each term.
template <typename Convert>
Vec3 ConvertedVector(const Vec3& v, ResultQuantity q, const Convert& convert) {
  return {convert(v.x, q), convert(v.y, q), convert(v.z, q)};
}

template <typename Convert>
Mat3 ConvertedTensor(const Mat3& m, ResultQuantity q, const Convert& convert) {
  return {convert(m.xx, q), convert(m.xy, q), convert(m.xz, q), convert(m.yx, q), convert(m.yy, q),
          convert(m.yz, q), convert(m.zx, q), convert(m.zy, q), convert(m.zz, q)};
}

// A component's results with each value converted by `convert(value, q)`.
// Its own moments come from the lb*in^2 its shape computed them in, with no
// step through the report's unit; own_moments_lb_in2 stays in lb*in^2, as
// its name says.
template <typename Convert>
ComponentResult ConvertedResults(const ComponentResult& r, const Convert& convert) {
  ComponentResult c = r;
  c.weight = convert(r.weight, ResultQuantity::Weight);
  c.cg = ConvertedVector(r.cg, ResultQuantity::Length, convert);
  c.inertia = ConvertedTensor(r.inertia, ResultQuantity::Inertia, convert);
  c.own_moments = ConvertedVector(r.own_moments_lb_in2, ResultQuantity::InertiaLbIn2, convert);
  c.cg_offset = convert(r.cg_offset, ResultQuantity::Length);
  c.axis_length = convert(r.axis_length, ResultQuantity::Length);
  c.p1 = ConvertedVector(r.p1, ResultQuantity::Length, convert);
  c.p2 = ConvertedVector(r.p2, ResultQuantity::Length, convert);
  c.p3 = ConvertedVector(r.p3, ResultQuantity::Length, convert);
  return c;
}

// The structure's totals converted; the principal axes' directions, the
// solver's status and the problems as they are.
template <typename Convert>
StructureResult ConvertedResults(const StructureResult& s, const Convert& convert) {
  StructureResult c = s;
  c.weight = convert(s.weight, ResultQuantity::Weight);
  c.cg = ConvertedVector(s.cg, ResultQuantity::Length, convert);
  c.inertia_origin = ConvertedTensor(s.inertia_origin, ResultQuantity::Inertia, convert);
  c.inertia_cg = ConvertedTensor(s.inertia_cg, ResultQuantity::Inertia, convert);
  c.principal.moments = ConvertedVector(s.principal.moments, ResultQuantity::Inertia, convert);
  return c;
}

template <typename Convert>
GroupResult ConvertedResults(const GroupResult& g, const Convert& convert) {
  GroupResult c = g;
  c.weight = convert(g.weight, ResultQuantity::Weight);
  c.cg = ConvertedVector(g.cg, ResultQuantity::Length, convert);
  c.inertia_cg = ConvertedTensor(g.inertia_cg, ResultQuantity::Inertia, convert);
  c.inertia_origin = ConvertedTensor(g.inertia_origin, ResultQuantity::Inertia, convert);
  return c;
}

// Every result converted; fp_exceptions as it is.
template <typename Convert>
Results ConvertedResults(const Results& r, const Convert& convert) {
  Results c = r;
  for (ComponentResult& component : c.components) component = ConvertedResults(component, convert);
  c.structure = ConvertedResults(r.structure, convert);
  for (GroupResult& g : c.groups) g = ConvertedResults(g, convert);
  return c;
}

// In SI: kg, m, kg*m^2, by SiValue.
inline Vec3 SiVector(const Vec3& v, ResultQuantity q) { return ConvertedVector(v, q, SiValue); }
inline Mat3 SiTensor(const Mat3& m, ResultQuantity q) { return ConvertedTensor(m, q, SiValue); }
inline ComponentResult InSi(const ComponentResult& r) { return ConvertedResults(r, SiValue); }
inline StructureResult InSi(const StructureResult& s) { return ConvertedResults(s, SiValue); }
inline GroupResult InSi(const GroupResult& g) { return ConvertedResults(g, SiValue); }
inline Results InSi(const Results& r) { return ConvertedResults(r, SiValue); }

// In a model's units, by InModelUnits (rigidsum/model.h): its length, its
// mass, and its mass times its length squared for every inertia.
struct InModelUnitsOf {
  const ModelUnits& units;
  double operator()(double value, ResultQuantity q) const { return InModelUnits(value, q, units); }
};
inline Vec3 InModelUnits(const Vec3& v, ResultQuantity q, const ModelUnits& units) {
  return ConvertedVector(v, q, InModelUnitsOf{units});
}
inline Mat3 InModelUnits(const Mat3& m, ResultQuantity q, const ModelUnits& units) {
  return ConvertedTensor(m, q, InModelUnitsOf{units});
}
inline ComponentResult InModelUnits(const ComponentResult& r, const ModelUnits& units) {
  return ConvertedResults(r, InModelUnitsOf{units});
}
inline StructureResult InModelUnits(const StructureResult& s, const ModelUnits& units) {
  return ConvertedResults(s, InModelUnitsOf{units});
}
inline GroupResult InModelUnits(const GroupResult& g, const ModelUnits& units) {
  return ConvertedResults(g, InModelUnitsOf{units});
}
inline Results InModelUnits(const Results& r, const ModelUnits& units) {
  return ConvertedResults(r, InModelUnitsOf{units});
}

}  // namespace rigidsum
