// The machine-readable results: one JSON object, or CSV with a row per
// component and one for the system. Numbers have 17 significant digits, so
// each reads back as the very double the computation produced; a value that
// is not a finite number is JSON null or an empty CSV field, and the
// "warnings" say which and why.
#pragma once

#include <string>
#include <vector>

#include "computed_structure.h"

namespace rigidsum_view {

// {"program", "input", "read", "units", "tensor", "components": [...],
// "system": {...}, "warnings": [...]}. "read" holds the components and
// lines read, "stop": where and why the reading stopped before the end of
// the file (null when it did not, or when only blank lines were left), and
// "surplus": the lines that hold values to spare. Components carry number,
// name, code, shape, weight, xcg..zcg, IxxCO..IzzCO, IxyCO, IyzCO, IxzCO;
// the system the weight, the CG (xbar..zbar), Ixx0..Izz0, Ixx..Izz, Ixy,
// Ixz, Iyz, ierr and "principal": three {"moment", "axis": [x, y, z]} in
// ascending order, or null.
std::string JsonExport(const ComputedStructure& computed);

// A header line with the units, one row per component, then the row
// "system" with the weight, the CG and the inertia tensor about the CG in
// the same columns; after the warning column, in the system row only, its
// inertias about the origin (Ixx0, Iyy0, Izz0) and its three principal
// moments in ascending order. Lines end with LF.
std::string CsvExport(const ComputedStructure& computed);

}  // namespace rigidsum_view
