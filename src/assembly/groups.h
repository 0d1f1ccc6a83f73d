// The totals of each group of components, from their results: see
// GroupResult in rigidsum/computation.h.
#pragma once

#include <cstddef>

#include "rigidsum/computation.h"

namespace rigidsum {

// Sets results.groups from the components' groups and results.components;
// the floating-point flags stay as they were.
void ComputeGroups(const Component* components, std::size_t count, Results& results);

}  // namespace rigidsum
