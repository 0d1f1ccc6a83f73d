// Placement of an evaluated element in the structure: its axes from the three
// points, its centre of gravity, and its inertia tensor about that CG in the
// structure's axes (slug*ft^2).
#pragma once

#include "rigidsum/computation.h"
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

// The element's axes from P1, P2, P3 and lgth (not recomputed from the
// points). Sets normal_length to the length of x' x (P3 - P1) before scaling.
DirectionCosines ElementAxes(const Element& el, double& normal_length);

// That length alone: 0 when the third point lies on the axis.
double NormalLength(const Element& el);

// Sets the result's CG and its inertia tensor about it (the off-diagonal
// terms are tensor elements, minus the product integrals), with the weight,
// the element's moments in lb*in^2, xl, lgth and the points it used, and
// reports the trace records "lgth" to "IxyCO,IyzCO,IxzCO=". `number` is the
// 1-based component number. (own_moments, in slug*ft^2, is the
// computation's, after the sums.)
void PlaceComponent(int number, Element& el, ComponentResult& r, TraceSink* trace);

}  // namespace rigidsum
