// The steps of a computation without the measuring of the floating-point
// flags that the public AddComponent and FinishComputation do on each call:
// for a caller that measures once around many steps.
#pragma once

#include "rigidsum/computation.h"

namespace rigidsum {

const ComponentResult& AddComponentUnmeasured(Computation& computation, const Component& component);
void FinishComputationUnmeasured(Computation& computation);

}  // namespace rigidsum
