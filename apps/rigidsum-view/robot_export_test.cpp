// The JSBSim block against the closed forms of a tilted box and rod, and
// what every one of the three formats shares: names, the warnings as
// comments, and the refusal of totals that are not finite. (The URDF and SDF
// readers' own checks are in robot_export_readers_test.cpp.)
#include "robot_export.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "robot_export_cases.h"

namespace rigidsum_view {
namespace {

using namespace testing_support;

// The number in `text` after `opening` (an element's start tag), read with
// strtod; NaN when the tag is not there.
double ValueAfter(const std::string& text, const std::string& opening) {
  const std::size_t at = text.find(opening);
  if (at == std::string::npos) return NAN;
  return std::strtod(text.c_str() + at + opening.size(), nullptr);
}

double Tagged(const std::string& text, const std::string& tag, const std::string& unit) {
  return ValueAfter(text, "<" + tag + " unit=\"" + unit + "\">");
}

TEST(JsbsimExportTest, BoxAndRodComeToTheirClosedFormsInLbsInAndTrueSlugFt2) {
  for (const ClosedForm& c : {TiltedBox(), TiltedRod()}) {
    const ComputedStructure model = ModelOfText(c.input);
    const std::string text = JsbsimExport(SourceOf(model), StructureParts(model).front());
    EXPECT_NE(text.find("<mass_balance negated_crossproduct_inertia=\"true\">\n"), std::string::npos) << c.what;
    EXPECT_EQ(text.substr(text.size() - 16), "</mass_balance>\n") << c.what;

    // To the shapes' accuracy (the box takes 1/12 as 0.083333): a product
    // of the wrong sign, or one in the report's 4632 unit, misses.
    const double slug = TEST_LB_IN2_PER_SLUG_FT2;
    const double near = 1e-5 * std::max({c.ixx, c.iyy, c.izz}) / slug;
    const struct {
      const char* tag;
      double want;  // true slug*ft^2
    } terms[] = {{"ixx", c.ixx / slug}, {"iyy", c.iyy / slug}, {"izz", c.izz / slug},
                 {"ixy", c.ixy / slug}, {"ixz", c.ixz / slug}, {"iyz", c.iyz / slug}};
    for (const auto& t : terms) EXPECT_NEAR(Tagged(text, t.tag, "SLUG*FT2"), t.want, near) << c.what << " " << t.tag;
    EXPECT_DOUBLE_EQ(Tagged(text, "emptywt", "LBS"), c.weight) << c.what;
    const double cg[3] = {ValueAfter(text, "<location name=\"CG\" unit=\"IN\">\n    <x>"),
                          ValueAfter(text, "</x>\n    <y>"), ValueAfter(text, "</y>\n    <z>")};
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(cg[k], c.cg[k], 1e-12) << c.what << " CG " << k;

    // And to the bit the library's own conversion of its results.
    const rigidsum::StructureResult& s = model.results.structure;
    auto true_slug = [](double v) { return rigidsum::SlugFt2FromLbIn2(rigidsum::LbIn2FromReportUnit(v)); };
    EXPECT_EQ(Tagged(text, "ixy", "SLUG*FT2"), true_slug(s.inertia_cg.xy)) << c.what;
    EXPECT_EQ(Tagged(text, "ixz", "SLUG*FT2"), true_slug(s.inertia_cg.xz)) << c.what;
    EXPECT_EQ(Tagged(text, "iyz", "SLUG*FT2"), true_slug(s.inertia_cg.yz)) << c.what;
    EXPECT_EQ(Tagged(text, "izz", "SLUG*FT2"), true_slug(s.inertia_cg.zz)) << c.what;
    EXPECT_EQ(Tagged(text, "emptywt", "LBS"), s.weight) << c.what;
    EXPECT_EQ(cg[0], s.cg.x) << c.what;
  }
}

TEST(RobotExportTest, NamesForRobotsModelsAndLinks) {
  const struct {
    const char* text;
    const char* want;
  } cases[] = {
      {"aircraft", "aircraft"},
      {"Main tube #2", "Main_tube__2"},
      {"__reserved__", "reserved"},
      {"a::b", "a__b"},
      {"Tr\xC3\xA4ger", "Tr__ger"},
      {"", "fallback"},
      {"___", "fallback"},
  };
  for (const auto& c : cases) EXPECT_EQ(ExportName(c.text, "fallback"), c.want) << c.text;
  EXPECT_EQ(ModelNameOf("examples/aircraft.inp"), "aircraft");
  EXPECT_EQ(ModelNameOf("dir.v2/plane"), "plane");
  EXPECT_EQ(ModelNameOf("x/.inp"), "inp");
  EXPECT_EQ(ModelNameOf("x/-.-"), "-");
  EXPECT_EQ(ModelNameOf("x/_.inp"), "structure");
}

// A warning naming a component whose name holds "--" and ends in '-' (its
// rho more likely a small weight): the comment must stay a comment.
TEST(RobotExportTest, WarningsAreCommentsThatKeepTheFileWellFormed) {
  const ComputedStructure model = ModelOfText("Nose -- cone-\n2 0.35 3 2 0 0 0\n0 0 0 40 0 0 0 0 0\n", "a&b.inp");
  const ExportSource source = SourceOf(model);
  ASSERT_EQ(source.warnings.size(), 1u);
  const std::vector<ExportPart> parts = StructureParts(model);
  for (const std::string& text :
       {UrdfExport(source, parts), SdfExport(source, parts), JsbsimExport(source, parts.front())}) {
    EXPECT_NE(text.find("<!-- warning: component 1 (Nose - - cone-): rho "), std::string::npos) << text;
    for (std::size_t at = text.find("<!--"); at != std::string::npos; at = text.find("<!--", at + 4)) {
      const std::size_t end = text.find("-->", at + 4);
      ASSERT_NE(end, std::string::npos) << text;
      const std::string inside = text.substr(at + 4, end - at - 4);
      EXPECT_EQ(inside.find("--"), std::string::npos) << inside;
      EXPECT_NE(inside.back(), '-') << inside;
    }
  }
  EXPECT_NE(UrdfExport(source, parts).find("<robot name=\"a_b\">"), std::string::npos);
}

TEST(RobotExportTest, OnlyFiniteValuesInEveryUnitAreExported) {
  const ComputedStructure box = ModelOfText(TiltedBox().input);
  EXPECT_TRUE(PartsExportable(StructureParts(box)));
  // A weight of 0: no CG.
  EXPECT_FALSE(PartsExportable(StructureParts(ModelOfText("Nothing\n1 0 0 0 0 0 0\n1 2 3 0 0 0 0 0 0\n"))));
  EXPECT_FALSE(PartsExportable({}));
  std::vector<ExportPart> parts = StructureParts(box);
  parts[0].inertia.xz = 1e305;  // finite in the report's unit, not in lb*in^2
  EXPECT_FALSE(PartsExportable(parts));
  parts = StructureParts(box);
  parts.push_back(parts[0]);
  parts[1].cg.y = NAN;
  EXPECT_FALSE(PartsExportable(parts));
}

}  // namespace
}  // namespace rigidsum_view

namespace rigidsum_view {
namespace {

// --per-group: a part for each top-level group, with the library's totals of
// the group, which together take in every component once; a component in
// no group refuses it.
TEST(RobotExportTest, OnePartATopLevelGroup) {
  ComputedStructure model = ModelOfText(
      "Upper arm\n5 0.1 2 0.5 0.8 0 0\n0 0 10 30 0 10 0 0 0\n"
      "Lower arm\n5 0.1 2 0.5 0.8 0 0\n30 0 10 30 20 10 0 0 0\n"
      "Base\n10 40 8 7 0 0 0\n-4 0 0 4 0 0 0 0 0\n");
  std::vector<rigidsum::Component>& c = model.reading.components;
  c[0].group = "arm/upper", c[1].group = "arm/lower", c[2].group = "base";
  model.results = rigidsum::Compute(c);
  long outside = -1;
  const std::vector<ExportPart> parts = GroupParts(model, outside);
  EXPECT_EQ(outside, 0);
  ASSERT_EQ(parts.size(), 2u);
  const char* names[] = {"arm", "base"};
  for (int k = 0; k < 2; ++k) {
    const auto g = std::find_if(model.results.groups.begin(), model.results.groups.end(),
                                [&](const rigidsum::GroupResult& r) { return r.path == names[k]; });
    ASSERT_NE(g, model.results.groups.end());
    EXPECT_EQ(parts[k].name, names[k]);
    EXPECT_EQ(parts[k].weight, g->weight);
    EXPECT_EQ(parts[k].cg.x, g->cg.x);
    EXPECT_EQ(parts[k].inertia.xz, g->inertia_cg.xz);
  }
  EXPECT_NEAR(parts[0].weight + parts[1].weight, model.results.structure.weight, 1e-12);

  c[1].group.clear();
  model.results = rigidsum::Compute(c);
  EXPECT_TRUE(GroupParts(model, outside).empty());
  EXPECT_EQ(outside, 2);
}

}  // namespace
}  // namespace rigidsum_view
