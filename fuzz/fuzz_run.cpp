// Fuzz target: a whole run on an input file's text, the report and the
// trace kept in memory (RunText). The run must end with RUN_OK or, for more
// components than the table holds, RUN_TOO_MANY: nothing else can fail in
// memory. A complete run must write what the library's parts give on their
// own: ParseText's reading, Compute's results with a TraceText trace, and
// ReportText's report, byte for byte.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "rigidsum/computation.h"
#include "rigidsum/reading.h"
#include "rigidsum/report.h"
#include "rigidsum/run.h"

using namespace rigidsum;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  static std::string report, trace;
  const RunOutcome run = RunText(input, report, trace);
  if (!run.scanned) __builtin_trap();
  if (run.status == RUN_TOO_MANY) {
    if (run.reading.count <= MAX_COMPONENTS || run.solved) __builtin_trap();
    return 0;
  }
  if (run.status != RUN_OK || !run.solved) __builtin_trap();
  if (run.results.components.size() != static_cast<std::size_t>(run.reading.count)) __builtin_trap();

  const Reading reading = ParseText(input);
  if (reading.count != run.reading.count || reading.lines != run.reading.lines) __builtin_trap();
  TraceText parts_trace;
  ComputeOptions options;
  options.trace = &parts_trace;
  const Results results = Compute(reading.components, options);
  if (ReportText(reading, results) != report) __builtin_trap();
  if (parts_trace.text != trace) __builtin_trap();
  return 0;
}
