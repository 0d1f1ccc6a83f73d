// rigidsum's run once its input file is open: rigidsum.out and rigidsum.dbg
// created, the input copied into the report while its components are
// counted, read a second time, computed and written, and both files put in
// place. The outcome says how far the run got and, when it stopped early,
// what failed; the messages and the exit status are main()'s.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/lines.h"
#include "rigidsum/rigidsum.h"

namespace rigidsum {

enum class RunEnd {
  Completed,     // both files written in full and in place
  InputIsOutput, // the input is `output`, a file the run would empty before reading it
  FileFailed,    // a file could not be created, written or put in place (`file_failure`)
  TooMany,       // the scan counted more than max_components components
  Stopped,       // after_scan returned false
  ReadFailed,    // the second reading failed (`reread`)
};

struct ConsoleRun {
  RunEnd end = RunEnd::Completed;
  std::string output;        // InputIsOutput
  FileFailure file_failure;  // FileFailed
  Reread reread;             // ReadFailed
  bool scanned = false;      // reading.count is the count line's
  bool solved = false;       // results hold the computation
  Reading reading;           // the scan's count, lines and stop; the components of the second pass
  Results results;
};

struct RunOptions {
  std::string directory;  // where rigidsum.out and rigidsum.dbg go; empty: the working directory
  long max_components = RIGIDSUM_TABLE_SIZE;
  // Called once the scan has counted the components (the reading holds the
  // count, the lines and where the scan stopped), before the files are
  // checked and the input is read again: the console program shows its
  // count line here, and a test can change the input. Returning false ends
  // the run with RunEnd::Stopped, unless a file failed.
  std::function<bool(const Reading&)> after_scan;
  bool close_at_exit = false;  // ReportFiles::close_at_exit
  bool renames_outlive_the_process = false;  // ReportFiles::renames_outlive_the_process
};

// Runs the open `input`.
ConsoleRun RunInput(InputFile& input, const RunOptions& options);

// Runs a model's components, read already: the report's copy of the input
// is `lines` (those of the model's input file, InputText), and after_scan
// sees the components' count.
ConsoleRun RunComponents(const std::vector<Component>& components, Lines lines, const RunOptions& options);

// The output of a run in `directory` (rigidsum.out or rigidsum.dbg, as the
// run names it) that is the same file as `input`, or "" when neither is.
std::string OutputSameAs(const InputFile& input, const std::string& directory);

// The one line of a run that did not complete; "" for Completed and Stopped.
std::string RunFailureText(const ConsoleRun& run, std::string_view input_name);

}  // namespace rigidsum
