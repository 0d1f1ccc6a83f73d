// Shape 7: the spherical cap shell. Not evaluated yet: like a code outside
// 1 to 13 these add nothing (weight and moments 0, the CG at P1).
#include "shapes/shapes.h"

namespace rigidsum {

void EvaluateSphericalCapShell(Component&, Element&, OutFile&) {}

}  // namespace rigidsum
