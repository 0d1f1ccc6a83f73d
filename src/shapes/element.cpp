// The element evaluation frame: see element.h.
#include "shapes/element.h"

#include <cmath>

#include "shapes/shapes.h"

namespace rigidsum {

namespace {

// The thirteen shapes by code, with the names that users see.
struct Shape {
  int code;
  const char* name;
  ShapeFunction evaluate;
};
// Row i must hold code i + 1, because the lookups below go by position and do not search for the
// code.
constexpr Shape SHAPES[] = {
    {1, "point mass", EvaluatePointMass},
    {2, "tube", EvaluateTube},
    {3, "cone frustum", EvaluateConeFrustum},
    {4, "torus", EvaluateTorus},
    {5, "straight bar", EvaluateStraightBar},
    {6, "thin ring", EvaluateThinRing},
    {7, "spherical cap shell", EvaluateSphericalCapShell},
    {8, "sphere", EvaluateSphere},
    {9, "hemisphere", EvaluateHemisphere},
    {10, "box", EvaluateBox},
    {11, "trapezoidal plate", EvaluateTrapezoidalPlate},
    {12, "panel pair", EvaluatePanelPair},
    {13, "curved shell panel", EvaluateCurvedShellPanel},
};
static_assert(sizeof SHAPES / sizeof SHAPES[0] == SHAPE_COUNT);
// Together with the size check this catches a row added or dropped without its code; the order of
// the rows in between is for the editor of the table to keep.
static_assert(SHAPES[SHAPE_COUNT - 1].code == SHAPE_COUNT);

}  // namespace

// Indexed by code - 1, like SHAPES, so a new shape needs a row in both tables.
const ShapeFunction SHAPE_FUNCTIONS[SHAPE_COUNT] = {
    SHAPES[0].evaluate, SHAPES[1].evaluate, SHAPES[2].evaluate,  SHAPES[3].evaluate,  SHAPES[4].evaluate,
    SHAPES[5].evaluate, SHAPES[6].evaluate, SHAPES[7].evaluate,  SHAPES[8].evaluate,  SHAPES[9].evaluate,
    SHAPES[10].evaluate, SHAPES[11].evaluate, SHAPES[12].evaluate,
};

// Code 13 reads SHAPES[12], "curved shell panel"; 0 and 14 are turned away before the table is
// indexed. The names are string literals, so the caller never frees them.
const char* ShapeName(int code) {
  if (code < 1 || code > SHAPE_COUNT) return "no shape";
  return SHAPES[code - 1].name;
}

}  // namespace rigidsum
