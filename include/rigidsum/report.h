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
// Both are written under hidden temporary names beside them (each locked
// with flock while its run has it) and renamed over them by
// CommitReportFiles, the trace first, once every write succeeded; a run that
// does not commit leaves the earlier files as they were, and the two on disk
// are always one run's. A name that is not a file of its own (a link, a
// device, a FIFO, a file with other hard links) is written in place, and so
// is an existing file in a directory where no new file may be made; a
// symbolic link is followed only when it belongs to the user or to the owner
// of its directory, a file with other hard links is written only by its
// owner, and a FIFO needs a reader at the start (FileFailure::Cause).
//
// A ReportFiles that was never created, whose creation failed, that was
// committed or moved from answers every call with a failure (Cause
// NotCreated); assigning over one or creating it again removes the
// temporaries it held and closes its files.
struct ReportState;
struct RIGIDSUM_API ReportFiles {
  std::unique_ptr<ReportState> state;
  LineSink* echo = nullptr;    // the report's copy of the input, line by line
  TraceSink* trace = nullptr;  // the trace's records, as a computation reports them
  // The descriptors of files written in place are left for the process's
  // end to close, for a program that ends right after the commit (on ext4 a
  // close starts the writing to disk at once, which the end of the process
  // does later, for free). The temporaries are always closed, and checked,
  // before they are renamed.
  bool close_at_exit = false;
  // The two renames are made by a short-lived child process (fork), which
  // a SIGKILL of this process alone does not stop between them; it shares
  // the directory's lock, which is free again only once both are done. For
  // a program that may be killed during its commit; without it, a SIGKILL
  // between the renames leaves the new trace beside the earlier report.
  bool renames_outlive_the_process = false;
  ReportFiles();
  ~ReportFiles();  // removes the temporaries of files not committed
  ReportFiles(ReportFiles&&) noexcept;
  ReportFiles& operator=(ReportFiles&&) noexcept;
};

// A file the report's writing failed on: its name as the run names it
// ("out/rigidsum.dbg") and the reason; `error` is empty on success.
struct FileFailure {
  enum Step { Create, Write, Replace };
  enum Cause {
    System,             // the system's reason, `error`
    UntrustedLink,      // `link` is a symbolic link of another user, in a directory not its own (ELOOP)
    OthersHardLinks,    // the file has other hard links and belongs to another user (EPERM)
    FifoWithoutReader,  // the file is a FIFO that no process reads (ENXIO)
    NotCreated,         // the ReportFiles holds no files: not created, failed, committed or moved from (EBADF)
  };
  Step step = Create;
  Cause cause = System;
  std::string file;
  std::string link;  // UntrustedLink: the link, the file itself or its directory
  // Replace of the report: the trace, renamed first, could not be put back,
  // so that the trace on disk is the new one and the report the earlier one.
  bool trace_is_new = false;
  std::error_code error;
};

// Creates both files in `directory` (empty: the working directory), the
// report first, and writes the report's first line. Nothing is written
// when either cannot be created.
[[nodiscard]] RIGIDSUM_API FileFailure CreateReportFiles(ReportFiles& files, const std::string& directory);

// The count record that ends the input section (nothing without files).
RIGIDSUM_API void WriteCount(ReportFiles& files, long count);

// Writes out what is buffered; a failed write of either is returned (and
// is returned again by every later call).
[[nodiscard]] RIGIDSUM_API FileFailure FlushReportFiles(ReportFiles& files);

// The rest of the report: a block per component (its name from
// `components`), the structure and its principal axes (nothing without files).
RIGIDSUM_API void WriteResults(ReportFiles& files, const std::vector<Component>& components,
                               const Results& results);

// Writes out both files, checks every write and the closing of each
// temporary, and renames them into place, the trace first, with SIGINT,
// SIGTERM and SIGHUP held between the two and the directory locked (flock)
// against other runs' commits; a signal interrupts the wait for the lock.
// The commit also removes the temporaries that killed runs left in the
// directory. On a failure the earlier files stay: when the report's rename
// fails, the earlier trace is put back (trace_is_new where it cannot be).
[[nodiscard]] RIGIDSUM_API FileFailure CommitReportFiles(ReportFiles& files);

// Removes the temporaries of every ReportFiles of the process not yet
// committed. For a signal handler only, just before the process ends: it
// only unlinks (async-signal-safe); any other use makes the other objects'
// commits fail.
RIGIDSUM_API void RemoveReportTemporariesFromSignalHandler();

}  // namespace rigidsum
