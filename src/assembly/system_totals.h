// The sums over the placed components: the structure's weight, centre of
// gravity, moments about its axes through the origin, and its inertia tensor
// about the CG, handed to the eigen solver as the matrix arr. The sums keep
// the names of the report's lines.
#pragma once

#include <cstddef>

#include "rigidsum/computation.h"

namespace rigidsum {

struct SystemSums {
  double wtot = 0;                          // lb
  double sumwx = 0, sumwy = 0, sumwz = 0;   // lb*in: weight times xcg, ycg, zcg
  double Ixx0 = 0, Iyy0 = 0, Izz0 = 0;      // slug*ft^2, about the axes through the origin
  double Ixy0 = 0, Ixz0 = 0, Iyz0 = 0;      // the products about the origin (not in the report)
  double xbar = 0, ybar = 0, zbar = 0;      // in: the CG
  double Ixx = 0, Iyy = 0, Izz = 0;         // slug*ft^2, about axes through the CG
  double Ixy = 0, Ixz = 0, Iyz = 0;         // tensor elements about the CG
  double arr[3][3] = {};                    // the tensor, then the eigenvectors (columns)
  double eigval[3] = {};                    // the eigenvalues, ascending
  int ierr = 0;                             // 0, or the index of the eigenvalue that did not converge
};

// Adds one placed component: its weight, first moments and the moments
// about the origin (parallel-axis terms weight*(d1^2 + d2^2)/4632).
void AccumulateComponent(SystemSums& sys, const ComponentResult& cp);

// The products of inertia about the origin, summed over the components as
// the ones about the CG are; the flags they raise are lowered again (they
// are no part of the report).
void ComputeProductsAboutOrigin(SystemSums& sys, const ComponentResult* components, std::size_t count);

// xbar = sumwx/wtot and so on (not numbers when the weight is zero).
void ComputeSystemCG(SystemSums& sys);

// A second pass over the components: each one's terms moved to the system CG.
void ComputeInertiaAboutCG(SystemSums& sys, const ComponentResult* components, std::size_t count);

// Rows (Ixx, Ixy, Ixz), (Ixy, Iyy, Iyz), (Ixz, Iyz, Izz), no change of sign.
void FillInertiaMatrix(const SystemSums& sys, double arr[3][3]);

// Totals no real structure has (StructureProblem's WeightNotPositive,
// NegativeMoment and MomentsUnbalanced), checked only when the solver
// succeeded and every total is finite; raises no floating-point flag.
Flags<StructureProblem> ImplausibleTotalsOf(const SystemSums& sys);

}  // namespace rigidsum
