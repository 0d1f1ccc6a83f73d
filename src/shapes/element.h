// Evaluation of one component as its standard shape, in its own axes: the
// weight, the three moments about its own centre of gravity and xl, the CG's
// distance from P1 along the axis. The frame copies the component's inputs
// into an Element, computes lgth, reports the component's header and result
// records to the trace and dispatches on the shape code; each shape is one
// function of the same contract.
#pragma once

#include <cstdint>

#include "rigidsum/component.h"
#include "rigidsum/trace.h"
#include "rigidsum/units.h"

namespace rigidsum {

// The working values of one element, handed from the frame to the shape and
// on to the placement. The inputs start as the component's, and a shape may
// use them as working values (the component itself is never changed).
struct Element {
  std::int32_t code = 0;
  double rho = 0, a = 0, b = 0, c = 0, d = 0, e = 0;
  double x1 = 0, y1 = 0, z1 = 0;     // P1; code 11 moves it
  double x2 = 0, y2 = 0, z2 = 0;     // P2; codes 1, 8 and 11 move it
  double x3 = 0, y3 = 0, z3 = 0;     // P3
  double frame_lgth = 0;             // distance P1-P2 as the frame computed it, before the shape
  double lgth = 0;                   // distance P1-P2; codes 1, 8, 11 and 12 replace it
  double weight = 0;                 // lb
  double IxxCG = 0, IyyCG = 0, IzzCG = 0;  // lb*in^2, element axes, about its CG
  double xl = 0;                     // in, CG distance from P1 along the element axis
  bool result_records = true;        // false: the shape skips the frame's result records
  bool third_point_settled = false;  // the shape fixed P3: the placement builds no default
  bool density_by_rule = false;      // the weight-or-density rule took rho as a density
  double normal_length = 0;          // set by the placement: |x' x (P3 - P1)|
};

// A shape: reads the element's inputs and lgth, sets weight, IxxCG, IyyCG,
// IzzCG and (where its CG is not at P1) xl, may replace P1, P2, lgth and its
// own inputs, and reports its own trace records.
using ShapeFunction = void (*)(Element& el, TraceSink* trace);

// The shape of a code from 1 to 13, or nullptr for any other code.
ShapeFunction ShapeForCode(int code);

// Copies the component into `el` with xl, the weight and the moments 0 (so
// that a code outside 1 to 13 adds nothing to the totals), computes lgth,
// reports the four header records, runs the shape and reports the three
// result records.
void EvaluateElement(const Component& cp, Element& el, TraceSink* trace);

// sqrt of the three squared differences added in order x, y, z.
double Distance(double x1, double y1, double z1, double x2, double y2, double z2);

// Replaces a P3 of (0, 0, 0) by the default third point: a quarter turn of
// P2 - P1 about z in the x-y plane, or P1 + (0, lgth, 0) for a vertical axis.
// The placement applies it; a swept plate (code 11) needs it earlier.
void ApplyDefaultThirdPoint(Element& el);

// The same point, built whatever P3 is.
void BuildDefaultThirdPoint(Element& el);

}  // namespace rigidsum
