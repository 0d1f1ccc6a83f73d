// The groups' colours: see group_colours.h. Only a model file has groups;
// without them every component is drawn in the outline colour or the
// warning colour.
#include "group_colours.h"

#include <algorithm>

#include "svg_sheet.h"

namespace rigidsum_view::sheet {
namespace {

// The colours of the groups, in the order of their first component (and
// again from the first past the tenth); a component of no group is grey.
constexpr const char* GROUP_COLOURS[] = {"#1f77b4", "#2ca02c", "#9467bd", "#8c564b", "#e377c2",
                                         "#17becf", "#bcbd22", "#7f7f7f", "#393b79", "#637939"};
constexpr const char* NO_GROUP_COLOUR = "#999999";

}  // namespace

std::vector<std::string> OwnGroups(const ComputedStructure& computed) {
  std::vector<std::string> paths;
  for (const rigidsum::Component& in : computed.reading.components)
    if (!in.group.empty() && std::find(paths.begin(), paths.end(), in.group) == paths.end())
      paths.push_back(in.group);
  return paths;
}

const char* GroupColour(const std::vector<std::string>& own, const std::string& path) {
  if (path.empty()) return NO_GROUP_COLOUR;
  const std::size_t k = static_cast<std::size_t>(std::find(own.begin(), own.end(), path) - own.begin());
  return GROUP_COLOURS[k % (sizeof GROUP_COLOURS / sizeof GROUP_COLOURS[0])];
}

const char* ComponentColour(const ComputedStructure& computed, const std::vector<std::string>& own, std::size_t i,
                            bool warning) {
  if (warning) return WARNING_COLOUR;
  if (computed.results.groups.empty()) return OUTLINE_COLOUR;
  return GroupColour(own, computed.reading.components[i].group);
}

}  // namespace rigidsum_view::sheet
