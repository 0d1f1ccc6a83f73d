// The trace interface. A computation reports its intermediate values as
// records through a TraceSink, in the order it computes them; the sink
// decides what they look like (the writer of rigidsum.dbg lays each out in
// the trace's fixed layouts). A computation given no sink builds no record.
//
// This header stands alone (it includes only rigidsum/config.h), so that a
// sink can be written, and computing code can trace, without the rest.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "rigidsum/config.h"

namespace rigidsum {

// One item of a free-format record: a text, a whole number or a double;
// `kind` tells which member holds it.
struct TraceItem {
  enum Kind : unsigned char { TEXT, INTEGER, DOUBLE };
  Kind kind;
  union {
    std::int32_t integer;
    double value;
    std::string_view text;
  };

  constexpr TraceItem(std::string_view t) : kind(TEXT), text(t) {}
  constexpr TraceItem(const char* t) : kind(TEXT), text(t) {}
  constexpr TraceItem(std::int32_t i) : kind(INTEGER), integer(i) {}
  constexpr TraceItem(double v) : kind(DOUBLE), value(v) {}
};

// Receives the records of one computation, one call per record. The views
// and arrays passed are valid only during the call.
class TraceSink {
 public:
  virtual ~TraceSink() = default;

  // A label and one to four values:  "xl", {10.0}.
  virtual void Labelled(std::string_view label, const double* values, std::size_t count) = 0;

  // Items in order:  "Component ", 3, "  weight=", 12.5.
  virtual void Free(const TraceItem* items, std::size_t count) = 0;

  // One row of the inertia matrix as it goes to the eigen solver.
  virtual void MatrixRow(double a, double b, double c) = 0;
};

// Writes one record to `trace` when there is one; without a sink nothing is
// built. For the computing code:  TraceLabelled(trace, "mass", {weight});
inline void TraceLabelled(TraceSink* trace, std::string_view label, std::initializer_list<double> values) {
  if (trace != nullptr) trace->Labelled(label, values.begin(), values.size());
}

template <typename... Items>
inline void TraceFree(TraceSink* trace, const Items&... items) {
  if (trace == nullptr) return;
  const TraceItem list[] = {TraceItem(items)...};
  trace->Free(list, sizeof...(Items));
}

}  // namespace rigidsum
