// A whole run once the input is open, writing into output files the caller
// has set up: what RunFile and RunText share, and what the tests drive with
// files in memory.
#pragma once

#include <string_view>

#include "input/line_reader.h"
#include "report/out_file.h"
#include "rigidsum/run.h"

namespace rigidsum {

// Scans `input` (copying it into `report` and counting), reads it again into
// the table, computes and writes the report and the trace, flushing both
// after the scan and at the end. `input_name` names the input in the outcome.
void RunPasses(LineReader& input, std::string_view input_name, OutFile& report, OutFile& trace,
               const RunOptions& options, RunOutcome& outcome);

}  // namespace rigidsum
