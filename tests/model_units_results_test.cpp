// Results in a model's own units: each value of the library's units (in, lb,
// the report's slug*ft^2, lb*in^2) converted by the exact factor of the
// model's length and mass, one multiplication or division a step, and whole
// results converted field by field as InSi converts them.
#include <filesystem>

#include <gtest/gtest.h>

#include "rigidsum/rigidsum.h"
#include "test_bits.h"

namespace rigidsum {
namespace {

const std::filesystem::path SOURCE = RIGIDSUM_SOURCE_DIR;

ModelUnits Units(LengthUnit length, MassUnit mass) {
  ModelUnits u;
  u.length = length;
  u.mass = mass;
  return u;
}

// One value of each quantity, by hand: the factor's arithmetic written out.
TEST(InModelUnits, EachQuantityByTheExactFactors) {
  using Q = ResultQuantity;
  struct Case {
    const char* what;
    double value;
    Q q;
    LengthUnit length;
    MassUnit mass;
    double want;
  } const cases[] = {
      {"in -> in", 3.5, Q::Length, LengthUnit::Inch, MassUnit::Pound, 3.5},
      {"in -> ft", 3.5, Q::Length, LengthUnit::Foot, MassUnit::Pound, 3.5 / 12},
      {"in -> mm", 3.5, Q::Length, LengthUnit::Millimetre, MassUnit::Pound, 3.5 * 25.4},
      {"in -> cm", 3.5, Q::Length, LengthUnit::Centimetre, MassUnit::Pound, 3.5 * 2.54},
      {"in -> m", 3.5, Q::Length, LengthUnit::Metre, MassUnit::Pound, 3.5 * 0.0254},
      {"lb -> lb", 7.25, Q::Weight, LengthUnit::Metre, MassUnit::Pound, 7.25},
      {"lb -> kg", 7.25, Q::Weight, LengthUnit::Inch, MassUnit::Kilogram, 7.25 * 0.45359237},
      {"lb -> g", 7.25, Q::Weight, LengthUnit::Inch, MassUnit::Gram, 7.25 * 453.59237},
      {"slug*ft^2 -> lb*in^2", 0.3, Q::Inertia, LengthUnit::Inch, MassUnit::Pound, 0.3 * 4632},
      {"slug*ft^2 -> kg*mm^2", 0.3, Q::Inertia, LengthUnit::Millimetre, MassUnit::Kilogram,
       (((0.3 * 4632) * 0.45359237) * 25.4) * 25.4},
      {"slug*ft^2 -> lb*ft^2", 0.3, Q::Inertia, LengthUnit::Foot, MassUnit::Pound, ((0.3 * 4632) / 12) / 12},
      {"lb*in^2 -> g*cm^2", 0.3, Q::InertiaLbIn2, LengthUnit::Centimetre, MassUnit::Gram,
       ((0.3 * 453.59237) * 2.54) * 2.54},
      {"no unit", 0.6, Q::NoUnit, LengthUnit::Millimetre, MassUnit::Gram, 0.6},
  };
  for (const Case& c : cases) ExpectBits(c.what, InModelUnits(c.value, c.q, Units(c.length, c.mass)), c.want);
}

// In m and kg a model's units are SI: every field has InSi's bits.
TEST(InModelUnits, MetresAndKilogramsAreInSiBitForBit) {
  Model model;
  ModelError error;
  ASSERT_EQ(ReadModelFile((SOURCE / "examples/aircraft.toml").string(), model, error), std::error_code());
  ASSERT_EQ(error.kind, ModelErrorKind::None);
  const Results r = Compute(model.components);
  ASSERT_FALSE(r.groups.empty());
  EXPECT_EQ(Bits(InModelUnits(r, Units(LengthUnit::Metre, MassUnit::Kilogram))), Bits(InSi(r)));
}

// In inches and pounds only the inertias change: the report's unit times 4632.
TEST(InModelUnits, InchesAndPoundsLeaveAllButTheInertias) {
  Model model;
  ModelError error;
  ASSERT_EQ(ReadModelFile((SOURCE / "examples/aircraft.toml").string(), model, error), std::error_code());
  const Results r = Compute(model.components);
  const StructureResult s = InModelUnits(r.structure, ModelUnits{});
  ExpectBits("weight", s.weight, r.structure.weight);
  ExpectBits("cg.y", s.cg.y, r.structure.cg.y);
  ExpectBits("inertia_cg.xz", s.inertia_cg.xz, r.structure.inertia_cg.xz * 4632);
  ExpectBits("principal 3", s.principal.moments.z, r.structure.principal.moments.z * 4632);
  ExpectBits("axis cosine", At(s.principal.axes, 1, 2), At(r.structure.principal.axes, 1, 2));
  const Vec3 mm = InModelUnits(r.structure.cg, ResultQuantity::Length, Units(LengthUnit::Millimetre, MassUnit::Pound));
  ExpectBits("cg.x in mm", mm.x, r.structure.cg.x * 25.4);
}

}  // namespace
}  // namespace rigidsum
