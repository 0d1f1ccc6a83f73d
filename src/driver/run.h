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

// RunFile for the console program, which ends as soon as the run has: the
// two files, written out and checked, are left open for the process's end
// to close. The kernel then starts the file system's writeback after the
// process is gone (on ext4 an explicit close of a file rewritten from empty
// starts it at once, some 0.1 ms of a 2 ms run). A caller that goes on
// running must use RunFile, which closes them.
RunOutcome RunFileToTheEnd(std::FILE* input, std::string_view input_name, const RunOptions& options);

}  // namespace rigidsum
