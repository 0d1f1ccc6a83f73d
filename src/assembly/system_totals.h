// The sums over the placed components: the structure's weight, centre of
// gravity, moments about its axes through the origin, and its inertia tensor
// about the CG, handed to the eigen solver as the matrix arr.
#pragma once

#include <cstddef>

#include "rigidsum/computation.h"

namespace rigidsum {

// Adds one placed component: its weight, first moments and the moments
// about the origin (parallel-axis terms weight*(d1^2 + d2^2)/4632).
void AccumulateComponent(SystemResult& sys, const ComponentResult& cp);

// The products of inertia about the origin, which the report does not print,
// summed over the components as the ones about the CG are; the flags they
// raise are lowered again.
void ComputeProductsAboutOrigin(SystemResult& sys, const ComponentResult* components, std::size_t count);

// xbar = sumwx/wtot and so on (not numbers when the weight is zero).
void ComputeSystemCG(SystemResult& sys);

// A second pass over the components: each one's terms moved to the system CG.
void ComputeInertiaAboutCG(SystemResult& sys, const ComponentResult* components, std::size_t count);

// Rows (Ixx, Ixy, Ixz), (Ixy, Iyy, Iyz), (Ixz, Iyz, Izz), no change of sign.
void FillInertiaMatrix(const SystemResult& sys, double arr[3][3]);

}  // namespace rigidsum
