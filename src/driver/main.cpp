// rigidsum: asks for a component input file on the console, computes the
// structure's weight, centre of gravity, inertias and principal axes, and
// writes the report "rigidsum.out" and the trace "rigidsum.dbg" into the
// working directory. Exit status 0 after a normal run, a blank file name or
// a solver failure; 2 when a file cannot be created or written, the console
// input ends at the prompt, or the input cannot be read.
#include <csignal>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "driver/dialogue.h"
#include "report/out_file.h"
#include "report/report_writer.h"
#include "rigidsum/rigidsum.h"

using namespace rigidsum;

namespace {

OutFile console, errors;

// Writes "rigidsum: " and the parts as one line on the error stream.
void WriteError(std::initializer_list<std::string_view> parts) {
  Line line;
  FreeText(line, "rigidsum: ");
  for (std::string_view part : parts) FreeText(line, part);
  WriteRecord(errors, line);
  FlushOutFile(errors);
}

std::string Number(long long value) { return std::to_string(value); }

int EndWithNote() {
  std::string note = FloatingPointNote(RaisedFpExceptions());
  if (!note.empty()) {
    Line line;
    FreeText(line, note);
    WriteRecord(errors, line);
  }
  return 0;
}

// "rigidsum: warning: component 3 (Fuel tank): P1 and P2 coincide".
void WriteComponentWarnings(const RunOutcome& run) {
  const std::vector<ComponentResult>& results = run.results.components;
  for (std::size_t i = 0; i < results.size(); ++i) {
    if (results[i].warning == WARN_NONE) continue;
    Line line;
    for (std::string_view part : {std::string_view("rigidsum: warning: component "),
                                  std::string_view(Number(static_cast<long long>(i) + 1)),
                                  std::string_view(" ("), std::string_view(run.reading.components[i].name),
                                  std::string_view("): "),
                                  std::string_view(WarningText(results[i].warning))})
      FreeText(line, part);
    WriteRecord(errors, line);
  }
}

// The one line of a run that ended with status 2.
void WriteRunFailure(const RunOutcome& run) {
  const ReadFailure& f = run.failure;
  switch (run.status) {
    case RUN_OK: return;
    case RUN_CANNOT_OPEN:
      WriteError({"cannot open ", run.file, ": ", FileErrorText(run.error)});
      return;
    case RUN_CANNOT_CREATE:
      WriteError({"cannot create ", run.file, ": ", std::strerror(run.error)});
      return;
    case RUN_CANNOT_WRITE:
      WriteError({"cannot write ", run.file, ": ", std::strerror(run.error)});
      return;
    case RUN_TOO_MANY:
      WriteError({run.file, ": ", Number(run.reading.count),
                  " complete components, more than the limit of ", Number(MAX_COMPONENTS)});
      return;
    case RUN_CANNOT_REWIND:
      WriteError({"cannot rewind ", run.file, ": ", std::strerror(run.error)});
      return;
    case RUN_INPUT_CHANGED:
      if (f.error != 0) {
        WriteError({"cannot read ", run.file, ": line ", Number(f.line), ": ", std::strerror(f.error)});
      } else if (f.end_of_file) {
        WriteError({"cannot read ", run.file, ": the file ends before line ", Number(f.line)});
      } else {
        WriteError({"cannot read ", run.file, ": line ", Number(f.line), ", item ", Number(f.item),
                    " is missing or not a number of its kind"});
      }
      return;
  }
}

}  // namespace

int main() {
  // A closed pipe on standard output is a failed write (EPIPE), not a signal.
  std::signal(SIGPIPE, SIG_IGN);
  // Likewise a write past the file-size limit fails with EFBIG.
  std::signal(SIGXFSZ, SIG_IGN);
  AttachOutFile(console, "standard output", 1, /*crlf=*/false, /*flush_each_record=*/true);
  AttachOutFile(errors, "standard error", 2, /*crlf=*/false, /*flush_each_record=*/true);

  auto keyboard = std::make_unique<LineReader>();
  keyboard->file = stdin;
  std::FILE* input = nullptr;
  std::string input_name;
  switch (AskForInputFile(*keyboard, console, input, input_name)) {
    case INPUT_OPENED: break;
    case BLANK_NAME: return EndWithNote();
    case CONSOLE_ENDED:
      WriteError({"cannot read the input file name: end of file on standard input"});
      return 2;
    case CONSOLE_UNREADABLE:
      WriteError({"cannot read the input file name from standard input: ",
                  std::strerror(keyboard->error)});
      return 2;
    case CONSOLE_UNWRITABLE:
      WriteError({"cannot write standard output: ", std::strerror(console.error)});
      return 2;
  }

  const RunOutcome run = RunFile(input, input_name);
  if (run.scanned) WriteCountRecord(console, run.reading.count);
  WriteComponentWarnings(run);
  if (run.solved && run.results.system.ierr != 0) WriteSolverError(console, run.results.system.ierr);
  if (run.status != RUN_OK) {
    WriteRunFailure(run);
    return 2;
  }
  WriteFree(console, "Normal stop. File rigidsum.out added to your directory.");
  if (console.error != 0) {
    WriteError({"cannot write standard output: ", std::strerror(console.error)});
    return 2;
  }
  return EndWithNote();
}
