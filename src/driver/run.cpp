// Whole runs: see rigidsum/run.h and run.h. The phases keep the console
// program's order: the scan's copy and count, a check of both files, the
// second read, every component with its report block, the system, a final
// check of both files.
#include "driver/run.h"

#include <sys/stat.h>

#include <cerrno>
#include <memory>

#include "assembly/computation.h"
#include "assembly/fp_flags.h"
#include "input/input_file.h"
#include "input/open_file.h"
#include "report/replace_file.h"
#include "report/report_writer.h"
#include "report/trace_writer.h"

namespace rigidsum {
namespace {

// Writes out both files; on the first that failed sets the outcome and
// returns false.
bool FlushBoth(OutFile& report, OutFile& trace, RunOutcome& outcome) {
  for (OutFile* file : {&report, &trace}) {
    if (FlushOutFile(*file)) continue;
    outcome.status = RUN_CANNOT_WRITE;
    outcome.file = file->name;
    outcome.error = file->error;
    return false;
  }
  return true;
}

// The output files of a run, with the memo both writers share; files on
// disk are closed with it. Each buffer is allocated on its own: apart they
// come from the heap, together they would be large enough for malloc to
// map and unmap them.
struct RunFiles {
  std::string report_name, trace_name;
  ReplacedFile report_replaced, trace_replaced;
  std::unique_ptr<OutFile> report_file{new OutFile}, trace_file{new OutFile};  // buffers not zeroed
  OutFile& report = *report_file;
  OutFile& trace = *trace_file;
  FieldMemo memo;
  bool close_at_end = true;
  RunFiles() = default;
  RunFiles(const RunFiles&) = delete;
  RunFiles& operator=(const RunFiles&) = delete;
  ~RunFiles() {
    AbandonReplace(report_replaced);  // nothing left once both are renamed
    AbandonReplace(trace_replaced);
    if (!close_at_end) return;
    CloseOutFile(report);
    CloseOutFile(trace);
  }
};

// Renames both complete files into place, the trace first. On a failure
// sets the outcome; the file renamed before it stays.
void PutInPlace(RunFiles& files, RunOutcome& outcome) {
  for (auto [replaced, name] : {std::pair{&files.trace_replaced, &files.trace_name},
                                std::pair{&files.report_replaced, &files.report_name}}) {
    if (int error = CommitReplace(*replaced)) {
      outcome.status = RUN_CANNOT_REPLACE;
      outcome.file = *name;
      outcome.error = error;
      return;
    }
  }
}

std::string InDirectory(const std::string& directory, const char* name) {
  if (directory.empty()) return name;
  return directory.back() == '/' ? directory + name : directory + "/" + name;
}

}  // namespace

void RunPasses(LineReader& input, std::string_view input_name, OutFile& report, OutFile& trace,
               const RunOptions& options, RunOutcome& outcome) {
  Reading& reading = outcome.reading;
  WriteInputHeader(report);
  ReportEcho echo(report);
  LineChecksum scanned_lines, read_lines;  // both passes must read the same lines
  input.checksum = &scanned_lines;
  reading.count = ReadAndScanInputData(input, &echo, nullptr, 0, reading.stop, reading.lines,
                                       &reading.surplus);
  outcome.scanned = true;
  WriteCountRecord(report, reading.count);
  const bool go_on = !options.after_scan || options.after_scan(outcome);
  if (!FlushBoth(report, trace, outcome)) return;  // a failed file first, as it is named first
  if (!go_on) {
    outcome.status = RUN_STOPPED;
    return;
  }
  if (reading.count > options.max_components) {
    outcome.status = RUN_TOO_MANY;
    outcome.file = input_name;
    return;
  }
  if (!RewindReader(input)) {
    outcome.status = RUN_CANNOT_REWIND;
    outcome.file = input_name;
    outcome.error = errno;
    return;
  }
  input.checksum = &read_lines;
  const int read = ReadComponentTable(input, reading.count, reading.components, outcome.failure);
  input.checksum = nullptr;
  outcome.failure.lines_differ = read == 0 && read_lines.hash != scanned_lines.marked;
  if (read != 0 || outcome.failure.lines_differ) {
    if (!FlushBoth(report, trace, outcome)) return;
    outcome.status = RUN_INPUT_CHANGED;
    outcome.file = input_name;
    return;
  }

  WriteComponentHeader(report);
  TraceWriter trace_writer(trace);
  Computation computation;
  computation.options.trace = &trace_writer;
  computation.options.ql_iteration_limit = options.ql_iteration_limit;
  computation.results.components.reserve(reading.components.size());
  {
    FpScope flags;  // once for the whole computation, not once a component
    for (std::size_t i = 0; i < reading.components.size(); ++i) {
      const Component& cp = reading.components[i];
      WriteComponentBlock(report, static_cast<int>(i) + 1, cp.name, AddComponentUnmeasured(computation, cp));
    }
    FinishComputationUnmeasured(computation);
    computation.results.fp_exceptions = flags.Raised();
  }
  outcome.solved = true;
  WriteSystemSection(report, computation.results.system);
  outcome.results = std::move(computation.results);
  FlushBoth(report, trace, outcome);
}

std::string OutputFileSameAs(std::FILE* input, const std::string& directory) {
  struct stat in;
  if (::fstat(fileno(input), &in) != 0) return "";
  for (const char* name : {"rigidsum.out", "rigidsum.dbg"}) {
    const std::string path = InDirectory(directory, name);
    struct stat out;
    if (::stat(path.c_str(), &out) == 0 && out.st_dev == in.st_dev && out.st_ino == in.st_ino) return path;
  }
  return "";
}

namespace {

RunOutcome RunFileClosing(std::FILE* input, std::string_view input_name, const RunOptions& options,
                          bool close_at_end) {
  RunOutcome outcome;
  outcome.input = input_name;
  outcome.file = OutputFileSameAs(input, options.directory);
  if (!outcome.file.empty()) {
    outcome.status = RUN_INPUT_IS_OUTPUT;
    return outcome;
  }
  auto files = std::make_unique<RunFiles>();
  files->close_at_end = close_at_end;
  files->report_name = InDirectory(options.directory, "rigidsum.out");
  files->trace_name = InDirectory(options.directory, "rigidsum.dbg");
  struct Output {
    OutFile* file;
    ReplacedFile* replaced;
    const std::string* name;
  };
  for (const Output& out : {Output{&files->report, &files->report_replaced, &files->report_name},
                            Output{&files->trace, &files->trace_replaced, &files->trace_name}}) {
    const int fd = BeginReplace(*out.replaced, *out.name);
    if (fd < 0) {
      outcome.status = RUN_CANNOT_CREATE;
      outcome.file = *out.name;
      outcome.error = errno;
      return outcome;  // the report's temporary goes with `files`
    }
    AdoptOutFile(*out.file, out.name->c_str(), fd);
    out.file->memo = &files->memo;
  }
  auto reader = std::make_unique<LineReader>();
  reader->file = input;
  RunPasses(*reader, input_name, files->report, files->trace, options, outcome);
  if (outcome.status == RUN_OK) PutInPlace(*files, outcome);
  return outcome;
}

}  // namespace

RunOutcome RunFile(std::FILE* input, std::string_view input_name, const RunOptions& options) {
  return RunFileClosing(input, input_name, options, /*close_at_end=*/true);
}

RunOutcome RunFileToTheEnd(std::FILE* input, std::string_view input_name, const RunOptions& options) {
  return RunFileClosing(input, input_name, options, /*close_at_end=*/false);
}

RunOutcome RunPath(const std::string& path, const RunOptions& options) {
  int error = 0;
  std::FILE* input = OpenInputFile(path, error);
  if (input == nullptr) {
    RunOutcome outcome;
    outcome.input = path;
    outcome.status = RUN_CANNOT_OPEN;
    outcome.file = path;
    outcome.error = error;
    return outcome;
  }
  RunOutcome outcome = RunFile(input, path, options);
  std::fclose(input);
  return outcome;
}

RunOutcome RunText(std::string_view input_text, std::string& report, std::string& trace,
                   const RunOptions& options) {
  RunOutcome outcome;
  outcome.input = "input";
  auto files = std::make_unique<RunFiles>();
  report.clear();
  trace.clear();
  AttachMemory(files->report, "rigidsum.out", &report, /*crlf=*/true);
  AttachMemory(files->trace, "rigidsum.dbg", &trace, /*crlf=*/true);
  files->report.memo = files->trace.memo = &files->memo;
  auto reader = std::make_unique<LineReader>();
  AttachText(*reader, input_text);
  RunPasses(*reader, "input", files->report, files->trace, options, outcome);
  return outcome;
}

}  // namespace rigidsum
