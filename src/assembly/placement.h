// Placement of an evaluated element in the structure: its axes from the three
// points, its centre of gravity, and its inertia tensor about that CG in the
// structure's axes (slug*ft^2).
#pragma once

#include "input/component.h"
#include "report/out_file.h"
#include "shapes/element.h"

namespace rigidsum {

// The nine direction cosines: the first letter names the structure axis
// (l: x, m: y, n: z), the second the element axis.
struct DirectionCosines {
  double lx, mx, nx;  // element x', from P1 towards P2
  double ly, my, ny;  // element y', in the plane of P1, P2, P3, towards P3
  double lz, mz, nz;  // element z', normal to that plane
};

// Replaces a P3 of (0, 0, 0) by the default third point: a quarter turn of
// P2 - P1 about z in the x-y plane, or P1 + (0, lgth, 0) for a vertical axis.
void ApplyDefaultThirdPoint(Component& cp, double lgth);

// The element's axes from P1, P2, P3 and lgth (not recomputed from the
// points). Sets normal_length to the length of x' x (P3 - P1) before scaling.
DirectionCosines ElementAxes(const Component& cp, double lgth, double& normal_length);

// Sets the component's CG and its six inertia terms (the off-diagonal ones
// are tensor elements, minus the product integrals), and writes the trace
// records "lgth" to "IxyCO,IyzCO,IxzCO=". `number` is the 1-based component number.
void PlaceComponent(int number, Component& cp, Element& el, OutFile& dbg);

}  // namespace rigidsum
