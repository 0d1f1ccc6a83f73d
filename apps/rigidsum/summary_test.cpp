// --summary's lines: the report's units for an input file, a model's own
// units otherwise, with the values the library's SI conversion gives for a
// model in kg and m, to the bit.
#include "summary.h"

#include <gtest/gtest.h>

#include "report/describe_parts.h"
#include "rigidsum/si_results.h"

namespace rigidsum {
namespace {

// A tube along x from x to x + 20, so its CG lies at x + 10. With a and b as outer and inner
// radii, the weight is about 0.1 * pi * (9 - 4) * 20 = 31.4, and the inertia about its own axis
// about 31.4 * (9 + 4) / 2 = 204.2 lb*in^2, or 0.0441 after division by 4632.
Component Tube(const char* group, double x) {
  Component c;
  c.name = group;
  c.group = group;
  c.code = 2;
  c.rho = 0.1;
  c.a = 3;
  c.b = 2;
  c.p1 = {x, 0, 0};
  c.p2 = {x + 20, 0, 0};
  return c;
}

TEST(SummaryTest, TheReportsUnitsForAnInputFile) {
  const Results r = Compute({Tube("", 0)});
  // The empty braces leave report at its default of true, so the results are written without
  // conversion.
  EXPECT_EQ(SummaryLines(r, {}),
            (std::vector<std::string>{
                "Summary in lb, in and slug*ft^2 (the report's units):",
                "structure: weight 31.41526460647583; CG 10 0 0; inertia about the CG: xx 0.04408446026383698, yy "
                "0.2481163853310825, zz 0.2481163853310825, xy 0, xz 0, yz 0"}));
}

TEST(SummaryTest, EachGroupInTheModelsUnits) {
  const Results r = Compute({Tube("wing/left", 0), Tube("wing/right", 40), Tube("tail", 100)});
  struct Case {
    LengthUnit length;
    MassUnit mass;
    const char* units;
  };
  const Case cases[] = {
      {LengthUnit::Inch, MassUnit::Pound, "Summary in lb, in and lb*in^2 (the model's units):"},
      {LengthUnit::Metre, MassUnit::Kilogram, "Summary in kg, m and kg*m^2 (the model's units):"},
      {LengthUnit::Millimetre, MassUnit::Gram, "Summary in g, mm and g*mm^2 (the model's units):"},
      {LengthUnit::Foot, MassUnit::Pound, "Summary in lb, ft and lb*ft^2 (the model's units):"},
      {LengthUnit::Centimetre, MassUnit::Kilogram, "Summary in kg, cm and kg*cm^2 (the model's units):"},
  };
  for (const Case& c : cases) {
    SummaryUnits units;
    // While report is true, SummaryLines ignores the length and mass set below.
    units.report = false;
    units.length = c.length;
    units.mass = c.mass;
    const std::vector<std::string> lines = SummaryLines(r, units);
    // The units line, the structure's line, then one per group. This has to be an ASSERT: the loop
    // below indexes lines by group and would run past the end of a shorter vector.
    ASSERT_EQ(lines.size(), 1u + 1u + r.groups.size());
    EXPECT_EQ(lines[0], c.units);
    // rfind from position 0 can match only at the start, making this a prefix test.
    EXPECT_EQ(lines[1].rfind("structure: weight ", 0), 0u);
    for (std::size_t g = 0; g < r.groups.size(); ++g)
      EXPECT_EQ(lines[2 + g].rfind("group " + r.groups[g].path + ": weight ", 0), 0u) << lines[2 + g];
  }
  // In kg and m, the library's SI values themselves.
  SummaryUnits si;
  si.report = false;
  si.length = LengthUnit::Metre;
  si.mass = MassUnit::Kilogram;
  const StructureResult s = InSi(r.structure);
  const std::string want = "structure: weight " + Shortest(s.weight) + "; CG " + Shortest(s.cg.x) + " " +
                           Shortest(s.cg.y) + " " + Shortest(s.cg.z) + "; inertia about the CG: xx " +
                           Shortest(s.inertia_cg.xx) + ", yy " + Shortest(s.inertia_cg.yy) + ", zz " +
                           Shortest(s.inertia_cg.zz) + ", xy " + Shortest(s.inertia_cg.xy) + ", xz " +
                           Shortest(s.inertia_cg.xz) + ", yz " + Shortest(s.inertia_cg.yz);
  // Shortest reads back as the same double, so equal text means equal values, with no tolerance.
  EXPECT_EQ(SummaryLines(r, si)[1], want);
  // In lb and in, the inertias in lb*in^2: the report's unit times 4632.
  SummaryUnits lb_in;
  // Length and mass keep their defaults, inch and pound.
  lb_in.report = false;
  // The trailing comma makes the whole number match, not just its leading digits.
  EXPECT_NE(SummaryLines(r, lb_in)[1].find("xx " + Shortest(r.structure.inertia_cg.xx * 4632) + ","),
            std::string::npos);
}

}  // namespace
}  // namespace rigidsum
