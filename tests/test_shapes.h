// Runs one element through the evaluation frame for the shape tests, with
// P1 at the origin and the trace records kept in memory.
#pragma once

#include <cstring>
#include <string>

#include "report/out_file.h"
#include "shapes/element.h"

namespace rigidsum {

struct Evaluated {
  Component cp;
  Element el;
  std::string trace;
};

inline Evaluated Evaluate(int code, double rho, double a, double b, double c, double d, double e,
                          double x2 = 20, double y2 = 0, double z2 = 0) {
  Evaluated r;
  std::memset(r.cp.name, ' ', NAME_LENGTH);
  r.cp.code = code;
  r.cp.rho = rho, r.cp.a = a, r.cp.b = b, r.cp.c = c, r.cp.d = d, r.cp.e = e;
  r.cp.x2 = x2, r.cp.y2 = y2, r.cp.z2 = z2;
  OutFile dbg;
  AttachMemory(dbg, "rigidsum.dbg", &r.trace, true);
  EvaluateElement(r.cp, r.el, dbg);
  return r;
}

}  // namespace rigidsum
