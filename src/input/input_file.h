// The two passes over the component input file. A component is three lines:
// its name; the shape code and six numbers; the nine coordinates of P1, P2
// and P3. The scan pass copies the file into the report while it counts the
// complete components; the read pass then reads exactly that many into the
// table. Both see only the first 80 characters of every line.
#pragma once

#include "input/component.h"
#include "input/line_reader.h"
#include "report/out_file.h"

namespace rigidsum {

// Where the read pass could not go on: line `line` (1-based), and either the
// end of the file, a failed read (`error`, an errno) or the 1-based position
// `item` of the value it could not read.
struct ReadFailure {
  long line = 0;
  int item = 0;
  bool end_of_file = false;
  int error = 0;
};

// Writes "INPUT DATA", echoes every line it reads into the report, stops at
// the first incomplete or unreadable record, then writes the count record
// (count, " objects read from input file") to the console and the report.
// Never fails; returns the count of complete components.
int ReadAndScanInputData(LineReader& input, OutFile& report, OutFile& console);

// Reads components 1 to ncomp from the start of the file into the table; at
// most MAX_COMPONENTS, whatever ncomp says. Returns 0, or 1 with `failure` set
// when a value cannot be read or the file ends early (possible only if the
// file changed since the scan).
int ReadComponentTable(LineReader& input, ComponentTable& table, int ncomp, ReadFailure& failure);

// Reads a data line: the code and rho, a..e (7 items) or the nine coordinates.
int ReadCodeLine(std::string_view text, Component& cp, int& item);
int ReadPointLine(std::string_view text, Component& cp, int& item);

}  // namespace rigidsum
