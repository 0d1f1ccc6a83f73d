// The units the sheet writes its numbers in: the report's (lengths in
// inches, weights in pounds, principal moments in the report's slug*ft^2)
// for an input file and a model in inches and pounds, a model's own length,
// mass and mass*length^2 for any other model, and m, kg and kg*m^2 when the
// command line asks for SI. Only the numbers written change: the drawing
// itself is laid out in inches, and its grid falls on round values of the
// unit its ticks are labelled in.
#pragma once

#include <string>
#include <string_view>

#include "computed_structure.h"

namespace rigidsum_view {

struct SheetUnits {
  bool report = true;          // the report's units
  rigidsum::ModelUnits model;  // otherwise: `length`, `mass`, their mass*length^2

  // A value of the results (in, lb, the report's slug*ft^2) in these units,
  // as rigidsum::InModelUnits converts it.
  double Length(double in) const;
  double Weight(double lb) const;
  double Inertia(double report_unit) const;
  // A length in these units back in inches, to place a tick.
  double InchesOf(double length) const;

  std::string LengthName() const;   // "in", "mm"
  std::string MassName() const;     // "lb", "kg"
  std::string InertiaName() const;  // "slug*ft^2", "kg*mm^2"
  const char* LengthWords() const;  // "inches", "millimetres"
};

// The sheet's units for `computed`, with `option` the value of --units
// ("si", "report", or "" for none): SI or the report's as it says; without
// it a model's own units, unless they are inches and pounds.
SheetUnits SheetUnitsOf(const ComputedStructure& computed, std::string_view option);

}  // namespace rigidsum_view
