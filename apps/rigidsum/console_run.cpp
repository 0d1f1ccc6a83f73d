// rigidsum's run: see console_run.h. The phases keep the program's order:
// the scan's copy and count, a check of both files, the second read, the
// computation, the report's results, and both files written out, checked
// and renamed into place.
#include "console_run.h"

namespace rigidsum {
namespace {

std::string InDirectory(const std::string& directory, const char* name) {
  if (directory.empty()) return name;
  return directory.back() == '/' ? directory + name : directory + "/" + name;
}

}  // namespace

std::string OutputSameAs(const InputFile& input, const std::string& directory) {
  for (const char* name : {"rigidsum.out", "rigidsum.dbg"}) {
    const std::string path = InDirectory(directory, name);
    if (SameFile(input, path)) return path;
  }
  return "";
}

namespace {

// Records a file's failure in `run`; false when `f` is no failure.
bool Failed(ConsoleRun& run, FileFailure f) {
  if (!f.error) return false;
  run.end = RunEnd::FileFailed;
  run.file_failure = std::move(f);
  return true;
}

// After the input section: the count record, the caller's look at the
// scan, the files checked and the table's limit. False when the run ends
// here (run.end says why).
bool GoOnAfterScan(ConsoleRun& run, ReportFiles& files, const RunOptions& options) {
  run.scanned = true;
  WriteCount(files, run.reading.count);
  const bool go_on = !options.after_scan || options.after_scan(run.reading);
  if (Failed(run, FlushReportFiles(files))) return false;  // a failed file first, as it is named first
  if (!go_on) {
    run.end = RunEnd::Stopped;
    return false;
  }
  if (run.reading.count > options.max_components) {
    run.end = RunEnd::TooMany;
    return false;
  }
  return true;
}

// The computation of the components read, its records in the trace, the
// report's results, and both files put in place.
void ComputeAndCommit(ConsoleRun& run, ReportFiles& files) {
  ComputeOptions compute;
  compute.trace = files.trace;
  Compute(run.reading.components.data(), run.reading.components.size(), run.results, compute);
  run.solved = true;
  WriteResults(files, run.reading.components, run.results);
  Failed(run, CommitReportFiles(files));
}

}  // namespace

ConsoleRun RunInput(InputFile& input, const RunOptions& options) {
  ConsoleRun run;
  run.output = OutputSameAs(input, options.directory);
  if (!run.output.empty()) {
    run.end = RunEnd::InputIsOutput;
    return run;
  }
  ReportFiles files;
  files.close_at_exit = options.close_at_exit;
  files.renames_outlive_the_process = options.renames_outlive_the_process;
  if (Failed(run, CreateReportFiles(files, options.directory))) return run;

  ReadOptions echo;
  echo.echo = files.echo;
  ScanInput(input, run.reading, echo);
  if (!GoOnAfterScan(run, files, options)) return run;
  run.reread = ReadInputAgain(input, run.reading);
  if (run.reread.status != RereadStatus::Same) {
    if (!Failed(run, FlushReportFiles(files))) run.end = RunEnd::ReadFailed;
    return run;
  }
  ComputeAndCommit(run, files);
  return run;
}

ConsoleRun RunComponents(const std::vector<Component>& components, Lines lines, const RunOptions& options) {
  ConsoleRun run;
  ReportFiles files;
  files.close_at_exit = options.close_at_exit;
  files.renames_outlive_the_process = options.renames_outlive_the_process;
  if (Failed(run, CreateReportFiles(files, options.directory))) return run;

  for (std::string_view line : lines) {
    files.echo->Line(line);
    ++run.reading.line_count;
  }
  run.reading.count = static_cast<long>(components.size());
  if (!GoOnAfterScan(run, files, options)) return run;
  run.reading.components = components;
  ComputeAndCommit(run, files);
  return run;
}

std::string RunFailureText(const ConsoleRun& run, std::string_view input_name) {
  switch (run.end) {
    case RunEnd::Completed:
    case RunEnd::Stopped: return "";
    case RunEnd::InputIsOutput: return InputIsOutputText(input_name, run.output);
    case RunEnd::FileFailed: return FileFailureText(run.file_failure);
    case RunEnd::TooMany: return TooManyComponentsText(input_name, run.reading.count);
    case RunEnd::ReadFailed: return RereadText(input_name, run.reread);
  }
  return "";
}

}  // namespace rigidsum
