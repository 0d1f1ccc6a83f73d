// The console program's lines on its error stream, made from what the
// library returns: the one line of a run that ended with status 2, and the
// warnings. Each text comes without the "rigidsum: " that the program puts
// before it.
#pragma once

#include <string>
#include <string_view>

#include "rigidsum/run.h"

namespace rigidsum {

// What stopped a run, e.g. "cannot create rigidsum.out: Is a directory" or
// "input.inp: 201 complete components, more than the limit of 200"; empty for RUN_OK.
std::string RunFailureMessage(const RunOutcome& run);

// "warning: component 3 (Fuel tank): P1 and P2 coincide".
std::string ComponentWarningMessage(long number, std::string_view name, int warning);

}  // namespace rigidsum
