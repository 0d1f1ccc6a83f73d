// What rigidsum writes, byte for byte: the report rigidsum.out from a reading
// and its results, and the trace rigidsum.dbg from the records a computation
// reports (records end with CR LF in both); in memory, or as the two files
// of a directory, each replacing the earlier one only when both are complete.
#pragma once

#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "rigidsum/computation.h"
#include "rigidsum/config.h"
#include "rigidsum/reading.h"
#include "rigidsum/trace.h"

namespace rigidsum {

// rigidsum's table holds this many components: it refuses an input of more,
// and so do the programs that follow it (rigidsum-view, and the Python
// module's run()). The library itself has no limit.
constexpr long RIGIDSUM_TABLE_SIZE = 200;

// Collects the records of a computation as rigidsum.dbg lays them out:
//   TraceText trace;  ComputeOptions o;  o.trace = &trace;
//   Results r = Compute(components, o);   // trace.text is rigidsum.dbg
class RIGIDSUM_API TraceText final : public TraceSink {
 public:
  std::string text;

  void Labelled(std::string_view label, const double* values, std::size_t count) override;
  void Free(const TraceItem* items, std::size_t count) override;
  void MatrixRow(double a, double b, double c) override;
};

// The report of a reading that kept its lines (ReadOptions::keep_lines) and
// of the results of its components: the input section (the lines and the
// count), one block per component, the structure and its principal axes
// (or the solver's error line).
RIGIDSUM_API std::string ReportText(const Reading& reading, const Results& results);

// rigidsum.out and rigidsum.dbg of a directory, written as a run goes:
//   ReportFiles files;
//   if (FileFailure f = CreateReportFiles(files, "out"); f.error) ...
//   ReadOptions read;  read.echo = files.echo;        // the input section
//   ReadFile(path, reading, read);
//   WriteCount(files, reading.count);
//   ComputeOptions compute;  compute.trace = files.trace;
//   Results r = Compute(reading.components, compute);
//   WriteResults(files, reading.components, r);
//   if (FileFailure f = CommitReportFiles(files); f.error) ...
// Both are written under hidden temporary names beside them and renamed over
// them by CommitReportFiles, the trace first, once every write succeeded; a
// run that does not commit leaves the earlier files as they were. A name
// that is not a file of its own (a link, a device, a file with other hard
// links) is written in place, and so is an existing file in a directory
// where no new file may be made.
struct ReportState;
struct RIGIDSUM_API ReportFiles {
  std::unique_ptr<ReportState> state;
  LineSink* echo = nullptr;    // the report's copy of the input, line by line
  TraceSink* trace = nullptr;  // the trace's records, as a computation reports them
  // The descriptors are left for the process's end to close, for a program
  // that ends right after the commit (on ext4 a close starts the writing to
  // disk at once, which the end of the process does later, for free).
  bool close_at_exit = false;
  ReportFiles();
  ~ReportFiles();  // removes the temporaries of files not committed
  ReportFiles(ReportFiles&&) noexcept;
  ReportFiles& operator=(ReportFiles&&) noexcept;
};

// A file the report's writing failed on: its name as the run names it
// ("out/rigidsum.dbg") and the system's reason; `error` is empty on success.
struct FileFailure {
  enum Step { Create, Write, Replace };
  Step step = Create;
  std::string file;
  std::error_code error;
};

// Creates both files in `directory` (empty: the working directory), the
// report first, and writes the report's first line.
RIGIDSUM_API FileFailure CreateReportFiles(ReportFiles& files, const std::string& directory);

// The count record that ends the input section.
RIGIDSUM_API void WriteCount(ReportFiles& files, long count);

// Writes out what is buffered; a failed write of either is returned (and
// is returned again by every later call).
RIGIDSUM_API FileFailure FlushReportFiles(ReportFiles& files);

// The rest of the report: a block per component (its name from
// `components`), the structure and its principal axes.
RIGIDSUM_API void WriteResults(ReportFiles& files, const std::vector<Component>& components,
                               const Results& results);

// Writes out both files, checks every write, and renames them into place,
// the trace first. On a failure the files already in place stay, and the
// others are removed.
RIGIDSUM_API FileFailure CommitReportFiles(ReportFiles& files);

// Removes the temporaries of a run that will not commit, as a signal
// handler must before the process ends: only unlinks (async-signal-safe).
RIGIDSUM_API void RemovePendingReportFiles();

}  // namespace rigidsum
