// Messages of the console program: see messages.h.
#include "driver/messages.h"

#include <cstring>

namespace rigidsum {

// Puts the outcome of a run or of an attempt to open a file into words. The other functions only
// build and return strings, without the program's prefix; WriteErrorLine is the one that adds it,
// writes the line and flushes it. RunFailureMessage hands the case of an input that is also an
// output to InputIsOutputMessage, which the dialogue uses too, so both ways of naming a file give
// the same sentence.
void WriteErrorLine(OutFile& errors, const std::string& text) {
  WriteText(errors, "rigidsum: " + text);
  FlushOutFile(errors);
}

std::string RunFailureMessage(const RunOutcome& run) {
  const ReadFailure& f = run.failure;
  // The error text is made once for the cases below, and stays empty when the status came without
  // an error number.
  const std::string error = run.error != 0 ? FileErrorText(run.error) : "";
  switch (run.status) {
    case RUN_OK:
    case RUN_STOPPED: return "";
    case RUN_CANNOT_OPEN: return "cannot open " + run.file + ": " + error;
    case RUN_CANNOT_CREATE: return "cannot create " + run.file + ": " + error;
    case RUN_CANNOT_WRITE: return "cannot write " + run.file + ": " + error;
    case RUN_CANNOT_REPLACE: return "cannot replace " + run.file + ": " + error;
    case RUN_INPUT_IS_OUTPUT: return InputIsOutputMessage(run.input, run.file);
    case RUN_TOO_MANY:
      return run.file + ": " + std::to_string(run.reading.count) +
             " complete components, more than the limit of " + std::to_string(MAX_COMPONENTS);
    case RUN_CANNOT_REWIND: return "cannot rewind " + run.file + ": " + error;
    case RUN_INPUT_CHANGED:
      // The order matters: a read error is named as such, and the item number is used only when
      // neither differing lines nor an early end explains the failure.
      if (f.error != 0)
        return "cannot read " + run.file + ": line " + std::to_string(f.line) + ": " + std::strerror(f.error);
      if (f.lines_differ) return run.file + " changed while it was being read";
      if (f.end_of_file)
        return run.file + " changed while it was being read: it ends before line " + std::to_string(f.line);
      return run.file + " changed while it was being read: line " + std::to_string(f.line) + ", item " +
             std::to_string(f.item) + " is missing or not a number of its kind";
  }
  // Reached only by a status that none of the cases names.
  return "";
}

std::string OpenFailureMessage(const OpenedInput& opened, bool cut) {
  const std::string& name = opened.name;
  std::string text;
  // When both attempts failed for the same reason it is given once for the two names; otherwise
  // each name gets its own reason.
  if (opened.error == opened.inp_error) {
    text = "cannot open " + name + " or " + name + ".inp: " + FileErrorText(opened.error);
  } else {
    text = "cannot open " + name + ": " + FileErrorText(opened.error) + "; nor " + name +
           ".inp: " + FileErrorText(opened.inp_error);
  }
  if (cut) text += " (the name was cut at 80 characters)";
  return text;
}

std::string NotATerminalMessage() {
  return "standard input is not a terminal: its first line is taken as the input file's name "
         "(rigidsum FILE computes the file FILE)";
}

std::string InputIsOutputMessage(const std::string& input, const std::string& output) {
  // The size test comes first because size() - 4 would wrap round for a shorter name, and compare
  // throws on a start past the end. For "rigidsum.out", 12 characters, the comparison starts at 8;
  // a name without that ending is called the trace.
  const bool report = output.size() >= 4 && output.compare(output.size() - 4, 4, ".out") == 0;
  return input + " is the " + (report ? "report " : "trace ") + output +
         ", which the run would empty before reading it";
}

}  // namespace rigidsum
