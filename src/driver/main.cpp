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
#include "driver/messages.h"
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

int ConsoleFailure() {
  WriteError({"cannot write standard output: ", std::strerror(console.error)});
  return 2;
}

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
    const std::string text = ComponentWarningMessage(static_cast<long>(i) + 1, run.reading.components[i].name,
                                                     results[i].warning);
    WriteError({text});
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
    case CONSOLE_UNWRITABLE: return ConsoleFailure();
  }

  RunOptions options;
  // The count line goes to the console as soon as the scan has counted; a
  // console that cannot take it ends the run there.
  options.after_scan = [](const RunOutcome& scanned) {
    WriteCountRecord(console, scanned.reading.count);
    return console.error == 0;
  };
  const RunOutcome run = RunFile(input, input_name, options);
  if (run.status == RUN_STOPPED) return ConsoleFailure();
  WriteComponentWarnings(run);
  if (run.solved && run.results.system.ierr != 0) WriteSolverError(console, run.results.system.ierr);
  if (run.status != RUN_OK) {
    WriteError({RunFailureMessage(run)});
    return 2;
  }
  WriteFree(console, "Normal stop. File rigidsum.out added to your directory.");
  if (console.error != 0) return ConsoleFailure();
  return EndWithNote();
}
