// The drawing: three orthographic views of the structure on one sheet (side:
// x-z, front: y-z, top: x-y) to one scale, with axes in the sheet's length
// unit (sheet_units.h) and every number in its units; each
// component's outline at its place, its centre of gravity as a dot whose area
// goes with its weight and its number beside it, no two numbers on top of
// each other; the system's centre of gravity and its principal axes, as
// arrows scaled by their moments; and a legend of the components. Components
// with a warning (an unknown shape code, results that are not finite) are
// drawn in the warning colour, and every warning of the run is listed under
// the legend. Plain SVG 1.1,
// no script and no style sheet.
#pragma once

#include <string>

#include "computed_structure.h"
#include "sheet_units.h"

namespace rigidsum_view {

// The stroke of components without a warning, and of those with one.
constexpr const char* OUTLINE_COLOUR = "#1f5fa8";
constexpr const char* WARNING_COLOUR = "#e8590c";

// The sheet in `units`; without them, in SheetUnitsOf(computed, ""): the
// model's own units, or the report's.
std::string SvgSheet(const ComputedStructure& computed, const SheetUnits& units);
std::string SvgSheet(const ComputedStructure& computed);

}  // namespace rigidsum_view
