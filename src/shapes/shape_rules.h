// Rules shared by the thirteen shapes: integer powers formed by repeated
// multiplication from the left (never pow(): results are compared bit for
// bit), the weight-or-density rule with its single-precision 0.4, the
// literals that more than one shape uses, and the test for nearly equal
// chords of the plate and the panel pair.
#pragma once

#include <cmath>

#include "rigidsum/component.h"

namespace rigidsum {

// Literals of more than one shape, each taken at single precision: the
// program's values, not pi or its fractions.
constexpr double TUBE_PI = double(3.1415265f);     // the tube's pi, not 3.14159265 (codes 2, 4)
constexpr double PI_OVER_3 = double(1.0472f);      // pi/3 rounded (codes 3, 7)
constexpr double FOUR_DIGIT_PI = double(3.1416f);  // pi to four places (codes 3, 11)
static_assert(TUBE_PI == 3.141526460647583);
static_assert(PI_OVER_3 == 1.0471999645233154);
static_assert(FOUR_DIGIT_PI == 3.1415998935699463);

// Chords this close (relative) make the apex-based formulas of the plate and
// the panel pair lose every digit: the closed forms of the trapezoid take over.
constexpr double EQUAL_CHORD_TOLERANCE = 0.01;

inline bool NearlyEqualChords(double b, double e) {
  return std::fabs(b - e) < EQUAL_CHORD_TOLERANCE * std::fmax(std::fabs(b), std::fabs(e));
}

// rho above this (strictly) is the element's weight, not a density: the
// literal 0.4 taken at single precision.
constexpr double DENSITY_LIMIT = double(0.4f);
static_assert(DENSITY_LIMIT == 0.4000000059604645);

inline double Cube(double x) { return (x * x) * x; }
inline double Fourth(double x) { return ((x * x) * x) * x; }
inline double Fifth(double x) { return (((x * x) * x) * x) * x; }

// Whether rho is a density: by the 0.4 rule (rho not above 0.4), or as a
// model said it.
inline bool RhoIsDensity(RhoKind kind, double rho) {
  if (kind == RhoKind::ByRule) return !(rho > DENSITY_LIMIT);
  return kind == RhoKind::Density;
}

// Sets weight = rho*volume, or weight = rho when rho is the weight (by the
// 0.4 rule: rho > 0.4; or as `kind` says); then rho = weight/volume, so
// later formulas see a density. Returns true when the 0.4 rule took rho as
// a density.
inline bool ApplyWeightOrDensity(RhoKind kind, double& rho, double volume, double& weight) {
  weight = rho * volume;
  const bool density = RhoIsDensity(kind, rho);
  if (!density) weight = rho;
  rho = weight / volume;
  return density && kind == RhoKind::ByRule;
}

}  // namespace rigidsum
