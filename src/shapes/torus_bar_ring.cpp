// Shapes 4 to 6: the torus, the straight bar and the thin ring. Not evaluated yet: like a code outside
// 1 to 13 these add nothing (weight and moments 0, the CG at P1).
#include "shapes/shapes.h"

namespace rigidsum {

void EvaluateTorus(Component&, Element&, OutFile&) {}
void EvaluateStraightBar(Component&, Element&, OutFile&) {}
void EvaluateThinRing(Component&, Element&, OutFile&) {}

}  // namespace rigidsum
