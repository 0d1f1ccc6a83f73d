// The machine-readable results: one JSON object, or CSV with a row per
// component and one for the system. Numbers have 17 significant digits, so
// each reads back as the very double the computation produced; a value that
// is not a finite number is JSON null or an empty CSV field, and the
// "warnings" say which and why.
#pragma once

#include <string>
#include <vector>

#include "view/view_model.h"

namespace rigidsum_view {

// The warnings of a run: one per component whose results are not finite
// (rigidsum's warning text without its prefix), then the system's:
//   "component 2 (Strut): P1 and P2 coincide"
//   "system: not finite: xbar, ybar, zbar, Ixx, ..."
//   "system: the eigen solver stopped at ierr=2: no principal moments or axes"
std::vector<std::string> RunWarnings(const ViewModel& model);

// {"program", "input", "units", "tensor", "components": [...], "system": {...},
// "warnings": [...]}; components carry number, name, code, shape, weight,
// xcg..zcg, IxxCO..IzzCO, IxyCO, IyzCO, IxzCO; the system the weight, the CG
// (xbar..zbar), Ixx0..Izz0, Ixx..Izz, Ixy, Ixz, Iyz, ierr and "principal":
// three {"moment", "axis": [x, y, z]} in ascending order, or null.
std::string JsonExport(const ViewModel& model);

// A header line with the units, one row per component, then the row
// "system" with the weight, the CG and the inertia tensor about the CG in
// the same columns. Lines end with LF.
std::string CsvExport(const ViewModel& model);

}  // namespace rigidsum_view
