// Evaluation of one component as its standard shape, in its own axes: the
// weight, the three moments about its own centre of gravity and xl, the CG's
// distance from P1 along the axis. The frame copies the component's inputs
// into an Element, computes lgth, reports the component's header and result
// records to the trace and dispatches on the shape code; each shape is one
// function of the same contract.
#pragma once

#include <cmath>
#include <cstdint>
#include <string_view>

#include "base/distance.h"
#include "rigidsum/component.h"
#include "rigidsum/trace.h"
#include "rigidsum/units.h"

namespace rigidsum {

// The working values of one element, handed from the frame to the shape and
// on to the placement. The inputs start as the component's, and a shape may
// use them as working values (the component itself is never changed).
struct Element {
  std::int32_t code = 0;
  RhoKind rho_kind = RhoKind::ByRule;  // what rho is where the shape takes either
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

// The thirteen shapes, by code - 1 (element.cpp).
constexpr int SHAPE_COUNT = 13;
extern const ShapeFunction SHAPE_FUNCTIONS[SHAPE_COUNT];

// The shape of a code from 1 to 13, or nullptr for any other code.
inline ShapeFunction ShapeForCode(int code) {
  return code < 1 || code > SHAPE_COUNT ? nullptr : SHAPE_FUNCTIONS[code - 1];
}


// The element of a component, before its shape: the component's inputs, lgth
// and the frame's copy of it, xl, the weight and the moments 0 (so that a
// code outside 1 to 13 adds nothing to the totals). Each member is written
// once, with its value: every one is named, so that the compiler has no
// part of the element to clear first.
inline Element ElementOf(const Component& cp) {
  const double lgth = Distance(cp.p1.x, cp.p1.y, cp.p1.z, cp.p2.x, cp.p2.y, cp.p2.z);
  return Element{.code = cp.code, .rho_kind = cp.rho_kind, .rho = cp.rho, .a = cp.a, .b = cp.b, .c = cp.c, .d = cp.d, .e = cp.e,
                 .x1 = cp.p1.x, .y1 = cp.p1.y, .z1 = cp.p1.z, .x2 = cp.p2.x, .y2 = cp.p2.y, .z2 = cp.p2.z,
                 .x3 = cp.p3.x, .y3 = cp.p3.y, .z3 = cp.p3.z, .frame_lgth = lgth, .lgth = lgth,
                 .weight = 0, .IxxCG = 0, .IyyCG = 0, .IzzCG = 0, .xl = 0, .result_records = true,
                 .third_point_settled = false, .density_by_rule = false, .normal_length = 0};
}

// The frame's trace records: the four of the header, before the shape, and
// the three of the result (unless the shape asked for none), after it.
inline void TraceElementHeader(TraceSink* trace, const Component& cp) {
  TraceFree(trace, " ");
  TraceFree(trace, "Evaluating element with shape code ", cp.code);
  TraceFree(trace, std::string_view(cp.name));
  TraceLabelled(trace, "Values used: a,b,c,rho=", {cp.a, cp.b, cp.c, cp.rho});
}

inline void TraceElementResult(TraceSink* trace, const Element& el) {
  if (!el.result_records) return;
  TraceLabelled(trace, "Computed IxxCG,IyyCG,IzzCG:", {el.IxxCG, el.IyyCG, el.IzzCG});
  TraceLabelled(trace, "mass", {el.weight});
  TraceLabelled(trace, "xl", {el.xl});
}

// The element of `cp` (ElementOf), its four header records reported, its
// shape (ShapeForCode(cp.code), given) run and its three result records
// reported: the element as the placement takes it.
inline Element EvaluatedElement(const Component& cp, ShapeFunction shape, TraceSink* trace) {
  Element el = ElementOf(cp);
  if (trace != nullptr) TraceElementHeader(trace, cp);
  if (shape != nullptr) shape(el, trace);
  if (trace != nullptr) TraceElementResult(trace, el);
  return el;
}

// The same into `el`: copies the component, computes lgth, reports the four
// header records, runs the shape and reports the three result records.
inline void EvaluateElement(const Component& cp, Element& el, TraceSink* trace) {
  el = EvaluatedElement(cp, ShapeForCode(cp.code), trace);
}

// The same point, built whatever P3 is.
inline void BuildDefaultThirdPoint(Element& el) {
  el.x3 = el.x1 - (el.y2 - el.y1);
  el.y3 = el.y1 + (el.x2 - el.x1);
  el.z3 = el.z1;
  // A vertical axis: the point just built is P1 itself.
  if (el.y2 == el.y1 && el.x2 == el.x1) el.y3 = el.y1 + el.lgth;
}

// Replaces a P3 of (0, 0, 0) by the default third point: a quarter turn of
// P2 - P1 about z in the x-y plane, or P1 + (0, lgth, 0) for a vertical axis.
// The placement applies it; a swept plate (code 11) needs it earlier.
inline void ApplyDefaultThirdPoint(Element& el) {
  if (!(el.x3 == 0 && el.y3 == 0 && el.z3 == 0)) return;
  BuildDefaultThirdPoint(el);
}

}  // namespace rigidsum
