// --summary's lines: see summary.h. In a model's units the values are the
// results converted by the library (rigidsum::InModelUnits), each written as
// the shortest text that reads back as the same double.
#include "summary.h"

#include "report/describe_parts.h"
#include "rigidsum/si_results.h"

namespace rigidsum {
namespace {

std::string UnitsLine(const SummaryUnits& units) {
  if (units.report) return "Summary in lb, in and slug*ft^2 (the report's units):";
  const std::string mass = MassUnitName(units.mass), length = LengthUnitName(units.length);
  return "Summary in " + mass + ", " + length + " and " + mass + "*" + length + "^2 (the model's units):";
}

std::string TotalsLine(const std::string& who, double weight, const Vec3& cg, const Mat3& inertia) {
  return who + ": weight " + Shortest(weight) + "; CG " + Shortest(cg.x) + " " + Shortest(cg.y) + " " +
         Shortest(cg.z) + "; inertia about the CG: xx " + Shortest(inertia.xx) + ", yy " + Shortest(inertia.yy) +
         ", zz " + Shortest(inertia.zz) + ", xy " + Shortest(inertia.xy) + ", xz " + Shortest(inertia.xz) +
         ", yz " + Shortest(inertia.yz);
}

}  // namespace

std::vector<std::string> SummaryLines(const Results& results, const SummaryUnits& units) {
  ModelUnits model;
  model.length = units.length;
  model.mass = units.mass;
  const Results shown = units.report ? results : InModelUnits(results, model);
  std::vector<std::string> lines{UnitsLine(units)};
  const StructureResult& s = shown.structure;
  lines.push_back(TotalsLine("structure", s.weight, s.cg, s.inertia_cg));
  for (const GroupResult& g : shown.groups) lines.push_back(TotalsLine("group " + g.path, g.weight, g.cg, g.inertia_cg));
  return lines;
}

}  // namespace rigidsum
