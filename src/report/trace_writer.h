// The writer of rigidsum.dbg: lays out the records a computation reports
// through its TraceSink, each record one line of the trace file.
#pragma once

#include "report/out_file.h"
#include "rigidsum/trace.h"

namespace rigidsum {

// Writes each record into `out` as the trace lays it out: labelled records
// with 13-column fields, free-format records, and matrix rows of three
// 15-column fields.
class TraceWriter final : public TraceSink {
 public:
  explicit TraceWriter(OutFile& out) : out_(out) {}

  void Labelled(std::string_view label, const double* values, std::size_t count) override;
  void Free(const TraceItem* items, std::size_t count) override;
  void MatrixRow(double a, double b, double c) override;

 private:
  OutFile& out_;
};

// A free-format record of trace items, written into `out`.
void WriteFreeItems(OutFile& out, const TraceItem* items, std::size_t count);

}  // namespace rigidsum
