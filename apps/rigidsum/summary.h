// --summary: the structure's weight, centre of gravity and inertia tensor
// about it, and each group's, as lines for standard output, in the units of
// the model that was run (the report's for an input file).
//   Summary in lb, in and slug*ft^2 (the report's units):
//   structure: weight 123.4; CG 1 2 3; inertia about the CG: xx 1, yy 2, zz 3, xy 0, xz 0, yz 0
//   group wing: weight ...
#pragma once

#include <string>
#include <vector>

#include "rigidsum/rigidsum.h"

namespace rigidsum {

// The units the summary is written in: the report's (lb, in, its
// slug*ft^2) or a model's length and mass, its inertias in the mass unit
// times the length unit squared.
struct SummaryUnits {
  bool report = true;  // an input file's run
  LengthUnit length = LengthUnit::Inch;
  MassUnit mass = MassUnit::Pound;
};

// The summary's lines, without line ends.
std::vector<std::string> SummaryLines(const Results& results, const SummaryUnits& units);

}  // namespace rigidsum
