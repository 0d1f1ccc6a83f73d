// The sums over the placed components: the structure's weight, centre of
// gravity, moments about its axes through the origin, and its inertia tensor
// about the CG, handed to the eigen solver as the matrix arr.
#pragma once

#include "input/component.h"

namespace rigidsum {

struct SystemTotals {
  double wtot = 0;                     // lb
  double sumwx = 0, sumwy = 0, sumwz = 0;  // lb*in
  double Ixx0 = 0, Iyy0 = 0, Izz0 = 0;     // slug*ft^2, about the origin
  double Ixx = 0, Iyy = 0, Izz = 0;        // slug*ft^2, about the system CG
  double Ixy = 0, Ixz = 0, Iyz = 0;        // tensor elements about the CG
  double xbar = 0, ybar = 0, zbar = 0;     // in
};

// Adds one placed component: its weight, first moments and the moments about
// the origin (parallel-axis terms weight*(d1^2 + d2^2)/4632).
void AccumulateComponent(SystemTotals& sys, const Component& cp);

// xbar = sumwx/wtot and so on (not numbers when the weight is zero).
void ComputeSystemCG(SystemTotals& sys);

// A second pass over the table: each component's terms moved to the system CG.
void ComputeInertiaAboutCG(SystemTotals& sys, const ComponentTable& table);

// Rows (Ixx, Ixy, Ixz), (Ixy, Iyy, Iyz), (Ixz, Iyz, Izz), no change of sign.
void FillInertiaMatrix(const SystemTotals& sys, double arr[3][3]);

}  // namespace rigidsum
