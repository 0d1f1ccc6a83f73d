// Runs one element through the evaluation frame for the shape tests, with
// P1 at the origin and the trace records kept in memory. `cp` holds the
// element's working values after the frame: its results, and its inputs as
// the shape left them.
#pragma once

#include <string>

#include "rigidsum/report.h"
#include "shapes/element.h"

namespace rigidsum {

struct Evaluated {
  Element cp;
  std::string trace;
};

inline Evaluated Evaluate(int code, double rho, double a, double b, double c, double d, double e,
                          double x2 = 20, double y2 = 0, double z2 = 0) {
  Component in;
  in.code = code;
  in.rho = rho, in.a = a, in.b = b, in.c = c, in.d = d, in.e = e;
  in.p2 = {x2, y2, z2};
  TraceText trace;
  Evaluated r;
  EvaluateElement(in, r.cp, &trace);
  r.trace = trace.text;
  return r;
}

}  // namespace rigidsum
