// The closing note on the floating-point exceptions raised during the run.
#pragma once

#include <string>

namespace rigidsum {

// "Note: The following floating-point exceptions are signalling:" and the
// names of the raised flags (invalid, division by zero, overflow, underflow,
// denormal operand, in that order); empty when none was raised. Inexact is
// not considered.
std::string FloatingPointNote();

// Lowers every flag (for tests that run several computations in one process).
void ClearFloatingPointFlags();

}  // namespace rigidsum
