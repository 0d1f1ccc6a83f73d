// Model files that say what their numbers mean: a point mass's own moments
// in the unit [units] names, a negative dimension of a named key refused,
// every fault of a file found in one reading (in file order, at most
// MODEL_ERRORS_MAX, the two readers alike), a misspelt key, shape or unit
// answered with the nearest valid one, and --to-model's model of what it
// cannot keep as given.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "model/model_shapes.h"
#include "model/nearest.h"
#include "model/readers.h"
#include "rigidsum/rigidsum.h"
#include "test_bits.h"
#include "test_files.h"

namespace fs = std::filesystem;

namespace rigidsum {
namespace {

const fs::path SOURCE = RIGIDSUM_SOURCE_DIR;

std::vector<std::string> Lines(const std::string& text) {
  Model model;
  return ModelErrorLines("m.toml", ParseModel(text, model));
}

// Every fault of `error`, the first and those in `more`.
std::vector<const ModelError*> Faults(const ModelError& error) {
  std::vector<const ModelError*> all;
  if (error.kind == ModelErrorKind::None) return all;
  all.push_back(&error);
  for (const ModelError& e : error.more) all.push_back(&e);
  return all;
}

const std::string POINT_MASS = "[[component]]\nname = \"Engine\"\nshape = \"point mass\"\nweight = 250\np1 = [0, 0, 0]\n";

TEST(ModelFilePointMass, MomentsTakeTheInertiaUnitWhateverTheLengthAndMass) {
  const double v = 3.7;
  const struct {
    const char* unit;
    double want;
  } cases[] = {
      {"slug*ft^2", v},
      {"slug*ft2", v},
      {"lb*in^2", v / 4632},
      {"lb*in2", v / 4632},
      // The mass made pounds, the length's factor divided out twice, then
      // lb*in^2 made slug*ft^2: the arithmetic of a length and a mass.
      {"kg*m^2", v / 0.45359237 / 0.0254 / 0.0254 / 4632},
      {"kg*m2", v / 0.45359237 / 0.0254 / 0.0254 / 4632},
      {"kg*mm^2", v / 0.45359237 / 25.4 / 25.4 / 4632},
      {"kg*mm2", v / 0.45359237 / 25.4 / 25.4 / 4632},
      {"g*cm^2", v / 453.59237 / 2.54 / 2.54 / 4632},
      {"g*cm2", v / 453.59237 / 2.54 / 2.54 / 4632},
  };
  for (const char* other_units : {"", "length = \"ft\"\nmass = \"g\"\n"}) {
    for (const auto& c : cases) {
      const std::string text = std::string("[units]\n") + other_units + "inertia = \"" + c.unit + "\"\n" + POINT_MASS +
                               "moment_x = 3.7\nmoment_z = 3.7\n";
      Model model;
      const ModelError error = ParseModel(text, model);
      ASSERT_EQ(error.kind, ModelErrorKind::None) << ModelErrorText("m.toml", error) << "\n" << text;
      ASSERT_EQ(model.components.size(), 1u);
      EXPECT_EQ(Bits(model.components[0].a), Bits(c.want)) << c.unit;
      EXPECT_EQ(Bits(model.components[0].c), Bits(c.want)) << c.unit;
      EXPECT_EQ(Bits(model.components[0].b), Bits(0.0)) << c.unit;
    }
  }
  // The same unit as a metric model's length and mass: the bits of the
  // lengths' and masses' own conversion, twice and once.
  const double length_squared = InchesFrom(InchesFrom(PoundsFrom(v, MassUnit::Kilogram), LengthUnit::Millimetre),
                                           LengthUnit::Millimetre) / 4632;
  EXPECT_EQ(Bits(SlugSquareFeetFrom(v, InertiaUnit::KilogramSquareMillimetre)), Bits(length_squared));
}

TEST(ModelFilePointMass, MomentWithoutItsUnitIsAnErrorNamingTheKeyToAdd) {
  const std::string add = " is a point mass's own moment, whose unit [units] must name: add inertia = \"slug*ft^2\" "
                          "(or \"lb*in^2\", \"kg*m^2\", \"kg*mm^2\", \"g*cm^2\"); a model in inches and pounds meant "
                          "slug*ft^2";
  const struct {
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      // Once for the component, at its first moment in the file.
      {POINT_MASS + "moment_z = 1\nmoment_x = 2\n",
       {"m.toml, line 6, column 12: component 1 (Engine): \"moment_z\"" + add}},
      {"[units]\nlength = \"mm\"\nmass = \"kg\"\n" + POINT_MASS + "moment_y = 0\n",
       {"m.toml, line 9, column 12: component 1 (Engine): \"moment_y\"" + add}},
      {"[[component]]\nname = \"E\"\ncode = 1\nweight = 3\nb = 0.5\np1 = [0, 0, 0]\n",
       {"m.toml, line 5, column 5: component 1 (E): \"b\"" + add}},
      // No moment, no unit needed.
      {POINT_MASS, {}},
      {"[[component]]\nname = \"E\"\ncode = 1\nweight = 3\nd = 0.5\np1 = [0, 0, 0]\n", {}},
      // A unit misspelt or unknown is that fault alone.
      {"[units]\ninertai = \"slug*ft^2\"\n" + POINT_MASS + "moment_x = 1\n",
       {"m.toml, line 2, column 1: unknown key \"inertai\" (did you mean \"inertia\"?)"}},
      {"[units]\ninertia = \"kg*m\"\n" + POINT_MASS + "moment_x = 1\n",
       {"m.toml, line 2, column 11: unknown unit \"kg*m\" for \"inertia\" (did you mean \"kg*m^2\"?)"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Lines(c.text), c.lines) << c.text;
}

// The named keys that cannot be negative, by shape: each of the project's
// model of every variant (and a box with a cavity) with one dimension made
// negative is refused naming it exactly when it is one of these.
TEST(ModelFileDimensions, NegativeValueOfANamedKeyThatCannotBeNegativeIsAnError) {
  const std::map<std::string, std::set<std::string>> refused = {
      {"point mass", {"moment_x", "moment_y", "moment_z"}},
      {"tube", {"outer_radius"}},
      {"thin-walled tube", {"radius"}},
      {"cone frustum", {"outer_radius_p1", "outer_radius_p2"}},
      {"thin conical shell", {"radius_p1", "radius_p2", "thickness"}},
      {"torus", {"outer_radius"}},
      {"straight bar", {"area", "second_moment_y", "second_moment_z"}},
      {"thin ring", {}},
      {"spherical cap shell", {"thickness", "outer_radius"}},
      {"sphere", {"outer_radius"}},
      {"spherical shell", {"radius"}},
      {"hemisphere", {}},
      {"hemispherical shell", {}},
      {"box", {"side_z", "side_y", "cavity_length", "cavity_side_y"}},
      {"thin-walled box", {"side_z", "side_y"}},
      {"trapezoidal plate", {"thickness", "root_chord", "tip_chord"}},
      {"panel pair", {"thickness", "root_chord", "half_gap", "tip_chord"}},
      {"curved shell panel", {"radius", "thickness", "half_angle"}},
  };
  const std::string file = ReadFile(SOURCE / "tests/models/every-variant.toml");
  const std::string units = file.substr(0, file.find("[[component]]"));
  std::vector<std::string> blocks;
  for (std::size_t at = file.find("[[component]]"); at != std::string::npos;) {
    const std::size_t next = file.find("[[component]]", at + 1);
    blocks.push_back(file.substr(at, next == std::string::npos ? std::string::npos : next - at));
    at = next;
  }
  blocks.push_back("[[component]]\nname = \"Box with a cavity\"\nshape = \"box\"\nweight = 3\nside_z = 8\n"
                   "side_y = 7\ncavity_length = 5\ncavity_side_z = 6\ncavity_side_y = 5\np1 = [0, 0, 0]\n"
                   "p2 = [10, 0, 0]\n");
  std::set<std::string> tried;
  int checked = 0;
  for (const std::string& block : blocks) {
    const std::size_t shape_at = block.find("shape = \"");
    ASSERT_NE(shape_at, std::string::npos) << block;
    const std::string shape = block.substr(shape_at + 9, block.find('"', shape_at + 9) - shape_at - 9);
    ASSERT_TRUE(refused.count(shape)) << shape;
    tried.insert(shape);
    const ShapeVariant* v = VariantNamed(shape.data(), shape.size());
    ASSERT_NE(v, nullptr);
    for (const char* key : v->keys) {
      if (key == nullptr) continue;
      const std::size_t at = block.find("\n" + std::string(key) + " = ");
      if (at == std::string::npos) continue;
      const std::size_t value = at + 1 + std::strlen(key) + 3;
      if (block[value] == '-') continue;  // already negative: the model reads it
      std::string negative = block;
      negative.insert(value, "-");
      Model model;
      const ModelError error = ParseModel(units + negative, model);
      const ModelError* named = nullptr;
      for (const ModelError* e : Faults(error))
        if (e->kind == ModelErrorKind::NegativeDimension && e->key == key) named = e;
      EXPECT_EQ(named != nullptr, refused.at(shape).count(key) == 1) << shape << ": " << key << "\n" << negative;
      if (named != nullptr) {
        const std::string text = ModelErrorText("m.toml", *named);
        const std::string said = std::string(": \"") + key + "\" cannot be negative";
        EXPECT_EQ(text.substr(text.size() - std::min(text.size(), said.size())), said);
      }
      ++checked;
    }
  }
  EXPECT_EQ(tried.size(), refused.size());
  EXPECT_GE(checked, 40);
  // By code and a to e the values are taken as given.
  const std::string expert = "[[component]]\nname = \"T\"\ncode = 2\nweight = 3\na = -1\nb = -2\np1 = [0, 0, 0]\n"
                             "p2 = [1, 0, 0]\n";
  EXPECT_EQ(Lines(expert), std::vector<std::string>{});
}

TEST(ModelFileErrors, MisspeltNamesSuggestTheNearestValidOne) {
  const std::string tube = "[[component]]\nname = \"T\"\nshape = \"tube\"\ndensity = 0.1\nouter_radius = 1\n"
                           "p1 = [0, 0, 0]\np2 = [1, 0, 0]\n";
  const struct {
    std::string text;
    const char* suggestion;
  } cases[] = {
      {"[units]\nlenght = \"in\"\n", "length"},
      {"[units]\nmas = \"lb\"\n", "mass"},
      {"[units]\ndensty = \"kg/m3\"\n", "density"},
      {"[units]\nintertia = \"kg*m^2\"\n", "inertia"},
      {"[units]\nlength = \"mn\"\n", "mm"},  // of "in" and "mm", the one of the same first letter
      {"[units]\nlength = \"MM\"\n", "mm"},
      {"[units]\nlength = \"inch\"\n", ""},
      {"[units]\nlength = \"metre\"\n", ""},
      {"[units]\nmass = \"kgs\"\n", "kg"},
      {"[units]\nmass = \"lbs\"\n", "lb"},
      {"[units]\ndensity = \"kg/m^3\"\n", "kg/m3"},
      {"[units]\ninertia = \"slug ft^2\"\n", "slug*ft^2"},
      {"[units]\ninertia = \"kg*cm^2\"\n", "kg*m^2"},  // of the three one letter away, the first
      {"unit = 1\n", "units"},
      {"components = 1\n", "component"},
      {"[[component]]\nname = \"T\"\nshape = \"tubes\"\n", "tube"},
      {"[[component]]\nname = \"T\"\nshape = \"thin walled tube\"\n", "thin-walled tube"},
      {"[[component]]\nname = \"T\"\nshape = \"Sphere\"\n", "sphere"},
      {"[[component]]\nname = \"T\"\nshape = \"hemispherical shel\"\n", "hemispherical shell"},
      {"[[component]]\nname = \"T\"\nshape = \"cylinder\"\n", ""},
      {tube + "outer_radus = 1\n", "outer_radius"},
      {tube + "inner_raidus = 1\n", "inner_radius"},  // two letters swapped count one
      {tube + "weigth = 1\n", "weight"},
      {tube + "groop = \"a\"\n", "group"},
      {tube + "nmae = \"a\"\n", "name"},
      {tube + "p4 = [0, 0, 0]\n", "p1"},
      {tube + "x = 1\n", ""},
      {tube + "radius = 1\n", ""},  // the thin-walled tube's key: no misspelling of the tube's
      {"[[component]]\nname = \"T\"\ncode = 2\nweight = 1\nf = 1\np1 = [0, 0, 0]\np2 = [1, 0, 0]\n", ""},
  };
  for (const auto& c : cases) {
    Model model;
    const ModelError error = ParseModel(c.text, model);
    ASSERT_NE(error.kind, ModelErrorKind::None) << c.text;
    EXPECT_EQ(error.suggestion, c.suggestion) << c.text;
    const std::string text = ModelErrorText("m.toml", error);
    const std::string said = std::string(" (did you mean \"") + c.suggestion + "\"?)";
    EXPECT_EQ(text.size() >= said.size() && text.compare(text.size() - said.size(), said.size(), said) == 0,
              *c.suggestion != '\0')
        << text;
  }
  // A key taken for a misspelling of one that is missing: that fault alone.
  EXPECT_EQ(Lines("[[component]]\nnmae = \"T\"\nshape = \"tube\"\nweigth = 1\nouter_radus = 1\np_1 = [0, 0, 0]\n"
                  "p2 = [1, 0, 0]\n"),
            (std::vector<std::string>{
                "m.toml, line 2, column 1: component 1: unknown key \"nmae\" for shape \"tube\" (did you mean \"name\"?)",
                "m.toml, line 4, column 1: component 1: unknown key \"weigth\" for shape \"tube\" (did you mean "
                "\"weight\"?)",
                "m.toml, line 5, column 1: component 1: unknown key \"outer_radus\" for shape \"tube\" (did you mean "
                "\"outer_radius\"?)",
                "m.toml, line 6, column 1: component 1: unknown key \"p_1\" for shape \"tube\" (did you mean \"p1\"?)"}));
  EXPECT_EQ(model_file::NameDistance("ab", "ba"), 1);
  EXPECT_EQ(model_file::NameDistance("abc", "ca"), 3);  // the restricted distance: no edit of a swapped pair
  EXPECT_EQ(model_file::NameDistance("Tube", "tube"), 0);
  EXPECT_EQ(model_file::NameDistance("", "mass"), 4);
}

// A model of `count` components, each with one fault.
std::string FaultyComponents(int count) {
  std::string text = "[units]\nlength = \"mm\"\n";
  for (int i = 1; i <= count; ++i)
    text += "\n[[component]]\nname = \"C" + std::to_string(i) + "\"\nshape = \"sphere\"\ndensity = 1\n"
            "outer_radius = -" + std::to_string(i) + "\np1 = [0, 0, 0]\n";
  return text;
}

TEST(ModelFileErrors, EveryFaultInFileOrderUpToTwentyAndBothReadersAlike) {
  for (const int count : {1, 2, 19, 20, 21, 30}) {
    const std::string text = FaultyComponents(count);
    Model model;
    const ModelError error = ParseModel(text, model);
    const std::vector<const ModelError*> faults = Faults(error);
    ASSERT_EQ(faults.size(), std::min<std::size_t>(count, MODEL_ERRORS_MAX)) << count;
    for (std::size_t i = 0; i < faults.size(); ++i) {
      EXPECT_EQ(faults[i]->component, static_cast<long>(i) + 1);
      EXPECT_EQ(faults[i]->line, 8 + 7 * static_cast<long>(i));
      if (i > 0) {
        EXPECT_TRUE(faults[i]->more.empty());
      }
    }
    EXPECT_TRUE(model.components.empty());
    // The fast reader and toml++ give the same list.
    Model fast, full;
    ModelError fast_error;
    ASSERT_TRUE(model_file::ParseModelFast(text, fast, fast_error));
    const std::vector<std::string> by_full = ModelErrorLines("m.toml", model_file::ParseModelWithToml(text, full));
    EXPECT_EQ(ModelErrorLines("m.toml", fast_error), by_full);
    // So does a document the fast reader leaves to toml++ (a literal string).
    std::string literal = text;
    literal.replace(literal.find("\"C1\""), 4, "'C1'");
    EXPECT_FALSE(model_file::ParseModelFast(literal, fast, fast_error));
    EXPECT_EQ(Lines(literal), Lines(text));
  }
  // Faults sorted into file order, whatever order the checks found them
  // in: a component's missing keys at its header, then its keys by line.
  const std::vector<std::string> lines =
      Lines("[[component]]\nname = \"T\"\nshape = \"tube\"\ngroup = \"a//b\"\nweight = \"2\"\nouter_radius = -1\n"
            "gap = \"x\"\n");
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], "m.toml, line 1, column 1: component 1 (T): missing key \"p1\"");
  EXPECT_EQ(lines[1], "m.toml, line 1, column 1: component 1 (T): missing key \"p2\"");
  EXPECT_EQ(lines[2], "m.toml, line 4, column 9: component 1 (T): group \"a//b\" is not a path of names joined by \"/\"");
  EXPECT_EQ(lines[3], "m.toml, line 5, column 10: component 1 (T): \"weight\" must be a number");
  EXPECT_EQ(lines[4], "m.toml, line 6, column 16: component 1 (T): \"outer_radius\" cannot be negative");
  EXPECT_EQ(lines[5], "m.toml, line 7, column 7: component 1 (T): \"gap\" must be a number");
  // The components before the first faulty one are kept.
  Model kept;
  const std::string good = "[[component]]\nname = \"G\"\nshape = \"sphere\"\ndensity = 1\nouter_radius = 1\n"
                           "p1 = [0, 0, 0]\n";
  EXPECT_EQ(Faults(ParseModel(good + FaultyComponents(2).substr(22) + good, kept)).size(), 2u);
  EXPECT_EQ(kept.components.size(), 1u);
  // A fault of the TOML stops the reading there: that one error alone.
  const std::vector<std::string> syntax = Lines(FaultyComponents(3) + "[[component]\n");
  ASSERT_EQ(syntax.size(), 1u);
  EXPECT_NE(syntax[0].find("not TOML"), std::string::npos) << syntax[0];
}

TEST(ModelFileWriting, WritesTheInertiaUnitAndNegativeDimensionsByCode) {
  Component engine;
  engine.name = "Engine";
  engine.code = 1;
  engine.rho = 250;
  engine.b = 2.5;
  Component tube;
  tube.name = "Tube";
  tube.code = 2;
  tube.rho = 0.1;
  tube.a = -1;
  tube.p2 = {10, 0, 0};
  Component bolt = engine;
  bolt.b = 0;
  for (const auto& [parts, inertia, by_code] :
       std::vector<std::tuple<std::vector<Component>, bool, bool>>{
           {{engine, tube}, true, true}, {{bolt}, false, false}, {{tube, bolt}, false, true}}) {
    std::string text;
    ASSERT_EQ(ModelText(parts, text).problem, ModelWriteProblem::None);
    EXPECT_EQ(text.find("inertia = \"slug*ft^2\"\n") != std::string::npos, inertia) << text;
    EXPECT_EQ(text.find("code = 2\ndensity = 0.1\na = -1.0\n") != std::string::npos, by_code) << text;
    Model model;
    const ModelError error = ParseModel(text, model);
    ASSERT_EQ(error.kind, ModelErrorKind::None) << ModelErrorText("m.toml", error) << "\n" << text;
    ASSERT_EQ(model.components.size(), parts.size());
    for (std::size_t i = 0; i < parts.size(); ++i) {
      EXPECT_EQ(Bits(model.components[i].a), Bits(parts[i].a));
      EXPECT_EQ(Bits(model.components[i].b), Bits(parts[i].b));
    }
  }
}

TEST(ModelFileWriting, SaysWhichRhoAboveTheRuleItTakesAsAWeight) {
  const auto part = [](const char* name, std::int32_t code, double rho, RhoKind kind) {
    Component cp;
    cp.name = name;
    cp.code = code;
    cp.rho = rho;
    cp.rho_kind = kind;
    cp.a = 1;
    cp.b = 0.5;
    return cp;
  };
  const std::vector<Component> parts = {
      part("Tungsten", 10, 0.7, RhoKind::ByRule),   // box: either, read as a weight
      part("Steel", 10, 0.283, RhoKind::ByRule),    // a density
      part("Limit", 10, 0.4, RhoKind::ByRule),      // 0.4 is a density
      part("Engine", 1, 250, RhoKind::ByRule),      // a point mass takes a weight
      part("Sphere", 8, 0.7, RhoKind::ByRule),      // a sphere takes a density
      part("Model's", 10, 0.7, RhoKind::Weight),    // a model said so
      part("Lead", 2, 0.41, RhoKind::ByRule),       // tube: either
  };
  EXPECT_EQ(RhoTakenAsWeight(parts), (std::vector<long>{1, 7}));
  EXPECT_EQ(RhoTakenAsWeightText(7, parts),
            "component 7 (Lead): rho 0.41 is taken as a weight of 0.41 lb (an input file gives densities only up "
            "to 0.4 lb/in3)");
}

}  // namespace
}  // namespace rigidsum
