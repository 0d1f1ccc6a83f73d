// The legend of the sheet: the table of components, the groups, the
// warnings, the principal moments and the key to the symbols.
#pragma once

#include <vector>

#include "computed_structure.h"
#include "sheet_units.h"
#include "sheet_views.h"
#include "svg_primitives.h"

namespace rigidsum_view::sheet {

// The legend with its top left corner at (left, top), its weights, CGs and
// moments in `units`. Returns its bottom edge; `right` is set to its right
// edge.
double Legend(Svg& svg, double left, double top, const ComputedStructure& computed,
              const std::vector<ComponentDrawing>& drawn, const SheetUnits& units, double& right);

}  // namespace rigidsum_view::sheet
