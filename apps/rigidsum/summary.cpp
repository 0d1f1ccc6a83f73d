// --summary's lines: see summary.h. The values are the results' own,
// converted by the exact factors of rigidsum/units.h: a length from inches,
// a weight from pounds, an inertia from the report's unit back to lb*in^2
// and then by the mass's factor and the length's twice, as the library's
// SI conversion does; each written as the shortest text that reads back as
// the same double.
#include "summary.h"

#include "report/describe_parts.h"
#include "rigidsum/units.h"

namespace rigidsum {
namespace {

// A length in inches in `unit`.
double LengthIn(double in, LengthUnit unit) {
  switch (unit) {
    case LengthUnit::Inch: return in;
    case LengthUnit::Foot: return in / 12;
    case LengthUnit::Millimetre: return in * 25.4;
    case LengthUnit::Centimetre: return in * 2.54;
    case LengthUnit::Metre: return MFromIn(in);
  }
  return in;
}

// A weight in pounds in `unit`.
double MassIn(double lb, MassUnit unit) {
  switch (unit) {
    case MassUnit::Pound: return lb;
    case MassUnit::Kilogram: return KgFromLb(lb);
    case MassUnit::Gram: return lb * 453.59237;
  }
  return lb;
}

struct Converter {
  SummaryUnits units;
  double Weight(double lb) const { return units.report ? lb : MassIn(lb, units.mass); }
  double Length(double in) const { return units.report ? in : LengthIn(in, units.length); }
  double Inertia(double report_unit) const {
    if (units.report) return report_unit;
    const double lb_in2 = LbIn2FromReportUnit(report_unit);
    return LengthIn(LengthIn(MassIn(lb_in2, units.mass), units.length), units.length);
  }
};

std::string UnitsLine(const SummaryUnits& units) {
  if (units.report) return "Summary in lb, in and slug*ft^2 (the report's units):";
  const std::string mass = MassUnitName(units.mass), length = LengthUnitName(units.length);
  return "Summary in " + mass + ", " + length + " and " + mass + "*" + length + "^2 (the model's units):";
}

std::string TotalsLine(const std::string& who, double weight, const Vec3& cg, const Mat3& inertia,
                       const Converter& c) {
  return who + ": weight " + Shortest(c.Weight(weight)) + "; CG " + Shortest(c.Length(cg.x)) + " " +
         Shortest(c.Length(cg.y)) + " " + Shortest(c.Length(cg.z)) + "; inertia about the CG: xx " +
         Shortest(c.Inertia(inertia.xx)) + ", yy " + Shortest(c.Inertia(inertia.yy)) + ", zz " +
         Shortest(c.Inertia(inertia.zz)) + ", xy " + Shortest(c.Inertia(inertia.xy)) + ", xz " +
         Shortest(c.Inertia(inertia.xz)) + ", yz " + Shortest(c.Inertia(inertia.yz));
}

}  // namespace

std::vector<std::string> SummaryLines(const Results& results, const SummaryUnits& units) {
  const Converter c{units};
  std::vector<std::string> lines{UnitsLine(units)};
  const StructureResult& s = results.structure;
  lines.push_back(TotalsLine("structure", s.weight, s.cg, s.inertia_cg, c));
  for (const GroupResult& g : results.groups)
    lines.push_back(TotalsLine("group " + g.path, g.weight, g.cg, g.inertia_cg, c));
  return lines;
}

}  // namespace rigidsum
