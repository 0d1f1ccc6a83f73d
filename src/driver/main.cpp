// rigidsum: asks for a component input file on the console, computes the
// structure's weight, centre of gravity, inertias and principal axes, and
// writes the report "rigidsum.out" and the trace "rigidsum.dbg" into the
// working directory. Exit status 0 after a normal run, a blank file name or
// a solver failure; 2 when a file cannot be created or written, the console
// input ends at the prompt, or the input cannot be read.
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "driver/computation.h"
#include "driver/dialogue.h"
#include "driver/fp_note.h"

using namespace rigidsum;

namespace {

OutFile console, errors, report, trace;

int EndWithNote() {
  std::string note = FloatingPointNote();
  if (!note.empty()) {
    Line line;
    FreeText(line, note);
    WriteRecord(errors, line);
  }
  return 0;
}

int CreateOrFail(OutFile& file, const char* name) {
  int err = CreateOutFile(file, name);
  if (err == 0) return 0;
  WriteError(errors, {"cannot create ", name, ": ", std::strerror(err)});
  return 2;
}

}  // namespace

int main() {
  // A closed pipe on standard output is a failed write (EPIPE), not a signal.
  std::signal(SIGPIPE, SIG_IGN);
  // Likewise a write past the file-size limit fails with EFBIG.
  std::signal(SIGXFSZ, SIG_IGN);
  AttachOutFile(console, "standard output", 1, /*crlf=*/false, /*flush_each_record=*/true);
  AttachOutFile(errors, "standard error", 2, /*crlf=*/false, /*flush_each_record=*/true);

  LineReader keyboard{stdin};
  std::FILE* input = nullptr;
  std::string input_name;
  switch (AskForInputFile(keyboard, console, input, input_name)) {
    case INPUT_OPENED: break;
    case BLANK_NAME: return EndWithNote();
    case CONSOLE_ENDED:
      WriteError(errors, {"cannot read the input file name: end of file on standard input"});
      return 2;
    case CONSOLE_UNREADABLE:
      WriteError(errors, {"cannot read the input file name from standard input: ",
                          std::strerror(keyboard.error)});
      return 2;
    case CONSOLE_UNWRITABLE:
      WriteError(errors, {"cannot write standard output: ", std::strerror(console.error)});
      return 2;
  }

  if (int status = CreateOrFail(report, "rigidsum.out")) return status;
  if (int status = CreateOrFail(trace, "rigidsum.dbg")) return status;

  auto results = std::make_unique<RunResults>();
  RunStreams io{&report, &trace, &console, &errors};
  int status = RunComputation(input, input_name, io, *results);
  FlushOutFile(report);
  FlushOutFile(trace);
  return status == 0 ? EndWithNote() : status;
}
