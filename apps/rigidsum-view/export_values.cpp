// The export's tables of values: see export_values.h.
#include "export_values.h"

namespace rigidsum_view::export_values {

using rigidsum::ComponentResult;
using rigidsum::StructureResult;

// The array reference fixes the length at compile time, so a caller can't pass a buffer of another
// size. Callers such as JsonComponent write the entries in the order given here.
void ComponentValues(const ComponentResult& cp, FieldValue (&v)[10]) {
  const rigidsum::Mat3& I = cp.inertia;
  const FieldValue values[10] = {{"weight", cp.weight}, {"xcg", cp.cg.x},  {"ycg", cp.cg.y},  {"zcg", cp.cg.z},
                                 {"IxxCO", I.xx},       {"IyyCO", I.yy},   {"IzzCO", I.zz},   {"IxyCO", I.xy},
                                 {"IyzCO", I.yz},       {"IxzCO", I.xz}};
  for (int i = 0; i < 10; ++i) v[i] = values[i];
}

// The products run xy, xz, yz here, unlike a component's xy, yz, xz, so entries can't be matched
// between the two tables by position.
void SystemValues(const StructureResult& s, FieldValue (&v)[13]) {
  const rigidsum::Mat3 &I0 = s.inertia_origin, &I = s.inertia_cg;
  const FieldValue values[13] = {{"weight", s.weight}, {"xbar", s.cg.x}, {"ybar", s.cg.y}, {"zbar", s.cg.z},
                                 {"Ixx0", I0.xx},      {"Iyy0", I0.yy},  {"Izz0", I0.zz},  {"Ixx", I.xx},
                                 {"Iyy", I.yy},        {"Izz", I.zz},    {"Ixy", I.xy},    {"Ixz", I.xz},
                                 {"Iyz", I.yz}};
  for (int i = 0; i < 13; ++i) v[i] = values[i];
}

// The tensor about the CG comes before the one about the origin, the reverse of SystemValues.
void GroupValues(const rigidsum::GroupResult& g, FieldValue (&v)[16]) {
  const rigidsum::Mat3 &I0 = g.inertia_origin, &I = g.inertia_cg;
  const FieldValue values[16] = {{"weight", g.weight}, {"xcg", g.cg.x},  {"ycg", g.cg.y},  {"zcg", g.cg.z},
                                 {"Ixx", I.xx},        {"Iyy", I.yy},    {"Izz", I.zz},    {"Ixy", I.xy},
                                 {"Ixz", I.xz},        {"Iyz", I.yz},    {"Ixx0", I0.xx},  {"Iyy0", I0.yy},
                                 {"Izz0", I0.zz},      {"Ixy0", I0.xy},  {"Ixz0", I0.xz},  {"Iyz0", I0.yz}};
  for (int i = 0; i < 16; ++i) v[i] = values[i];
}

// The unconverged index counts only when the status is IterationLimit. JsonPrincipal writes null
// for a nonzero result, so this decides whether moments and axes appear.
int Ierr(const StructureResult& s) {
  const rigidsum::PrincipalAxes& p = s.principal;
  return p.status == rigidsum::SolverStatus::IterationLimit ? p.unconverged : 0;
}

// k indexes a three-element array directly, so the caller must keep it within 0 to 2.
double Moment(const rigidsum::PrincipalAxes& p, int k) {
  const double moments[3] = {p.moments.x, p.moments.y, p.moments.z};
  return moments[k];
}

}  // namespace rigidsum_view::export_values
