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

// The warnings of a run, without the program's prefix, in the order rigidsum
// writes them on its error stream: what the reading left out (naming the
// input file), each component's in turn, then the system's. The system's are
// first this program's own, which rigidsum has no warning for, then the
// library's:
//   "in.inp, line 5: item 3, \"1.5.2\", is not a number; reading stopped there, 1 component read"
//   "component 2 (Strut): P1 and P2 coincide"
//   "system: not finite: xbar, ybar, zbar, Ixx, ..."
//   "system: the eigen solver stopped at ierr=2: no principal moments or axes"
//   "in.inp: no complete component"
std::vector<std::string> RunWarnings(const ComputedStructure& computed);

// The system's warnings as the CSV's system row gives them: this program's
// own without "system: ", then the library's.
std::vector<std::string> SystemWarningsOf(const ComputedStructure& computed);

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
