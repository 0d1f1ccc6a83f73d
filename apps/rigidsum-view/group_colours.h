// The colours of a model's groups on the sheet, and each component's colour.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "computed_structure.h"

namespace rigidsum_view::sheet {

// The group paths that components name as their own, in order.
std::vector<std::string> OwnGroups(const ComputedStructure& computed);

// The colour of group `path` among `own` (OwnGroups), grey for no group.
const char* GroupColour(const std::vector<std::string>& own, const std::string& path);

// A component's colour: the warning colour, else its group's when the
// structure has groups, else the outline colour.
const char* ComponentColour(const ComputedStructure& computed, const std::vector<std::string>& own, std::size_t i,
                            bool warning);

}  // namespace rigidsum_view::sheet
