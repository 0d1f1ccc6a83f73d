// The element evaluation frame: see element.h.
#include "shapes/element.h"

#include <cmath>

#include "shapes/shapes.h"

namespace rigidsum {

double Distance(double x1, double y1, double z1, double x2, double y2, double z2) {
  double dx = x2 - x1, dy = y2 - y1, dz = z2 - z1;
  return std::sqrt(((dx * dx) + (dy * dy)) + (dz * dz));
}

namespace {

// The thirteen shapes by code, with the names that users see.
struct Shape {
  int code;
  const char* name;
  ShapeFunction evaluate;
};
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
constexpr int SHAPE_COUNT = sizeof SHAPES / sizeof SHAPES[0];
static_assert(SHAPES[SHAPE_COUNT - 1].code == SHAPE_COUNT);

}  // namespace

ShapeFunction ShapeForCode(int code) {
  if (code < 1 || code > SHAPE_COUNT) return nullptr;
  return SHAPES[code - 1].evaluate;
}

const char* ShapeName(int code) {
  if (code < 1 || code > SHAPE_COUNT) return "no shape";
  return SHAPES[code - 1].name;
}

void ApplyDefaultThirdPoint(Element& el) {
  if (!(el.x3 == 0 && el.y3 == 0 && el.z3 == 0)) return;
  BuildDefaultThirdPoint(el);
}

void BuildDefaultThirdPoint(Element& el) {
  el.x3 = el.x1 - (el.y2 - el.y1);
  el.y3 = el.y1 + (el.x2 - el.x1);
  el.z3 = el.z1;
  // A vertical axis: the point just built is P1 itself.
  if (el.y2 == el.y1 && el.x2 == el.x1) el.y3 = el.y1 + el.lgth;
}

void EvaluateElement(const Component& cp, Element& el, TraceSink* trace) {
  el = Element{};
  el.code = cp.code;
  el.rho = cp.rho, el.a = cp.a, el.b = cp.b, el.c = cp.c, el.d = cp.d, el.e = cp.e;
  el.x1 = cp.p1.x, el.y1 = cp.p1.y, el.z1 = cp.p1.z;
  el.x2 = cp.p2.x, el.y2 = cp.p2.y, el.z2 = cp.p2.z;
  el.x3 = cp.p3.x, el.y3 = cp.p3.y, el.z3 = cp.p3.z;
  el.lgth = Distance(el.x1, el.y1, el.z1, el.x2, el.y2, el.z2);
  el.frame_lgth = el.lgth;

  TraceFree(trace, " ");
  TraceFree(trace, "Evaluating element with shape code ", cp.code);
  TraceFree(trace, std::string_view(cp.name));
  TraceLabelled(trace, "Values used: a,b,c,rho=", {cp.a, cp.b, cp.c, cp.rho});

  if (ShapeFunction shape = ShapeForCode(cp.code)) shape(el, trace);

  if (!el.result_records) return;
  TraceLabelled(trace, "Computed IxxCG,IyyCG,IzzCG:", {el.IxxCG, el.IyyCG, el.IzzCG});
  TraceLabelled(trace, "mass", {el.weight});
  TraceLabelled(trace, "xl", {el.xl});
}

}  // namespace rigidsum
