// Evaluation of one component as its standard shape, in its own axes: the
// weight, the three moments about its own centre of gravity and xl, the CG's
// distance from P1 along the axis. The frame computes lgth, writes the
// component's header and result records to the trace and dispatches on the
// shape code; each shape is one function of the same contract.
#pragma once

#include "input/component.h"
#include "report/out_file.h"

namespace rigidsum {

// The working values of one element, handed from the frame to the shape and
// on to the placement.
struct Element {
  double lgth = 0;                // distance P1-P2; some shapes replace it
  bool result_records = true;     // false: the shape skips the frame's result records
  bool third_point_settled = false;  // the shape fixed P3: the placement builds no default
  double normal_length = 0;       // set by the placement: |x' x (P3 - P1)|
};

// A shape: reads the row and el.lgth, sets weight, IxxCG, IyyCG, IzzCG and
// (where its CG is not at P1) xl, may replace P1, P2, lgth and its own inputs,
// and writes its own trace records.
using ShapeFunction = void (*)(Component& cp, Element& el, OutFile& dbg);

// The shape of a code from 1 to 13, or nullptr for any other code.
ShapeFunction ShapeForCode(int code);

// Clears xl (and, so that a code outside 1 to 13 adds nothing to the totals,
// the weight and the moments), computes lgth, writes the four header records,
// runs the shape and writes the three result records.
void EvaluateElement(Component& cp, Element& el, OutFile& dbg);

// sqrt of the three squared differences added in order x, y, z.
double Distance(double x1, double y1, double z1, double x2, double y2, double z2);

}  // namespace rigidsum
