// The element evaluation frame: see element.h.
#include "shapes/element.h"

#include <cmath>

#include "shapes/shapes.h"

namespace rigidsum {

double Distance(double x1, double y1, double z1, double x2, double y2, double z2) {
  double dx = x2 - x1, dy = y2 - y1, dz = z2 - z1;
  return std::sqrt(((dx * dx) + (dy * dy)) + (dz * dz));
}

ShapeFunction ShapeForCode(int code) {
  static constexpr ShapeFunction SHAPES[] = {
      EvaluatePointMass,         EvaluateTube,          EvaluateConeFrustum,
      EvaluateTorus,             EvaluateStraightBar,   EvaluateThinRing,
      EvaluateSphericalCapShell, EvaluateSphere,        EvaluateHemisphere,
      EvaluateBox,               EvaluateTrapezoidalPlate, EvaluatePanelPair,
      EvaluateCurvedShellPanel,
  };
  if (code < 1 || code > 13) return nullptr;
  return SHAPES[code - 1];
}

void EvaluateElement(Component& cp, Element& el, OutFile& dbg) {
  cp.xl = 0;
  cp.weight = 0;
  cp.IxxCG = cp.IyyCG = cp.IzzCG = 0;
  el = Element{};
  el.lgth = Distance(cp.x1, cp.y1, cp.z1, cp.x2, cp.y2, cp.z2);

  WriteFree(dbg, " ");
  WriteFree(dbg, "Evaluating element with shape code ", cp.code);
  WriteFree(dbg, TrimmedName(cp.name));
  WriteLabelled(dbg, "Values used: a,b,c,rho=", {cp.a, cp.b, cp.c, cp.rho});

  if (ShapeFunction shape = ShapeForCode(cp.code)) shape(cp, el, dbg);

  if (!el.result_records) return;
  WriteLabelled(dbg, "Computed IxxCG,IyyCG,IzzCG:", {cp.IxxCG, cp.IyyCG, cp.IzzCG});
  WriteLabelled(dbg, "mass", {cp.weight});
  WriteLabelled(dbg, "xl", {cp.xl});
}

}  // namespace rigidsum
