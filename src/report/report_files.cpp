// rigidsum.out and rigidsum.dbg on disk: see rigidsum/report.h. The two
// files are buffered writers, each writing into a temporary (or in place)
// that the commit renames over the real name.
#include <cerrno>
#include <memory>

#include "report/out_file.h"
#include "report/replace_file.h"
#include "report/report_writer.h"
#include "report/trace_writer.h"
#include "rigidsum/report.h"

namespace rigidsum {

// One file of the pair: its buffered writer, which a failed write marks,
// and its replacement.
struct ReportFile {
  std::string name;  // as messages name it, "out/rigidsum.out"
  std::unique_ptr<OutFile> out{new OutFile};  // a large buffer, not zeroed
  ReplacedFile replaced;
  bool open = false;
};

struct ReportState {
  ReportFile report, trace;
  ReportEcho echo{*report.out};
  TraceWriter trace_writer{*trace.out};
};

namespace {

std::string InDirectory(const std::string& directory, const char* name) {
  if (directory.empty()) return name;
  return directory.back() == '/' ? directory + name : directory + "/" + name;
}

FileFailure Failed(FileFailure::Step step, const ReportFile& file, int error) {
  return {step, file.name, std::error_code(error, std::system_category())};
}

// Writes out both files; the first that failed, the report first.
FileFailure FlushBoth(ReportState& s) {
  for (ReportFile* file : {&s.report, &s.trace})
    if (file->open && !FlushOutFile(*file->out)) return Failed(FileFailure::Write, *file, file->out->error);
  return {};
}

}  // namespace

ReportFiles::ReportFiles() = default;
ReportFiles::ReportFiles(ReportFiles&&) noexcept = default;
ReportFiles& ReportFiles::operator=(ReportFiles&&) noexcept = default;

ReportFiles::~ReportFiles() {
  if (!state) return;
  for (ReportFile* file : {&state->report, &state->trace}) {
    AbandonReplace(file->replaced);  // nothing left once both are renamed
    // Otherwise the descriptors are left for the process's end to close.
    if (!close_at_exit && file->open) CloseOutFile(*file->out);
  }
}

FileFailure CreateReportFiles(ReportFiles& files, const std::string& directory) {
  files.state = std::make_unique<ReportState>();
  ReportState& s = *files.state;
  s.report.name = InDirectory(directory, "rigidsum.out");
  s.trace.name = InDirectory(directory, "rigidsum.dbg");
  for (ReportFile* file : {&s.report, &s.trace}) {
    const int fd = BeginReplace(file->replaced, file->name);
    if (fd < 0) {
      const FileFailure failure = Failed(FileFailure::Create, *file, errno);
      AbandonReplace(s.report.replaced);  // the report's temporary, when the trace failed
      return failure;
    }
    AdoptOutFile(*file->out, file->name.c_str(), fd);
    file->open = true;
  }
  files.echo = &s.echo;
  files.trace = &s.trace_writer;
  WriteInputHeader(*s.report.out);
  return {};
}

void WriteCount(ReportFiles& files, long count) { WriteCountRecord(*files.state->report.out, count); }

FileFailure FlushReportFiles(ReportFiles& files) { return FlushBoth(*files.state); }

void WriteResults(ReportFiles& files, const std::vector<Component>& components, const Results& results) {
  WriteResultSections(*files.state->report.out, components, results);
}

FileFailure CommitReportFiles(ReportFiles& files) {
  ReportState& s = *files.state;
  if (FileFailure failure = FlushBoth(s); failure.error) return failure;
  for (ReportFile* file : {&s.trace, &s.report})  // the trace first
    if (int error = CommitReplace(file->replaced)) return Failed(FileFailure::Replace, *file, error);
  return {};
}

void RemovePendingReportFiles() { RemovePendingTemporaries(); }

}  // namespace rigidsum
