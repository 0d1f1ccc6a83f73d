// The totals of each group of components, from their results: see
// GroupResult in rigidsum/computation.h.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "rigidsum/computation.h"

namespace rigidsum {

// A component that names a group: its place among the components, its path.
struct GroupMember {
  std::size_t index;
  std::string path;
};

// Sets results.groups from the members, in component order, and
// results.components; the floating-point flags stay as they were.
void ComputeGroups(const std::vector<GroupMember>& grouped, Results& results);

}  // namespace rigidsum
