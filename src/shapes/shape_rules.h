// Rules shared by the thirteen shapes: integer powers formed by repeated
// multiplication from the left (never pow(): results are compared bit for
// bit), and the weight-or-density rule with its single-precision 0.4.
#pragma once

namespace rigidsum {

// rho above this (strictly) is the element's weight, not a density: the
// literal 0.4 taken at single precision.
constexpr double DENSITY_LIMIT = double(0.4f);
static_assert(DENSITY_LIMIT == 0.4000000059604645);

inline double Cube(double x) { return (x * x) * x; }
inline double Fourth(double x) { return ((x * x) * x) * x; }
inline double Fifth(double x) { return (((x * x) * x) * x) * x; }

// Sets weight = rho*volume, or weight = rho when rho > 0.4 (rho was the
// weight); then rho = weight/volume, so later formulas see a density.
inline void ApplyWeightOrDensity(double& rho, double volume, double& weight) {
  weight = rho * volume;
  if (rho > DENSITY_LIMIT) weight = rho;
  rho = weight / volume;
}

}  // namespace rigidsum
