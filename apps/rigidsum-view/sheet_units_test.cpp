// The sheet's units: which units a drawing writes its numbers in, by the
// input and the --units option, and the numbers of a metric model's sheet
// as the library converts them, with the units' names beside them.
#include "sheet_units.h"

#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "rigidsum/si_results.h"
#include "svg_primitives.h"
#include "svg_sheet.h"
#include "view_test_support.h"

namespace rigidsum_view {
namespace {

using namespace testing_support;
using rigidsum::LengthUnit;
using rigidsum::MassUnit;
using sheet::Short;

const fs::path TESTS = SOURCE.parent_path().parent_path() / "tests";

std::unique_ptr<ComputedStructure> Loaded(const fs::path& path) {
  auto computed = std::make_unique<ComputedStructure>();
  std::string message;
  EXPECT_EQ(LoadStructure(path.string(), *computed, message), LOAD_OK) << message;
  return computed;
}

// A model of one box in `length` and `mass`, read and computed.
std::unique_ptr<ComputedStructure> BoxModel(const TempDir& dir, const char* length, const char* mass) {
  const fs::path path = dir.path / (std::string("box-") + length + "-" + mass + ".toml");
  std::ofstream(path) << "[units]\nlength = \"" << length << "\"\nmass = \"" << mass
                      << "\"\n\n[[component]]\nname = \"Box\"\nshape = \"box\"\nweight = 3\n"
                      << "side_z = 2\nside_y = 4\np1 = [0, 0, 0]\np2 = [10, 0, 0]\n";
  return Loaded(path);
}

TEST(SheetUnitsTest, ByTheInputAndTheOption) {
  TempDir dir("sheet-units");
  struct Case {
    const char* length;  // nullptr: an input file
    const char* mass;
    const char* option;
    bool report;
    LengthUnit want_length;
    MassUnit want_mass;
  } const cases[] = {
      {nullptr, nullptr, "", true, LengthUnit::Inch, MassUnit::Pound},
      {nullptr, nullptr, "report", true, LengthUnit::Inch, MassUnit::Pound},
      {nullptr, nullptr, "si", false, LengthUnit::Metre, MassUnit::Kilogram},
      {"in", "lb", "", true, LengthUnit::Inch, MassUnit::Pound},
      {"in", "lb", "si", false, LengthUnit::Metre, MassUnit::Kilogram},
      {"mm", "kg", "", false, LengthUnit::Millimetre, MassUnit::Kilogram},
      {"mm", "kg", "report", true, LengthUnit::Inch, MassUnit::Pound},
      {"mm", "kg", "si", false, LengthUnit::Metre, MassUnit::Kilogram},
      {"ft", "lb", "", false, LengthUnit::Foot, MassUnit::Pound},
      {"in", "g", "", false, LengthUnit::Inch, MassUnit::Gram},
  };
  const std::unique_ptr<ComputedStructure> input = Loaded(SOURCE / "e2e" / "001-small-structure" / "input.inp");
  for (const Case& c : cases) {
    const std::unique_ptr<ComputedStructure> model = c.length ? BoxModel(dir, c.length, c.mass) : nullptr;
    const SheetUnits units = SheetUnitsOf(model ? *model : *input, c.option);
    const std::string what = std::string(c.length ? c.length : "input") + " " + c.option;
    EXPECT_EQ(units.report, c.report) << what;
    if (units.report) continue;
    EXPECT_EQ(units.model.length, c.want_length) << what;
    EXPECT_EQ(units.model.mass, c.want_mass) << what;
  }
}

TEST(SheetUnitsTest, NamesAndTheReportsUnitsUnconverted) {
  const SheetUnits report;
  EXPECT_EQ(report.LengthName() + " " + report.MassName() + " " + report.InertiaName() + " " + report.LengthWords(),
            "in lb slug*ft^2 inches");
  EXPECT_EQ(report.Length(0.1), 0.1);
  EXPECT_EQ(report.Inertia(0.1), 0.1);
  EXPECT_EQ(report.InchesOf(0.1), 0.1);
  SheetUnits grams;
  grams.report = false;
  grams.model.length = LengthUnit::Centimetre;
  grams.model.mass = MassUnit::Gram;
  EXPECT_EQ(grams.LengthName() + " " + grams.MassName() + " " + grams.InertiaName() + " " + grams.LengthWords(),
            "cm g g*cm^2 centimetres");
  EXPECT_EQ(grams.Inertia(0.1), rigidsum::InModelUnits(0.1, rigidsum::ResultQuantity::Inertia, grams.model));
  EXPECT_EQ(grams.InchesOf(2.54), rigidsum::InchesFrom(2.54, LengthUnit::Centimetre));
}

// Whether `svg` holds `text`, with the sheet around it on failure.
void ExpectHolds(const std::string& svg, const std::string& text) {
  EXPECT_NE(svg.find(text), std::string::npos) << "no \"" << text << "\" in\n" << svg;
}

// A model in mm and kg: every number its sheet writes is the library's
// conversion of the result, with the model's units named.
TEST(SheetUnitsTest, AMetricModelsSheetInItsOwnUnits) {
  const std::unique_ptr<ComputedStructure> model =
      Loaded(TESTS / "model_view_e2e" / "001-groups-in-metric-units" / "plane.toml");
  const rigidsum::Results own = rigidsum::InModelUnits(model->results, model->model_units);
  const rigidsum::StructureResult& s = own.structure;
  const std::string svg = SvgSheet(*model);
  ExpectHolds(svg, "System weight " + Short(s.weight) + " kg, centre of gravity (" + Short(s.cg.x) + ", " +
                       Short(s.cg.y) + ", " + Short(s.cg.z) + ") mm. All views to one scale, in millimetres.");
  ExpectHolds(svg, ">x (mm)</text>");
  ExpectHolds(svg, "rotate(-90)\">z (mm)</text>");
  ExpectHolds(svg, ">Weight (kg)</text>");
  ExpectHolds(svg, "), " + Short(own.components[0].weight) + " kg</title>");
  ExpectHolds(svg, ">Groups (weight kg, CG mm)</text>");
  ASSERT_FALSE(own.groups.empty());
  const rigidsum::GroupResult& g = own.groups.front();
  ExpectHolds(svg, g.path + "  " + Short(g.weight) + "  (" + Short(g.cg.x) + ", " + Short(g.cg.y) + ", " +
                       Short(g.cg.z) + ")");
  ExpectHolds(svg, "Principal moments about the CG (kg*mm^2) and axes");
  ExpectHolds(svg, ">1: " + Short(s.principal.moments.x) + "  (");
  EXPECT_EQ(svg.find(" lb"), std::string::npos);
  EXPECT_EQ(svg.find("(in)"), std::string::npos);
  // In SI when asked: metres and kilograms.
  const std::string si = SvgSheet(*model, SheetUnitsOf(*model, "si"));
  ExpectHolds(si, "Principal moments about the CG (kg*m^2) and axes");
  ExpectHolds(si, ">1: " + Short(rigidsum::InSi(model->results).structure.principal.moments.x) + "  (");
}

// An input file and a model in inches and pounds: the report's units, the
// same sheet as asking for them.
TEST(SheetUnitsTest, InchesAndPoundsAreTheReportsSheet) {
  for (const fs::path& path : {SOURCE / "e2e" / "001-small-structure" / "input.inp",
                               SOURCE.parent_path().parent_path() / "examples" / "aircraft.toml"}) {
    const std::unique_ptr<ComputedStructure> computed = Loaded(path);
    const std::string svg = SvgSheet(*computed);
    EXPECT_EQ(svg, SvgSheet(*computed, SheetUnits{})) << path;
    ExpectHolds(svg, "All views to one scale, in inches.");
    ExpectHolds(svg, "Principal moments about the CG (slug*ft^2) and axes");
  }
}

}  // namespace
}  // namespace rigidsum_view
