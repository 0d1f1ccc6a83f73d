// Group totals: each group's members' results, in component order, summed
// by the structure's own steps (AccumulateComponent, ComputeSystemCG and
// the second pass about the CG), with the flags kept; then their principal
// moments, to look for totals no real group has.
#include "assembly/groups.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "assembly/fp_flags.h"
#include "assembly/system_totals.h"
#include "eigen/sym_ql.h"

namespace rigidsum {

namespace {

// A group's implausible totals, from its principal moments; none for a
// group of holes.
Flags<StructureProblem> GroupProblemsOf(SystemSums& sys, const std::vector<ComponentResult>& members) {
  bool holes = true;
  for (const ComponentResult& cp : members)
    if (!std::isless(cp.weight, 0.0)) holes = false;
  if (holes) return {};
  FillInertiaMatrix(sys, sys.arr);
  double subdiag[3] = {};
  SymQl(3, &sys.arr[0][0], sys.eigval, subdiag, sys.ierr, nullptr, QL_ITERATION_LIMIT);
  return ImplausibleTotalsOf(sys);
}

// A level of a group path: the group above it (NO_PARENT for a path's
// first name) and its own name, so that finding a level costs its name's
// length, not its whole path's.
constexpr std::size_t NO_PARENT = SIZE_MAX;

struct Level {
  std::size_t parent;
  std::string_view name;
  bool operator==(const Level& other) const { return parent == other.parent && name == other.name; }
};

struct LevelHash {
  std::size_t operator()(const Level& level) const {
    return std::hash<std::string_view>()(level.name) ^ (std::hash<std::size_t>()(level.parent) * 0x9E3779B97F4A7C15ull);
  }
};

}  // namespace

void ComputeGroups(const std::vector<GroupMember>& grouped, Results& results) {
  const FpFlagsKept flags;
  std::vector<GroupResult>& groups = results.groups;
  std::unordered_map<Level, std::size_t, LevelHash> index;
  std::vector<std::vector<std::size_t>> members;
  for (const GroupMember& member : grouped) {
    const std::size_t i = member.index;
    const std::string_view path = member.path;
    // Each level of the path: "wing", then "wing/left".
    std::size_t parent = NO_PARENT;
    for (std::size_t start = 0; start <= path.size();) {
      std::size_t end = path.find('/', start == 0 ? 1 : start);
      if (end == std::string_view::npos) end = path.size();
      auto [at, added] = index.try_emplace(Level{parent, path.substr(start, end - start)}, groups.size());
      if (added) {
        groups.push_back(GroupResult{});
        groups.back().path = std::string(path.substr(0, end));
        members.emplace_back();
      }
      members[at->second].push_back(i);
      parent = at->second;
      start = end + 1;
    }
  }
  std::vector<ComponentResult> own;
  for (std::size_t g = 0; g < groups.size(); ++g) {
    own.clear();
    for (std::size_t i : members[g]) own.push_back(results.components[i]);
    SystemSums sys;
    for (const ComponentResult& cp : own) AccumulateComponent(sys, cp);
    ComputeSystemCG(sys);
    ComputeInertiaAboutCGAndProducts(sys, own.data(), own.size());
    GroupResult& group = groups[g];
    group.count = own.size();
    group.weight = sys.wtot;
    group.cg = {sys.xbar, sys.ybar, sys.zbar};
    group.inertia_cg = SymmetricTensor(sys.Ixx, sys.Iyy, sys.Izz, sys.Ixy, sys.Ixz, sys.Iyz);
    group.inertia_origin = SymmetricTensor(sys.Ixx0, sys.Iyy0, sys.Izz0, sys.Ixy0, sys.Ixz0, sys.Iyz0);
    group.problems = GroupProblemsOf(sys, own);
  }
}

}  // namespace rigidsum
