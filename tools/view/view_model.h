// The structure that rigidsum-view draws and exports: one run of the core
// computation on an input file, with memory streams in place of the report,
// the trace and the console, plus the table as the read pass gave it (the
// shapes use their inputs as working values, and a swept plate moves its
// points, so the drawing takes the dimensions from there).
#pragma once

#include <string>

#include "driver/computation.h"
#include "input/component.h"

namespace rigidsum_view {

struct ViewModel {
  std::string input_name;            // the file that was opened
  rigidsum::RunResults results;      // the table as the run left it, the totals, the axes
  rigidsum::ComponentTable as_read;  // the same rows before evaluation
  std::string report;                // what rigidsum would write to rigidsum.out
};

// LoadModel's results.
enum LoadStatus {
  LOAD_OK = 0,
  LOAD_CANNOT_OPEN = 1,  // neither the name nor the name with ".inp" opens
  LOAD_RUN_FAILED = 2,   // the computation ended with status 2 (a value it cannot read, ...)
};

// Opens `path` (or, as rigidsum's dialogue does, `path` with ".inp" added),
// runs the whole computation on it and fills `model`. On failure `message`
// is one line without the program's prefix, for example
// "cannot read in.inp: line 5, item 3 is missing or not a number of its kind".
int LoadModel(const std::string& path, ViewModel& model, std::string& message);

// Components whose results are not all finite, in the text of rigidsum's
// warning line: "component 3 (Fuel tank): P1 and P2 coincide".
std::string ComponentWarningText(const ViewModel& model, int number);

// True when the eigen solver succeeded and its moments and axes are finite.
bool PrincipalAxesUsable(const ViewModel& model);

}  // namespace rigidsum_view
