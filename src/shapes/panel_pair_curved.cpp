// Shapes 12 and 13: the panel pair and the curved shell panel. Not evaluated yet: like a code outside
// 1 to 13 these add nothing (weight and moments 0, the CG at P1).
#include "shapes/shapes.h"

namespace rigidsum {

void EvaluatePanelPair(Component&, Element&, OutFile&) {}
void EvaluateCurvedShellPanel(Component&, Element&, OutFile&) {}

}  // namespace rigidsum
