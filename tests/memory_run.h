// A whole run of an input text in memory, as the library's API makes one:
// the text read with its lines kept, computed with the trace collected, and
// the report laid out from both. The report and the trace are those
// rigidsum writes for the same input, byte for byte.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "rigidsum/computation.h"
#include "rigidsum/reading.h"
#include "rigidsum/report.h"

namespace rigidsum {

struct MemoryRun {
  Reading reading;
  Results results;
  std::string report;  // rigidsum.out
  std::string trace;   // rigidsum.dbg
};

inline MemoryRun RunInMemory(std::string_view input, int ql_iteration_limit = QL_ITERATION_LIMIT) {
  MemoryRun run;
  ReadOptions read;
  read.keep_lines = true;
  run.reading = ParseText(input, read);
  TraceText trace;
  ComputeOptions compute;
  compute.trace = &trace;
  compute.ql_iteration_limit = ql_iteration_limit;
  run.results = Compute(run.reading.components, compute);
  run.report = ReportText(run.reading, run.results);
  run.trace = std::move(trace.text);
  return run;
}

}  // namespace rigidsum
