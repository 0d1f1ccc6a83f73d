// rigidsum.out and rigidsum.dbg on disk: see rigidsum/report.h. The two
// files are buffered writers, each writing into a temporary (or in place)
// that the commit renames over the real name.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <new>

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
  bool close_at_exit = false;
  bool renames_outlive = false;
  bool created = false;  // both files open, not yet committed
  ~ReportState();
};

ReportState::~ReportState() {
  for (ReportFile* file : {&report, &trace}) {
    AbandonReplace(file->replaced);  // nothing left once both are renamed
    // Otherwise the descriptors are left for the process's end to close.
    if (file->open && !close_at_exit) CloseOutFile(*file->out);
  }
}

namespace {

std::string InDirectory(const std::string& directory, const char* name) {
  if (directory.empty()) return name;
  return directory.back() == '/' ? directory + name : directory + "/" + name;
}

FileFailure Failed(FileFailure::Step step, const ReportFile& file, int error) {
  return {step, FileFailure::System, file.name, "", false, std::error_code(error, std::system_category())};
}

// The failure of a name the rules refused, or the system's.
FileFailure CreateFailed(const ReportFile& file, int error) {
  FileFailure failure = Failed(FileFailure::Create, file, error);
  switch (file.replaced.refusal) {
    case Refusal::None: break;
    case Refusal::UntrustedLink:
      failure.cause = FileFailure::UntrustedLink;
      failure.link = file.replaced.link;
      break;
    case Refusal::OthersHardLinks: failure.cause = FileFailure::OthersHardLinks; break;
    case Refusal::FifoWithoutReader: failure.cause = FileFailure::FifoWithoutReader; break;
  }
  return failure;
}

FileFailure NotCreated(FileFailure::Step step) {
  FileFailure failure;
  failure.step = step;
  failure.cause = FileFailure::NotCreated;
  failure.error = std::error_code(EBADF, std::system_category());
  return failure;
}

ReportState* Created(ReportFiles& files) {
  return files.state && files.state->created ? files.state.get() : nullptr;
}

// Writes out both files; the first that failed, the report first.
FileFailure FlushBoth(ReportState& s) {
  for (ReportFile* file : {&s.report, &s.trace})
    if (file->open && !FlushOutFile(*file->out)) return Failed(FileFailure::Write, *file, file->out->error);
  return {};
}

// Closes the temporaries before their renames: an error at the close (a
// network file system's quota, say) is a failed write.
FileFailure CloseTemporaries(ReportState& s) {
  FileFailure failure;
  for (ReportFile* file : {&s.report, &s.trace}) {
    if (!file->open || file->replaced.temporary.empty()) continue;
    const int error = CloseOutFile(*file->out);
    file->open = false;
    if (error != 0 && !failure.error) failure = Failed(FileFailure::Write, *file, error);
  }
  return failure;
}

// What the renames did, as a helper process tells it.
struct RenameOutcome {
  int trace_error = 0;   // the trace's rename failed: nothing moved
  int report_error = 0;  // the report's rename failed after the trace's
  bool trace_back = false;  // ... and the earlier trace was put back
};

// The two renames, the trace first; when the report's fails, the earlier
// trace is put back. Only system calls on names already made: a helper
// process may run it.
void RenameSteps(ReportState& s, RenameOutcome& o) {
  if ((o.trace_error = PutInPlace(s.trace.replaced)) != 0) return;
  if ((o.report_error = PutInPlace(s.report.replaced)) != 0) {
    o.trace_back = PutBackEarlier(s.trace.replaced);
    return;
  }
  DropEarlier(s.trace.replaced);
  DropEarlier(s.report.replaced);
}

// RenameSteps in a child process, which a SIGKILL of this one does not stop
// between the two renames: it shares the directory's lock, so that the lock
// is free only once both are done. False when no child can be made.
bool RenameInHelper(ReportState& s, RenameOutcome& o) {
  void* page = ::mmap(nullptr, sizeof o, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (page == MAP_FAILED) return false;
  auto* shared = new (page) RenameOutcome;
  int ended[2];
  if (::pipe2(ended, O_CLOEXEC) != 0) {
    ::munmap(page, sizeof o);
    return false;
  }
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(ended[0]);
    RenameSteps(s, *shared);
    ::_exit(0);
  }
  ::close(ended[1]);
  if (pid > 0) {
    char byte;
    while (::read(ended[0], &byte, 1) < 0 && errno == EINTR) {
    }  // end of file: the helper is done (also when something else reaps it)
    while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    o = *shared;
  }
  ::close(ended[0]);
  ::munmap(page, sizeof o);
  return pid > 0;
}

// The two renames with the signals held, the directory locked: in a helper
// with `outlive`, otherwise here. Both replacements end either way.
FileFailure RenameBoth(ReportState& s, bool outlive) {
  const SignalsHeld held;
  RenameOutcome o;
  if (!outlive || !RenameInHelper(s, o)) RenameSteps(s, o);
  FileFailure failure;
  if (o.trace_error != 0) {
    failure = Failed(FileFailure::Replace, s.trace, o.trace_error);
  } else if (o.report_error != 0) {
    failure = Failed(FileFailure::Replace, s.report, o.report_error);
    failure.trace_is_new = !o.trace_back;
  }
  // The names renamed, or put back, are no longer this process's to remove;
  // a temporary whose rename failed is, as the files are released.
  if (o.trace_error == 0) ForgetReplace(s.trace.replaced);
  if (!failure.error) ForgetReplace(s.report.replaced);
  return failure;
}

}  // namespace

ReportFiles::ReportFiles() = default;

ReportFiles::ReportFiles(ReportFiles&& other) noexcept
    : state(std::move(other.state)),
      echo(other.echo),
      trace(other.trace),
      close_at_exit(other.close_at_exit),
      renames_outlive_the_process(other.renames_outlive_the_process) {
  other.echo = nullptr;
  other.trace = nullptr;
}

ReportFiles& ReportFiles::operator=(ReportFiles&& other) noexcept {
  if (this == &other) return *this;
  if (state) state->close_at_exit = close_at_exit;
  state = std::move(other.state);  // the files held before are removed and closed
  echo = other.echo;
  trace = other.trace;
  close_at_exit = other.close_at_exit;
  renames_outlive_the_process = other.renames_outlive_the_process;
  other.echo = nullptr;
  other.trace = nullptr;
  return *this;
}

ReportFiles::~ReportFiles() {
  if (state) state->close_at_exit = close_at_exit;
}

FileFailure CreateReportFiles(ReportFiles& files, const std::string& directory) {
  files.echo = nullptr;
  files.trace = nullptr;
  files.state.reset();  // what an earlier creation held
  files.state = std::make_unique<ReportState>();
  ReportState& s = *files.state;
  s.report.name = InDirectory(directory, "rigidsum.out");
  s.trace.name = InDirectory(directory, "rigidsum.dbg");
  for (ReportFile* file : {&s.report, &s.trace}) {
    const int fd = BeginReplace(file->replaced, file->name, /*empty_in_place=*/false);
    if (fd < 0) {
      const FileFailure failure = CreateFailed(*file, errno);
      files.state.reset();  // the report's temporary goes, when the trace failed
      return failure;
    }
    AdoptOutFile(*file->out, file->name.c_str(), fd);
    file->open = true;
  }
  // Both are open: only now is a file written in place emptied.
  for (ReportFile* file : {&s.report, &s.trace}) {
    if (const int error = EmptyInPlace(file->replaced, file->out->fd)) {
      const FileFailure failure = Failed(FileFailure::Create, *file, error);
      files.state.reset();
      return failure;
    }
  }
  s.created = true;
  s.renames_outlive = files.renames_outlive_the_process;
  files.echo = &s.echo;
  files.trace = &s.trace_writer;
  WriteInputHeader(*s.report.out);
  return {};
}

void WriteCount(ReportFiles& files, long count) {
  if (ReportState* s = Created(files)) WriteCountRecord(*s->report.out, count);
}

FileFailure FlushReportFiles(ReportFiles& files) {
  ReportState* s = Created(files);
  return s ? FlushBoth(*s) : NotCreated(FileFailure::Write);
}

void WriteResults(ReportFiles& files, const std::vector<Component>& components, const Results& results) {
  if (ReportState* s = Created(files)) WriteResultSections(*s->report.out, components, results);
}

FileFailure CommitReportFiles(ReportFiles& files) {
  ReportState* state = Created(files);
  if (state == nullptr) return NotCreated(FileFailure::Replace);
  ReportState& s = *state;
  if (FileFailure failure = FlushBoth(s); failure.error) return failure;
  s.created = false;  // whatever follows, the pair is done with
  files.echo = nullptr;
  files.trace = nullptr;
  if (int error = LockDirectory(s.report.replaced)) return Failed(FileFailure::Replace, s.report, error);
  FileFailure failure = CloseTemporaries(s);
  if (!failure.error) failure = RenameBoth(s, s.renames_outlive);
  RemoveStaleTemporaries(s.report.replaced);
  UnlockDirectory(s.report.replaced);
  return failure;
}

void RemoveReportTemporariesFromSignalHandler() { RemovePendingTemporaries(); }

}  // namespace rigidsum
