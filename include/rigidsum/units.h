// Units. rigidsum gives lengths in inches (in), weights in pounds (lb) and
// every inertia in the report's slug*ft^2: lb*in^2 divided by
// SLUG_FT2_FACTOR, 4632, as the program has always printed them. A true
// slug*ft^2 is lb*in^2 divided by 4633.06..., so a value in the report's unit
// reads 0.023 % higher than in true slug*ft^2. The conversions below start
// from lb*in^2 with the exact factors.
#pragma once

#include "rigidsum/config.h"

namespace rigidsum {

// lb*in^2 in one of the report's slug*ft^2.
constexpr double SLUG_FT2_FACTOR = 4632;

// The international pound and inch, exactly.
constexpr double KG_PER_LB = 0.45359237;
constexpr double M_PER_IN = 0.0254;
// kg*m^2 in one true slug*ft^2 (lbf*s^2*ft = 0.45359237 kg * 9.80665 m/s^2 *
// 0.3048 m * s^2): the double nearest to 1.35581794833140040...
constexpr double KG_M2_PER_SLUG_FT2 = 1.3558179483314004;

// A value in the report's slug*ft^2 back in lb*in^2 (times 4632).
inline double LbIn2FromReportUnit(double slug_ft2) { return slug_ft2 * SLUG_FT2_FACTOR; }

inline double KgFromLb(double lb) { return lb * KG_PER_LB; }
inline double MFromIn(double in) { return in * M_PER_IN; }
// lb*in^2 to kg*m^2: the pound in kg, then the inch in m twice.
inline double KgM2FromLbIn2(double lb_in2) { return ((lb_in2 * KG_PER_LB) * M_PER_IN) * M_PER_IN; }
// lb*in^2 to a true slug*ft^2, through kg*m^2.
inline double SlugFt2FromLbIn2(double lb_in2) { return KgM2FromLbIn2(lb_in2) / KG_M2_PER_SLUG_FT2; }

}  // namespace rigidsum
