// One computation after the dialogue: the scan and read passes over the open
// input file, the evaluation and placement of every component with its report
// block and trace records, the system totals and the principal axes, and the
// closing lines. The console program, the tests, the benchmarks and the fuzz
// targets all run it; only the file names and the streams differ.
#pragma once

#include <cstdio>
#include <string_view>

#include "assembly/system_totals.h"
#include "input/component.h"
#include "report/out_file.h"

namespace rigidsum {

struct RunStreams {
  OutFile* report;   // "rigidsum.out"
  OutFile* trace;    // "rigidsum.dbg"
  OutFile* console;  // standard output
  OutFile* errors;   // standard error: warnings and the messages of status 2
};

// Why a component's results are not all finite numbers (0: they are).
enum ComponentWarning {
  WARN_NONE = 0,
  WARN_COINCIDENT_POINTS = 1,  // P1 and P2 coincide (lgth 0 after the shape)
  WARN_THIRD_POINT_ON_AXIS = 2,  // the normal to the element's plane has zero length
  WARN_NOT_FINITE = 3,         // a zero divisor in the shape, or a non-finite input
};

// Everything a run computes, for callers that want the numbers themselves.
struct RunResults {
  ComponentTable table;
  int warning[MAX_COMPONENTS] = {};  // ComponentWarning of component i at [i - 1]
  SystemTotals sys;
  double arr[3][3] = {};    // the inertia tensor, then the eigenvectors as columns
  double eigval[3] = {};
  double subdiag[3] = {};   // the solver's work vector, zero before the call
  int ierr = 0;
};

// Runs every phase on `input` (named `input_name` in messages), a file that
// never waits for input: a regular file or a file in memory. Returns the
// exit status: 0 after the closing message, or 2 after one line on
// io.errors saying what failed (a value the read pass cannot read, more than
// MAX_COMPONENTS components, a failed write).
int RunComputation(std::FILE* input, std::string_view input_name, const RunStreams& io,
                   RunResults& results);

// The warning line's cause for a code, e.g. "P1 and P2 coincide".
const char* WarningText(int warning);

// Writes "rigidsum: " and the parts as one line.
void WriteError(OutFile& errors, std::initializer_list<std::string_view> parts);

// Checks the three output files; on the first failed one writes its message
// and returns 2, else returns 0.
int CheckWrites(const RunStreams& io);

}  // namespace rigidsum
