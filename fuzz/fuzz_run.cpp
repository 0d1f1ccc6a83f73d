// Fuzz target: a whole run on an input file's text, made two ways that must
// agree. In memory: ParseText keeping the lines, Compute with a TraceText,
// ReportText. On disk, as the console program makes it: the text written to
// a file in a scratch directory, its scan (ScanInput, each line copied into
// the report as it is read), the count, the second pass (ReadInputAgain),
// Compute with the report files' trace, the results, and both files
// committed beside it. Both must count the same components, take the same
// lines and stop in the same place; the second pass must find the file
// unchanged and give ParseText's components bit for bit; and rigidsum.out
// and rigidsum.dbg must be, byte for byte, the report and the trace made in
// memory. Nothing of a run on a regular file the fuzzer rewrote can fail.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "file_bytes.h"
#include "rigidsum/computation.h"
#include "rigidsum/reading.h"
#include "rigidsum/report.h"

using namespace rigidsum;

namespace {

// The scratch directory of this process, made once and removed at exit with
// what the runs left in it. Never freed, so that the exit handler can read it.
const std::string& ScratchDirectory() {
  static const std::string* path = [] {
    const char* tmp = std::getenv("TMPDIR");
    auto* pattern = new std::string(std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") +
                                    "/fuzz-run-XXXXXX");
    if (mkdtemp(pattern->data()) == nullptr) __builtin_trap();
    std::atexit([] {
      for (const char* name : {"/input.inp", "/rigidsum.out", "/rigidsum.dbg"})
        unlink((ScratchDirectory() + name).c_str());
      rmdir(ScratchDirectory().c_str());
    });
    return pattern;
  }();
  return *path;
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool SameVec(const Vec3& a, const Vec3& b) { return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z); }

bool SameComponents(const std::vector<Component>& a, const std::vector<Component>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const Component& x = a[i];
    const Component& y = b[i];
    if (x.name != y.name || x.code != y.code) return false;
    const double u[] = {x.rho, x.a, x.b, x.c, x.d, x.e};
    const double v[] = {y.rho, y.a, y.b, y.c, y.d, y.e};
    for (int k = 0; k < 6; ++k)
      if (!SameBits(u[k], v[k])) return false;
    if (!SameVec(x.p1, y.p1) || !SameVec(x.p2, y.p2) || !SameVec(x.p3, y.p3)) return false;
  }
  return true;
}

bool SameStop(const ReadStop& a, const ReadStop& b) {
  return a.reason == b.reason && a.line == b.line && a.item == b.item && a.text == b.text &&
         a.values == b.values && a.needed == b.needed && a.past_column_80 == b.past_column_80 &&
         a.blank_tail == b.blank_tail && a.error == b.error;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  // In memory.
  ReadOptions keep_lines;
  keep_lines.keep_lines = true;
  const Reading parsed = ParseText(text, keep_lines);
  if (parsed.components.size() != static_cast<std::size_t>(parsed.count)) __builtin_trap();
  TraceText trace;
  ComputeOptions traced;
  traced.trace = &trace;
  const Results results = Compute(parsed.components, traced);
  const std::string report = ReportText(parsed, results);

  // On disk.
  const std::string& dir = ScratchDirectory();
  const std::string input_path = dir + "/input.inp";
  if (!WriteFileBytes(input_path, data, size)) __builtin_trap();
  InputFile input;
  if (OpenInput(input_path, input)) __builtin_trap();
  ReportFiles files;
  if (CreateReportFiles(files, dir).error) __builtin_trap();
  ReadOptions echo;
  echo.echo = files.echo;
  echo.keep_lines = true;
  Reading scanned;
  ScanInput(input, scanned, echo);
  if (scanned.count != parsed.count || scanned.line_count != parsed.line_count || scanned.lines != parsed.lines ||
      !SameStop(scanned.stop, parsed.stop) || !scanned.components.empty())
    __builtin_trap();
  WriteCount(files, scanned.count);
  const Reread reread = ReadInputAgain(input, scanned);
  if (reread.status != RereadStatus::Same) __builtin_trap();
  if (!SameComponents(scanned.components, parsed.components)) __builtin_trap();
  ComputeOptions to_file;
  to_file.trace = files.trace;
  const Results on_disk = Compute(scanned.components, to_file);
  WriteResults(files, scanned.components, on_disk);
  if (CommitReportFiles(files).error) __builtin_trap();

  std::string bytes;
  if (!ReadFileBytes(dir + "/rigidsum.out", bytes) || bytes != report) __builtin_trap();
  if (!ReadFileBytes(dir + "/rigidsum.dbg", bytes) || bytes != trace.text) __builtin_trap();
  return 0;
}
