// The warnings of a run of rigidsum-view, which it writes on its error
// stream and which the JSON, the CSV, the drawing and the URDF, SDF and
// JSBSim files list.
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

}  // namespace rigidsum_view
