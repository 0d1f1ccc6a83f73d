// The principal axes of a structure as a rotation matrix: R's columns are
// the axes of the principal moments in their order (ascending), so that
// R * diag(moments) * R^T is the inertia tensor about the CG to rounding,
// and det R = +1. The eigen solver's axes (PrincipalAxes::axes, as the
// report prints them) are an orthonormal set that may be a reflection
// (det -1); R is the same set with the third axis reversed there.
//
//   const rigidsum::Results r = rigidsum::Compute(parts);
//   const rigidsum::Mat3 R = rigidsum::PrincipalRotation(r.structure.principal);
//   rigidsum::Column(R, 0);   // the axis of the smallest moment, in the structure's axes
#pragma once

#include "rigidsum/computation.h"
#include "rigidsum/config.h"
#include "rigidsum/geometry.h"

namespace rigidsum {

// R of the solver's axes; every element NaN when the solver did not
// converge (SolverStatus other than Converged), as there are no axes then.
// Every element of R is an element of the solver's axes or its negation.
RIGIDSUM_API Mat3 PrincipalRotation(const PrincipalAxes& principal);

}  // namespace rigidsum
