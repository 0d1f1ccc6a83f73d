// What rigidsum writes, byte for byte: the report rigidsum.out from a reading
// and its results, and the trace rigidsum.dbg from the records a computation
// reports (records end with CR LF in both).
#pragma once

#include <string>

#include "rigidsum/computation.h"
#include "rigidsum/reading.h"
#include "rigidsum/trace.h"

namespace rigidsum {

// Collects the records of a computation as rigidsum.dbg lays them out:
//   TraceText trace;  ComputeOptions o;  o.trace = &trace;
//   Results r = Compute(components, o);   // trace.text is rigidsum.dbg
class TraceText final : public TraceSink {
 public:
  std::string text;

  void Labelled(std::string_view label, const double* values, std::size_t count) override;
  void Free(const TraceItem* items, std::size_t count) override;
  void MatrixRow(double a, double b, double c) override;
};

// The report of `results`, computed from reading.components: the input
// section (reading.echo and reading.count), one block per component, the
// system and its principal axes (or the solver's error line).
std::string ReportText(const Reading& reading, const Results& results);

// The note rigidsum ends with on its error stream when a computation raised
// floating-point exceptions (FpException bits), without a line end; "" for none:
//   "Note: The following floating-point exceptions are signalling: IEEE_INVALID_FLAG"
std::string FloatingPointNote(unsigned fp_exceptions);

}  // namespace rigidsum
