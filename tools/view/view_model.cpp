// One computation for rigidsum-view: see view_model.h.
#include "view/view_model.h"

#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "input/input_file.h"
#include "input/line_reader.h"
#include "report/out_file.h"

namespace rigidsum_view {
namespace {

using rigidsum::OutFile;

// Opens a regular file (or anything but a directory) for reading; on failure
// returns nullptr and the reason in `reason`.
std::FILE* OpenForReading(const std::string& name, std::string& reason) {
  // fopen takes a C string and would stop at an embedded NUL, so "a\0b" would open "a", a file the
  // caller did not name.
  if (name.find('\0') != std::string::npos) {
    reason = std::strerror(EINVAL);
    return nullptr;
  }
  std::FILE* f = std::fopen(name.c_str(), "rb");
  if (f == nullptr) {
    reason = std::strerror(errno);
    return nullptr;
  }
  // On Linux, fopen opens a directory for reading without complaint and only the later reads fail,
  // so the kind is checked here, on the open handle.
  struct stat st;
  if (fstat(fileno(f), &st) != 0 || S_ISDIR(st.st_mode)) {
    reason = std::strerror(EISDIR);
    std::fclose(f);
    return nullptr;
  }
  return f;
}

// The last line the run wrote to its error stream, without "rigidsum: ".
std::string FailureLine(const std::string& errors) {
  // Trailing line ends go first, otherwise rfind would find the final newline and the result would
  // be empty: "note\nrigidsum: bad value\n" gives "bad value".
  std::string text = errors;
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  const std::size_t start = text.rfind('\n');
  std::string line = start == std::string::npos ? text : text.substr(start + 1);
  while (!line.empty() && line.front() == ' ') line.erase(0, 1);
  constexpr std::string_view PREFIX = "rigidsum: ";
  if (line.compare(0, PREFIX.size(), PREFIX) == 0) line.erase(0, PREFIX.size());
  return line;
}

struct MemoryStreams {
  OutFile report, trace, console, errors;
};

}  // namespace

// `model` is changed even on failure: input_name is the last name tried, and a failed run may
// leave part of a report. Use its contents only after LOAD_OK.
int LoadModel(const std::string& path, ViewModel& model, std::string& message) {
  std::string reason;
  std::FILE* input = OpenForReading(path, reason);
  model.input_name = path;
  // The second attempt's reason is dropped, so the message speaks of the name as given: if neither
  // "wing" nor "wing.inp" exists, it says "cannot open wing: " and why "wing" failed.
  if (input == nullptr) {
    std::string ignored;
    input = OpenForReading(path + ".inp", ignored);
    model.input_name = path + ".inp";
  }
  if (input == nullptr) {
    message = "cannot open " + path + ": " + reason;
    return LOAD_CANNOT_OPEN;
  }

  auto streams = std::make_unique<MemoryStreams>();
  std::string trace, console, errors;
  model.report.clear();
  rigidsum::AttachMemory(streams->report, "rigidsum.out", &model.report, true);
  rigidsum::AttachMemory(streams->trace, "rigidsum.dbg", &trace, true);
  rigidsum::AttachMemory(streams->console, "standard output", &console, false);
  rigidsum::AttachMemory(streams->errors, "standard error", &errors, false);
  const rigidsum::RunStreams io{&streams->report, &streams->trace, &streams->console,
                                &streams->errors};
  if (rigidsum::RunComputation(input, model.input_name, io, model.results) != 0) {
    std::fclose(input);
    message = FailureLine(errors);
    return LOAD_RUN_FAILED;
  }

  // The read pass once more, for the rows as the file gives them.
  rigidsum::LineReader reader{input};
  // The run has already consumed the input, so the rewind must come before the read, and && skips
  // the read if it fails. The row count comes from the first pass, and the handle stays open until
  // both are done.
  rigidsum::ReadFailure failure;
  const bool reread = rigidsum::RewindReader(reader) &&
                      rigidsum::ReadComponentTable(reader, model.as_read,
                                                   model.results.table.ncomp, failure) == 0;
  std::fclose(input);
  if (!reread) {
    message = "cannot read " + model.input_name + " again: it changed while it was read";
    return LOAD_RUN_FAILED;
  }
  return LOAD_OK;
}

// `number` counts from 1: component 3 is warning[2] but table.at(3). The text is empty for a
// component without a warning.
std::string ComponentWarningText(const ViewModel& model, int number) {
  const int warning = model.results.warning[number - 1];
  if (warning == rigidsum::WARN_NONE) return "";
  const rigidsum::Component& cp = model.results.table.at(number);
  return "component " + std::to_string(number) + " (" +
         std::string(rigidsum::TrimmedName(cp.name)) + "): " + rigidsum::WarningText(warning);
}

// Axis k is column k of arr and belongs to eigval[k]; a single NaN or infinity among these twelve
// values rejects all three axes.
bool PrincipalAxesUsable(const ViewModel& model) {
  const rigidsum::RunResults& r = model.results;
  if (r.ierr != 0) return false;
  for (int k = 0; k < 3; ++k) {
    if (!std::isfinite(r.eigval[k])) return false;
    for (int row = 0; row < 3; ++row)
      if (!std::isfinite(r.arr[row][k])) return false;
  }
  return true;
}

}  // namespace rigidsum_view
