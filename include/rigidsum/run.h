// A whole run as the console program makes it once it has its input file:
// rigidsum.out and rigidsum.dbg created, the input copied into the report
// while its components are counted, read a second time into the table,
// computed and written. The outcome says how far the run got and, when it
// stopped early, what failed; turning that into messages is the caller's.
// The two files are written under hidden temporary names beside them and
// renamed over them only when the run completes (the trace first): a run
// that fails leaves the earlier files as they were. A name that is not a
// file of its own (a link, a device) is written in place.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

#include "rigidsum/computation.h"
#include "rigidsum/reading.h"

namespace rigidsum {

enum RunStatus {
  RUN_OK = 0,                // both files written in full
  RUN_CANNOT_CREATE = 1,     // `file` could not be created (`error`); nothing was read
  RUN_CANNOT_WRITE = 2,      // `file` could not be written (`error`)
  RUN_TOO_MANY = 3,          // the scan counted more than max_components components
  RUN_CANNOT_REWIND = 4,     // the input could not be rewound for its second pass (`error`)
  RUN_INPUT_CHANGED = 5,     // the second pass could not read what the scan counted (`failure`)
  RUN_CANNOT_OPEN = 6,       // RunPath: the input `file` could not be opened (`error`, as ReadFile's)
  RUN_STOPPED = 7,           // options.after_scan returned false
  RUN_INPUT_IS_OUTPUT = 8,   // the input is the same file as `file`, an output the run would
                             // empty before reading it; nothing was written
  RUN_CANNOT_REPLACE = 9,    // the complete `file` could not be renamed into place (`error`);
                             // the trace is renamed first, so a failed report leaves the new trace
};

// Where the second pass could not go on: line `line`, and either the end of
// the file, a failed read (`error`) or the 1-based item `item` it could not
// read; or, with `lines_differ`, that it read every component but the lines
// are not, byte for byte, those the scan read.
struct ReadFailure {
  long line = 0;
  int item = 0;
  bool end_of_file = false;
  int error = 0;
  bool lines_differ = false;
};

struct RunOutcome {
  RunStatus status = RUN_OK;
  std::string input;        // the input as the caller named it
  std::string file;         // the file a failure is about ("rigidsum.out", ...)
  int error = 0;            // its errno
  ReadFailure failure;      // RUN_INPUT_CHANGED
  bool scanned = false;     // the scan ran: reading.count is the count line's
  bool solved = false;      // the eigen solver ran: results.system.ierr is its code
  Reading reading;          // the scan's count, lines and stop; the components of the second pass
  Results results;          // every component and the system, when solved
};

struct RunOptions {
  std::string directory;    // where rigidsum.out and rigidsum.dbg go; empty: the working directory
  long max_components = MAX_COMPONENTS;
  int ql_iteration_limit = QL_MAX_ITERATIONS;
  // Called once the scan has counted the components, before both files are
  // checked and the input is read again (outcome.reading has the count, the
  // lines and where the scan stopped); returning false ends the run there
  // with RUN_STOPPED, unless a file failed (RUN_CANNOT_WRITE). The console
  // program shows its count line here.
  std::function<bool(const RunOutcome&)> after_scan;
};

// The output file of a run in `directory` (rigidsum.out or rigidsum.dbg, as
// the run names it) that is the same file as the open `input`, or "" when
// neither is: creating it would empty the input before it is read.
std::string OutputFileSameAs(std::FILE* input, const std::string& directory);

// Runs the open input file `input` (a regular file, read from its start;
// `input_name` names it in the outcome) and writes the two files.
RunOutcome RunFile(std::FILE* input, std::string_view input_name, const RunOptions& options = {});

// Opens the regular file at `path` and runs it.
RunOutcome RunPath(const std::string& path, const RunOptions& options = {});

// The same run on an input file's text, with the report and the trace kept in memory.
RunOutcome RunText(std::string_view input_text, std::string& report, std::string& trace,
                   const RunOptions& options = {});

}  // namespace rigidsum
