// The one harness of the shape tests. A row of a shape table holds a
// component's inputs, the five results an oracle script under tests/oracles/
// printed for them, the script's name, and the shape's own trace records
// where the row checks them. ExpectShape runs the row through the evaluation
// frame, as a run does, and compares bit for bit:
//
//   const ShapeRow ROWS[] = {
//       {"solid tube with gap", Along(2, 0.1, 3, -1, 4, 0, 0, 20),
//        {0x1.69e762999999ap+5, 0x1.97244eecccccdp+7, 0x1.ece7cef533334p+10,
//         0x1.ece7cef533334p+10, 0x1.4p+3},
//        "tests/oracles/point_tube_cone.py", " volcyl   452.37981033325195     \r\n"},
//   };
//   for (const ShapeRow& row : ROWS) ExpectShape(row);
//
// A shape that moves its points or keeps working values checks them on the
// Evaluated that ExpectShape returns.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "test_bits.h"

#include "rigidsum/report.h"
#include "shapes/element.h"

namespace rigidsum {

// A component of shape `code` whose axis runs along x from the origin to
// (lgth, 0, 0), the third point left to the default. The frame's lgth is
// then `lgth` itself: sqrt(lgth * lgth) rounds back to it.
inline Component Along(int code, double rho, double a, double b, double c, double d, double e,
                       double lgth) {
  Component in;
  in.code = code;
  in.rho = rho, in.a = a, in.b = b, in.c = c, in.d = d, in.e = e;
  in.p2 = {lgth, 0, 0};
  return in;
}

// The same with the three points given.
inline Component Through(int code, double rho, double a, double b, double c, double d, double e,
                         Vec3 p1, Vec3 p2, Vec3 p3 = {}) {
  Component in = Along(code, rho, a, b, c, d, e, 0);
  in.p1 = p1, in.p2 = p2, in.p3 = p3;
  return in;
}

// What a shape sets, as an oracle script prints it.
struct ShapeResults {
  double weight, IxxCG, IyyCG, IzzCG, xl;
};

struct ShapeRow {
  const char* what;               // the case, shown with any failure
  Component in;                   // the inputs as a run reads them
  ShapeResults want;              // bit for bit
  const char* oracle;             // the script that printed `want`: tests/oracles/NAME.py
  const char* records = nullptr;  // the shape's own trace records; null: not checked
};

// One element after the frame: its working values, the whole trace the
// frame wrote for it, and the part of that trace the shape wrote itself.
struct Evaluated {
  Element el;
  std::string trace;
  std::string own;
};

// A trace that remembers where each record ends, so that the frame's four
// header records and its three result records (when the shape leaves them
// on) can be told from the shape's own.
class MarkedTrace final : public TraceSink {
 public:
  TraceText text;
  std::vector<std::size_t> ends;

  void Labelled(std::string_view label, const double* values, std::size_t count) override {
    text.Labelled(label, values, count);
    ends.push_back(text.text.size());
  }
  void Free(const TraceItem* items, std::size_t count) override {
    text.Free(items, count);
    ends.push_back(text.text.size());
  }
  void MatrixRow(double a, double b, double c) override {
    text.MatrixRow(a, b, c);
    ends.push_back(text.text.size());
  }
};

// Runs the component through the evaluation frame, as a run does, with the
// trace kept in memory.
inline Evaluated Evaluate(const Component& in) {
  constexpr std::size_t HEADER_RECORDS = 4, RESULT_RECORDS = 3;
  MarkedTrace trace;
  Evaluated r;
  EvaluateElement(in, r.el, &trace);
  r.trace = trace.text.text;
  const std::size_t tail = r.el.result_records ? RESULT_RECORDS : 0;
  const std::vector<std::size_t>& ends = trace.ends;
  EXPECT_GE(ends.size(), HEADER_RECORDS + tail) << "fewer records than the frame's own";
  if (ends.size() >= HEADER_RECORDS + tail) {
    const std::size_t begin = ends[HEADER_RECORDS - 1];
    const std::size_t end = tail == 0 ? r.trace.size() : ends[ends.size() - tail - 1];
    r.own = r.trace.substr(begin, end - begin);
  }
  return r;
}

// The check of every shape table: the row's five results bit for bit, and
// its own trace records where the row holds them.
inline Evaluated ExpectShape(const ShapeRow& row) {
  SCOPED_TRACE(testing::Message() << row.what << " (values from " << row.oracle << ")");
  Evaluated r = Evaluate(row.in);
  ExpectBits("weight", r.el.weight, row.want.weight);
  ExpectBits("IxxCG", r.el.IxxCG, row.want.IxxCG);
  ExpectBits("IyyCG", r.el.IyyCG, row.want.IyyCG);
  ExpectBits("IzzCG", r.el.IzzCG, row.want.IzzCG);
  ExpectBits("xl", r.el.xl, row.want.xl);
  if (row.records != nullptr) {
    EXPECT_EQ(r.own, row.records) << "the shape's own trace records";
  }
  return r;
}

}  // namespace rigidsum
