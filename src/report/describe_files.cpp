// The words of the one line of a failure: a file that does not open, cannot
// be made or written, holds too much, or changed between the readings. See
// rigidsum/describe.h.
#include "rigidsum/describe.h"

#include "report/describe_parts.h"

namespace rigidsum {

// The input is tried under two names, as given and with ".inp" added, and each attempt brings its
// own error code.
std::string CannotOpenText(const std::string& name, std::error_code error, std::error_code inp_error, bool cut) {
  std::string text;
  // Equal codes share one reason. Different codes are both spelled out, so that a refused
  // permission on one name is not hidden by a missing file under the other.
  if (error == inp_error) {
    text = "cannot open " + name + " or " + name + ".inp: " + SystemReason(error);
  } else {
    text = "cannot open " + name + ": " + SystemReason(error) + "; nor " + name + ".inp: " + SystemReason(inp_error);
  }
  if (cut) text += " (the name was cut at 80 characters)";
  return text;
}

std::string CannotOpenFileText(const std::string& name, std::error_code error) {
  return "cannot open " + name + ": " + SystemReason(error);
}

// The named causes return a whole sentence of their own. System leaves the switch, and its text is
// built below from the step that failed and the system's reason.
std::string FileFailureText(const FileFailure& failure) {
  switch (failure.cause) {
    case FileFailure::System: break;
    case FileFailure::UntrustedLink:
      return failure.link +
             " is a symbolic link that belongs neither to you nor to the owner of its directory; "
             "it is not followed";
    case FileFailure::OthersHardLinks:
      return failure.file + " has other hard links and belongs to another user; it is not written";
    case FileFailure::FifoWithoutReader: return failure.file + " is a FIFO with no reader";
    case FileFailure::NotCreated: return "the report files were not created";
  }
  // A step that is neither Create nor Write reads as "cannot replace".
  const char* verb = failure.step == FileFailure::Create  ? "cannot create "
                     : failure.step == FileFailure::Write ? "cannot write "
                                                          : "cannot replace ";
  std::string text = verb + failure.file + ": " + SystemReason(failure.error);
  if (failure.trace_is_new) text += "; the trace on disk is the new one, the report the earlier one";
  return text;
}

std::string CannotWriteOutputText(std::string_view stream, std::error_code error) {
  return "cannot write " + std::string(stream) + ": " + SystemReason(error);
}

std::string TooManyComponentsText(std::string_view file, long count) {
  return std::string(file) + ": " + std::to_string(count) + " complete components, more than the limit of " +
         std::to_string(RIGIDSUM_TABLE_SIZE);
}

// Same gives an empty text. The system's reason appears only for ReadError and CannotRewind; the
// other results blame a change in the file.
std::string RereadText(std::string_view file_name, const Reread& r) {
  const std::string file(file_name);
  const std::string changed = file + " changed while it was being read";
  switch (r.status) {
    case RereadStatus::Same: return "";
    case RereadStatus::LinesDiffer: return changed;
    case RereadStatus::EndsEarly: return changed + ": it ends before line " + std::to_string(r.line);
    case RereadStatus::NotANumber:
      return changed + ": line " + std::to_string(r.line) + ", item " + std::to_string(r.item) +
             " is missing or not a number of its kind";
    case RereadStatus::ReadError:
      return "cannot read " + file + ": line " + std::to_string(r.line) + ": " + SystemReason(r.error);
    case RereadStatus::CannotRewind: return "cannot rewind " + file + ": " + SystemReason(r.error);
  }
  return "";
}

std::string InputIsOutputText(std::string_view input, std::string_view output) {
  // The length is tested first because size() - 4 would wrap around for a shorter name and substr
  // would then throw. For "run.out", 7 characters long, the tail from index 3 is ".out", so it is
  // called the report; a name with another ending is called the trace.
  const bool report = output.size() >= 4 && output.substr(output.size() - 4) == ".out";
  return std::string(input) + " is the " + (report ? "report " : "trace ") + std::string(output) +
         ", which the run would empty before reading it";
}

}  // namespace rigidsum
