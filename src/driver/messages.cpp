// Messages of the console program: see messages.h.
#include "driver/messages.h"

#include <cstring>

namespace rigidsum {

std::string RunFailureMessage(const RunOutcome& run) {
  const ReadFailure& f = run.failure;
  const std::string error = run.error != 0 ? FileErrorText(run.error) : "";
  switch (run.status) {
    case RUN_OK:
    case RUN_STOPPED: return "";
    case RUN_CANNOT_OPEN: return "cannot open " + run.file + ": " + error;
    case RUN_CANNOT_CREATE: return "cannot create " + run.file + ": " + error;
    case RUN_CANNOT_WRITE: return "cannot write " + run.file + ": " + error;
    case RUN_TOO_MANY:
      return run.file + ": " + std::to_string(run.reading.count) +
             " complete components, more than the limit of " + std::to_string(MAX_COMPONENTS);
    case RUN_CANNOT_REWIND: return "cannot rewind " + run.file + ": " + error;
    case RUN_INPUT_CHANGED:
      if (f.error != 0) return "cannot read " + run.file + ": line " + std::to_string(f.line) + ": " + std::strerror(f.error);
      if (f.end_of_file) return "cannot read " + run.file + ": the file ends before line " + std::to_string(f.line);
      return "cannot read " + run.file + ": line " + std::to_string(f.line) + ", item " +
             std::to_string(f.item) + " is missing or not a number of its kind";
  }
  return "";
}

std::string ComponentWarningMessage(long number, std::string_view name, int warning) {
  return "warning: component " + std::to_string(number) + " (" + std::string(name) + "): " +
         WarningText(warning);
}

}  // namespace rigidsum
