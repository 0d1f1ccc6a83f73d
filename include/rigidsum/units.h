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

// What a value of the results measures, by the unit rigidsum gives it in.
enum class ResultQuantity {
  Weight,        // lb
  Length,        // in
  Inertia,       // the report's slug*ft^2
  InertiaLbIn2,  // lb*in^2
  NoUnit,        // a direction cosine, a count: the same in every unit
};

// A value of quantity `q` in SI: kg, m, kg*m^2 (an inertia in the report's
// unit back in lb*in^2 first, so that the SI value owes nothing to 4632).
inline double SiValue(double value, ResultQuantity q) {
  switch (q) {
    case ResultQuantity::Weight: return KgFromLb(value);
    case ResultQuantity::Length: return MFromIn(value);
    case ResultQuantity::Inertia: return KgM2FromLbIn2(LbIn2FromReportUnit(value));
    case ResultQuantity::InertiaLbIn2: return KgM2FromLbIn2(value);
    case ResultQuantity::NoUnit: return value;
  }
  return value;
}

// The name of the unit of quantity `q`, as rigidsum gives it or in SI:
// "lb" or "kg", "in" or "m", "slug*ft^2" (the report's) or "kg*m^2".
constexpr const char* UnitName(ResultQuantity q, bool si) {
  switch (q) {
    case ResultQuantity::Weight: return si ? "kg" : "lb";
    case ResultQuantity::Length: return si ? "m" : "in";
    case ResultQuantity::Inertia: return si ? "kg*m^2" : "slug*ft^2";
    case ResultQuantity::InertiaLbIn2: return si ? "kg*m^2" : "lb*in^2";
    case ResultQuantity::NoUnit: return "";
  }
  return "";
}

}  // namespace rigidsum
