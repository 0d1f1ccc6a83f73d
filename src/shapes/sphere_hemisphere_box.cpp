// Shapes 8 to 10: the sphere, the hemisphere and the rectangular box. Not evaluated yet: like a code outside
// 1 to 13 these add nothing (weight and moments 0, the CG at P1).
#include "shapes/shapes.h"

namespace rigidsum {

void EvaluateSphere(Component&, Element&, OutFile&) {}
void EvaluateHemisphere(Component&, Element&, OutFile&) {}
void EvaluateBox(Component&, Element&, OutFile&) {}

}  // namespace rigidsum
