// The values rigidsum-view's JSON, CSV and warnings give, in their order
// and under their names: a component's, the system's and a group's, and
// the solver's "ierr" and principal moments.
#pragma once

#include "rigidsum/rigidsum.h"

namespace rigidsum_view::export_values {

// A value and the name of its field in the export (its JSON member, its column).
struct FieldValue {
  const char* name;
  double value;
};

// The component values in export order (the report's: products xy, yz, xz).
// A component's values in export order (the report's: products xy, yz, xz):
// weight, xcg to zcg, IxxCO to IzzCO, IxyCO, IyzCO, IxzCO.
void ComponentValues(const rigidsum::ComponentResult& cp, FieldValue (&v)[10]);

// The system's: weight, xbar to zbar, Ixx0 to Izz0, Ixx to Izz, Ixy, Ixz, Iyz.
void SystemValues(const rigidsum::StructureResult& s, FieldValue (&v)[13]);

// A group's: weight, xcg to zcg, its tensor about its CG (Ixx to Izz, Ixy,
// Ixz, Iyz), then about the origin (Ixx0 to Izz0, Ixy0, Ixz0, Iyz0).
void GroupValues(const rigidsum::GroupResult& g, FieldValue (&v)[16]);

// The report's "ierr": the 1-based index of the eigenvalue whose iteration
// reached the limit, 0 when the solver did not stop there.
int Ierr(const rigidsum::StructureResult& s);

// Principal moment k (0 to 2, ascending).
double Moment(const rigidsum::PrincipalAxes& p, int k);

}  // namespace rigidsum_view::export_values
