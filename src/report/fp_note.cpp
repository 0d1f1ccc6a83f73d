// The closing note on the floating-point exceptions: see rigidsum/report.h.
#include <string>

#include "rigidsum/report.h"

namespace rigidsum {

// Appends the name of each exception whose bit is set, in table order; every name brings its own
// leading blank as separator, and a mask with none of these bits gives an empty string instead of
// a note.
std::string FloatingPointNote(unsigned fp_exceptions) {
  static constexpr struct {
    unsigned bit;
    const char* name;
  } NAMES[] = {
      {FP_INVALID, " IEEE_INVALID_FLAG"},     {FP_DIVIDE_BY_ZERO, " IEEE_DIVIDE_BY_ZERO"},
      {FP_OVERFLOW, " IEEE_OVERFLOW_FLAG"},   {FP_UNDERFLOW, " IEEE_UNDERFLOW_FLAG"},
      {FP_DENORMAL, " IEEE_DENORMAL"},
  };
  std::string names;
  for (const auto& n : NAMES)
    if (fp_exceptions & n.bit) names += n.name;
  if (names.empty()) return names;
  return "Note: The following floating-point exceptions are signalling:" + names;
}

}  // namespace rigidsum
