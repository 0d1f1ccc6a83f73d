// Model files: every input file converts to a model that reads back to the
// very same components and so computes the same bits; a model of every
// shape and variant converts to the input file it means; the units convert
// by their exact factors; each kind of fault is an error that says where;
// and the input file of a model says in a warning what it cannot say
// exactly. The end-to-end cases of the programs on models are the folders
// of tests/model_e2e/, run by the runner of case_runner.h.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "case_runner.h"
#include "model/model_shapes.h"
#include "model/readers.h"
#include "rigidsum/rigidsum.h"
#include "test_bits.h"
#include "test_files.h"

namespace fs = std::filesystem;

namespace rigidsum {
namespace {

const fs::path SOURCE = RIGIDSUM_SOURCE_DIR;

std::vector<std::uint64_t> ComponentBits(const Component& c) {
  std::vector<std::uint64_t> bits{static_cast<std::uint64_t>(c.code)};
  for (double v : {c.rho, c.a, c.b, c.c, c.d, c.e, c.p1.x, c.p1.y, c.p1.z, c.p2.x, c.p2.y, c.p2.z, c.p3.x, c.p3.y,
                   c.p3.z})
    bits.push_back(Bits(v));
  return bits;
}

Model Parsed(const std::string& text) {
  Model model;
  const ModelError error = ParseModel(text, model);
  EXPECT_EQ(error.kind, ModelErrorKind::None) << ModelErrorText("model", error) << "\n" << text;
  return model;
}

// Every input file of the project: the examples and the end-to-end cases'.
std::vector<std::string> InputFiles() {
  std::vector<std::string> paths;
  for (const char* dir : {"examples", "tests/e2e", "apps/rigidsum-view/e2e"})
    for (const auto& entry : fs::recursive_directory_iterator(SOURCE / dir))
      if (entry.is_regular_file() && entry.path().extension() == ".inp" &&
          entry.path().parent_path().filename() != "expected")
        paths.push_back(fs::relative(entry.path(), SOURCE).string());
  std::sort(paths.begin(), paths.end());
  return paths;
}

class ModelFileRoundTrip : public testing::TestWithParam<std::string> {};

// Input file -> model -> components: the same doubles, the same results and
// trace; and the model's input file reads back to them too.
TEST_P(ModelFileRoundTrip, ComputesTheInputFilesBits) {
  Reading reading;
  ASSERT_FALSE(ReadFile((SOURCE / GetParam()).string(), reading));
  std::vector<Component> parts = reading.components;
  std::string text;
  ModelWriteError written = ModelText(parts, text);
  if (written.problem == ModelWriteProblem::NameNotUtf8) {
    // Such a name cannot be in a model; its values can.
    for (Component& c : parts) c.name = "renamed";
    written = ModelText(parts, text);
  }
  ASSERT_EQ(written.problem, ModelWriteProblem::None);
  const Model model = Parsed(text);
  ASSERT_EQ(model.components.size(), parts.size());
  for (std::size_t i = 0; i < parts.size(); ++i) {
    EXPECT_EQ(model.components[i].name, parts[i].name);
    EXPECT_EQ(ComponentBits(model.components[i]), ComponentBits(parts[i])) << "component " << i + 1;
  }
  TraceText input_trace, model_trace;
  ComputeOptions input_options, model_options;
  input_options.trace = &input_trace;
  model_options.trace = &model_trace;
  // The same numbers; only the warnings that a rho just under 0.4, or below
  // -0.4, taken as a density is more likely a weight go, since the model
  // says `density` outright.
  Results by_input = Compute(parts, input_options);
  for (ComponentResult& c : by_input.components) c.problems.bits &= ~static_cast<std::uint32_t>(ComponentProblem::DenseRhoTakenAsDensity);
  for (ComponentResult& c : by_input.components)
    c.problems.bits &= ~static_cast<std::uint32_t>(ComponentProblem::NegativeRhoTakenAsDensity);
  EXPECT_EQ(Bits(Compute(model.components, model_options)), Bits(by_input));
  EXPECT_TRUE(model_trace.text == input_trace.text) << FirstDifference(input_trace.text, model_trace.text);

  const InputConversion back = InputText(model.components);
  if (back.problem != NameProblem::None) return;  // a name the input file held cut or blank-padded
  const Reading again = ParseText(back.text);
  ASSERT_EQ(again.components.size(), parts.size());
  std::set<long> changed;
  for (const InputNote& note : back.notes) changed.insert(note.component);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (changed.count(static_cast<long>(i) + 1)) continue;
    EXPECT_EQ(ComponentBits(again.components[i]), ComponentBits(parts[i])) << "component " << i + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(ModelFileInputs, ModelFileRoundTrip, testing::ValuesIn(InputFiles()),
                         [](const testing::TestParamInfo<std::string>& info) {
                           std::string name = info.param;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

// The model of every shape and variant, by its named keys, is the input
// file beside it; and that input file's model reads back to the same.
TEST(ModelFileVariants, EveryVariantConvertsToItsInputFile) {
  const std::string toml = ReadFile(SOURCE / "tests/models/every-variant.toml");
  const std::string inp = ReadFile(SOURCE / "tests/models/every-variant.inp");
  const Model model = Parsed(toml);
  std::set<std::string> named;
  for (const Component& c : model.components) named.insert(VariantOf(c)->name);
  for (const ShapeVariant& v : VARIANTS) EXPECT_TRUE(named.count(v.name)) << v.name << " is not in the model";

  const InputConversion conversion = InputText(model.components);
  EXPECT_TRUE(conversion.text == inp) << FirstDifference(inp, conversion.text);
  // The one weight under 0.4 lb of a shape under the 0.4 rule is written as
  // its density, and said so; everything else is as the model means it.
  ASSERT_EQ(conversion.notes.size(), 1u);
  EXPECT_EQ(conversion.notes[0].component, 3);
  EXPECT_EQ(conversion.notes[0].changes.bits, static_cast<std::uint32_t>(InputChange::WeightAsDensity));
  EXPECT_EQ(InputNoteText(conversion.notes[0], model.components),
            "component 3 (Hollow tube with a gap, 0.3 lb): the weight 0.3 lb is written as the density "
            "0.013961254082120941 lb/in3 it makes, since an input file takes a rho of 0.4 or less as a density");

  const Reading reading = ParseText(inp);
  const Results from_model = Compute(model.components), from_input = Compute(reading.components);
  ASSERT_EQ(from_model.components.size(), from_input.components.size());
  for (std::size_t i = 0; i < from_model.components.size(); ++i) {
    Results one_model, one_input;
    one_model.components = {from_model.components[i]};
    one_input.components = {from_input.components[i]};
    if (i == 2) {
      EXPECT_BITS(from_model.components[i].weight, 0.3) << "the weight as the model says it";
      EXPECT_NEAR(from_input.components[i].weight, 0.3, 1e-15);
    } else {
      EXPECT_EQ(Bits(one_model), Bits(one_input)) << "component " << i + 1;
    }
  }
  std::string again;
  ASSERT_EQ(ModelText(reading.components, again).problem, ModelWriteProblem::None);
  EXPECT_EQ(InputText(Parsed(again).components).text, inp);
}

// One component's values in the model's units, as a Component holds them.
Component OneComponent(const std::string& units, const std::string& body) {
  const Model model = Parsed("[units]\n" + units + "\n[[component]]\nname = \"x\"\n" + body);
  return model.components.empty() ? Component{} : model.components[0];
}

TEST(ModelFileUnits, ConvertByTheExactFactors) {
  struct Case {
    const char* units;
    const char* body;
    double Component::*field;
    double want;  // the exact value, to the nearest double
  };
  const Case cases[] = {
      {"length = \"mm\"", "shape = \"sphere\"\ndensity = 0.1\nouter_radius = 100\np1 = [0, 0, 0]", &Component::a,
       3.937007874015748},
      {"length = \"m\"", "shape = \"sphere\"\ndensity = 0.1\nouter_radius = 1\np1 = [0, 0, 0]", &Component::a,
       39.37007874015748},
      {"length = \"cm\"", "shape = \"sphere\"\ndensity = 0.1\nouter_radius = 2.54\np1 = [0, 0, 0]", &Component::a,
       1.0},
      {"length = \"ft\"", "shape = \"sphere\"\ndensity = 0.1\nouter_radius = 2\np1 = [0, 0, 0]", &Component::a,
       24.0},
      {"mass = \"kg\"", "shape = \"spherical shell\"\nweight = 1\nradius = 1\np1 = [0, 0, 0]", &Component::rho,
       2.2046226218487757},
      {"mass = \"g\"", "shape = \"spherical shell\"\nweight = 453.59237\nradius = 1\np1 = [0, 0, 0]",
       &Component::rho, 1.0},
      {"length = \"m\"\nmass = \"kg\"", "shape = \"sphere\"\ndensity = 7850\nouter_radius = 1\np1 = [0, 0, 0]",
       &Component::rho, 0.28359924220065696},
      {"length = \"ft\"", "shape = \"sphere\"\ndensity = 1\nouter_radius = 1\np1 = [0, 0, 0]", &Component::rho,
       0.0005787037037037037},  // lb/ft^3
      {"length = \"mm\"\ndensity = \"g/cm3\"",
       "shape = \"sphere\"\ndensity = 1\nouter_radius = 1\np1 = [0, 0, 0]", &Component::rho,
       0.03612729200008369},
      {"length = \"mm\"\nmass = \"kg\"\ndensity = \"lb/in3\"",
       "shape = \"sphere\"\ndensity = 0.1\nouter_radius = 1\np1 = [0, 0, 0]", &Component::rho, 0.1},
      {"length = \"cm\"", "shape = \"straight bar\"\ndensity = 0.1\narea = 1\nsecond_moment_y = 1\n"
       "second_moment_z = 0\np1 = [0, 0, 0]\np2 = [1, 0, 0]", &Component::a, 0.15500031000062},
      {"length = \"cm\"", "shape = \"straight bar\"\ndensity = 0.1\narea = 1\nsecond_moment_y = 1\n"
       "second_moment_z = 0\np1 = [0, 0, 0]\np2 = [1, 0, 0]", &Component::b, 0.0240250961002883},
      {"length = \"m\"\nmass = \"kg\"\ninertia = \"kg*m^2\"",
       "shape = \"point mass\"\nweight = 1\nmoment_x = 1\np1 = [0, 0, 0]",
       &Component::a, 0.7377314115305266},  // 1 kg*m^2 in the report's slug*ft^2 (lb*in^2 / 4632)
      {"length = \"in\"\nmass = \"lb\"\ninertia = \"slug*ft^2\"",
       "shape = \"point mass\"\nweight = 1\nmoment_x = 1.6\np1 = [0, 0, 0]",
       &Component::a, 1.6},  // the report's unit, as an input file gives it
      {"length = \"m\"", "shape = \"curved shell panel\"\ndensity = 0.1\nradius = 1\nthickness = 0.01\n"
       "half_angle = 0.5\np1 = [0, 0, 0]\np2 = [1, 0, 0]", &Component::c, 0.5},  // radians, no unit
  };
  for (const Case& c : cases) {
    const double got = OneComponent(c.units, c.body).*c.field;
    EXPECT_NEAR(got, c.want, std::fabs(c.want) * 4.5e-16) << c.units << "\n" << c.body;
  }
  const Component placed = OneComponent("length = \"mm\"", "shape = \"sphere\"\ndensity = 0.1\nouter_radius = 1\n"
                                                          "p1 = [25.4, 254, -2540]");
  EXPECT_BITS(placed.p1.x, 1.0);
  EXPECT_BITS(placed.p1.y, 10.0);
  EXPECT_BITS(placed.p1.z, -100.0);
}

// The weight or density a model gives is taken as said, whatever the 0.4
// rule would make of it; an input file's rho keeps the rule.
TEST(ModelFileRho, ExplicitWeightOrDensityOverridesTheRule) {
  const Model model = Parsed(
      "[[component]]\nname = \"light box\"\nshape = \"box\"\nweight = 0.25\nside_z = 2\nside_y = 2\n"
      "p1 = [0, 0, 0]\np2 = [10, 0, 0]\n"
      "[[component]]\nname = \"dense box\"\nshape = \"box\"\ndensity = 0.5\nside_z = 2\nside_y = 2\n"
      "p1 = [0, 0, 0]\np2 = [10, 0, 0]\n");
  const Results r = Compute(model.components);
  EXPECT_BITS(r.components[0].weight, 0.25);
  EXPECT_BITS(r.components[1].weight, 0.5 * 40);  // 2 x 2 x 10 in of 0.5 lb/in^3
  EXPECT_FALSE(r.components[0].problems.Has(ComponentProblem::DenseRhoTakenAsDensity));

  const InputConversion conversion = InputText(model.components);
  EXPECT_EQ(conversion.text,
            "light box\n10 0.00625 2 2 0 0 0\n0 0 0 10 0 0 0 0 0\n"
            "dense box\n10 20 2 2 0 0 0\n0 0 0 10 0 0 0 0 0\n");
  ASSERT_EQ(conversion.notes.size(), 2u);
  EXPECT_EQ(InputNoteText(conversion.notes[1], model.components),
            "component 2 (dense box): the density 0.5 lb/in3 is written as the weight 20 lb it makes, since an "
            "input file takes a rho above 0.4 as a weight");
}

TEST(ModelFileInputText, KeepsTo80ColumnsAndSaysWhatItRounded) {
  const Model model = Parsed(
      "[units]\nlength = \"mm\"\nmass = \"kg\"\n[[component]]\nname = \"bracket\"\nshape = \"box\"\ndensity = 2.7e-6\n"
      "side_z = 3.1\nside_y = 7.3\ncavity_length = 1.7\ncavity_side_z = 1.3\ncavity_side_y = 2.9\n"
      "p1 = [1.1, 2.2, 3.3]\np2 = [4.4, 5.5, 6.6]\np3 = [7.7, 8.8, 9.9]\n"
      "[[component]]\nname = \"far\"\nshape = \"spherical shell\"\nweight = 1\nradius = inf\n"
      "p1 = [nan, 0, -inf]\n");
  const InputConversion conversion = InputText(model.components);
  std::size_t start = 0;
  for (int line = 1; start < conversion.text.size(); ++line) {
    const std::size_t end = conversion.text.find('\n', start);
    EXPECT_LE(end - start, 80u) << conversion.text.substr(start, end - start);
    if (line == 2 || line == 3) {
      EXPECT_GE(end - start, 74u) << "as many digits as fit";
    }
    start = end + 1;
  }
  const Reading back = ParseText(conversion.text);
  ASSERT_EQ(back.components.size(), 2u);
  const Component& want = model.components[0];
  const Component& got = back.components[0];
  for (auto [g, w] : {std::pair{got.rho, want.rho}, {got.a, want.a}, {got.e, want.e}, {got.p1.x, want.p1.x},
                      {got.p3.z, want.p3.z}})
    EXPECT_NEAR(g, w, std::fabs(w) * 1e-5);
  EXPECT_TRUE(std::isinf(back.components[1].a));
  EXPECT_TRUE(std::isinf(back.components[1].p1.z) && back.components[1].p1.z < 0);
  ASSERT_EQ(conversion.notes.size(), 2u);
  EXPECT_EQ(InputNoteText(conversion.notes[0], model.components),
            "component 1 (bracket): rho, a, b, c, d, e, x1, y1, z1, x2, y2, z2, x3, y3, z3 rounded to fit the 80 columns "
            "an input file reads");
  EXPECT_EQ(InputNoteText(conversion.notes[1], model.components),
            "component 2 (far): x1 not a number, written as 0");
}

TEST(ModelFileInputText, NamesThatDoNotFitAreErrors) {
  const struct {
    const char* name;  // as TOML writes it
    const char* message;
  } cases[] = {
      {"\"123456789012345678901234567890123456789012345678901234567890123456789012345678901\"",
       "its name is longer than the 80 characters an input file reads"},
      {"\"two\\nlines\"", "its name holds a line break, which would end it in an input file"},
      {"\"padded \"", "its name ends in a blank, which an input file drops"},
      {"\"\\uFEFFmarked\"", "its name starts with a byte-order mark, which an input file skips"},
  };
  for (const auto& c : cases) {
    const Model model = Parsed(std::string("[[component]]\nname = ") + c.name +
                               "\nshape = \"spherical shell\"\nweight = 1\nradius = 1\np1 = [0, 0, 0]\n");
    const InputConversion conversion = InputText(model.components);
    EXPECT_EQ(conversion.component, 1);
    EXPECT_TRUE(conversion.text.empty());
    const std::string text = NameProblemText(conversion, model.components);
    EXPECT_NE(text.find(c.message), std::string::npos) << text;
  }
}

TEST(ModelFileWriting, NumbersReadBackAndOtherValuesGoByCode) {
  Component odd;
  odd.name = "quote \" back \\ tab \t bell \x07";
  odd.code = 2;
  odd.rho = -0.0;
  odd.a = 100;
  odd.b = 1e300;
  odd.d = 5e-324;  // unused by a tube: the component goes by code and a to e
  odd.p1 = {0.1, -0.0, 1.0 / 3};
  odd.p2 = {1, 2, 3};
  Component unknown;
  unknown.name = "code 14";
  unknown.code = 14;
  unknown.rho = 0.5;
  std::string text;
  ASSERT_EQ(ModelText({odd, unknown}, text).problem, ModelWriteProblem::None);
  EXPECT_NE(text.find("name = \"quote \\\" back \\\\ tab \\t bell \\u0007\"\n"), std::string::npos) << text;
  EXPECT_NE(text.find("code = 2\ndensity = -0.0\na = 100.0\nb = 1e+300\nd = 5e-324\n"), std::string::npos) << text;
  EXPECT_NE(text.find("p1 = [0.1, -0.0, 0.3333333333333333]\n"), std::string::npos) << text;
  EXPECT_NE(text.find("code = 14\ndensity = 0.5\n"), std::string::npos) << text;
  const Model model = Parsed(text);
  ASSERT_EQ(model.components.size(), 2u);
  EXPECT_EQ(model.components[0].name, odd.name);
  EXPECT_EQ(ComponentBits(model.components[0]), ComponentBits(odd));
  EXPECT_EQ(ComponentBits(model.components[1]), ComponentBits(unknown));

  Component latin1;
  latin1.name = "Tank \xE9";
  latin1.code = 1;
  const ModelWriteError error = ModelText({unknown, latin1}, text);
  EXPECT_EQ(error.component, 2);
  EXPECT_EQ(ModelWriteErrorText(error, {unknown, latin1}),
            "component 2 (Tank \xE9): its name or group is not UTF-8, which a model cannot hold");
}

// Each fault of a model, a line each in file order, as the programs print them.
std::string AllErrors(std::string_view file, const ModelError& error) {
  std::string all;
  for (const std::string& line : ModelErrorLines(file, error)) all += (all.empty() ? "" : "\n") + line;
  return all;
}

TEST(ModelFileErrors, EachFaultSaysWhereAndWhat) {
  const std::string tube = "[[component]]\nname = \"T\"\nshape = \"tube\"\n";
  const std::string points = "p1 = [0, 0, 0]\np2 = [10, 0, 0]\n";
  const struct {
    std::string text;
    ModelErrorKind kind;
    const char* message;
  } cases[] = {
      {"units = 1\nfoo = 2\n", ModelErrorKind::WrongType,
       "m.toml, line 1, column 9: \"units\" must be a table\nm.toml, line 2, column 1: unknown key \"foo\""},
      {"[units]\nlength = \"furlong\"\n", ModelErrorKind::UnknownUnit,
       "m.toml, line 2, column 10: unknown unit \"furlong\" for \"length\""},
      {"[units]\nlenght = \"m\"\n", ModelErrorKind::UnknownKey,
       "m.toml, line 2, column 1: unknown key \"lenght\" (did you mean \"length\"?)"},
      {tube + "density = 0.1\nouter_radus = 1\n" + points, ModelErrorKind::UnknownKey,
       "m.toml, line 5, column 1: component 1 (T): unknown key \"outer_radus\" for shape \"tube\" (did you mean "
       "\"outer_radius\"?)"},
      {tube + "density = 0.1\n" + points, ModelErrorKind::MissingKey,
       "m.toml, line 1, column 1: component 1 (T): missing key \"outer_radius\""},
      {tube + "outer_radius = 1\n" + points, ModelErrorKind::MissingKey,
       "m.toml, line 1, column 1: component 1 (T): missing key: density or weight"},
      {"[[component]]\nshape = \"tube\"\ndensity = 0.1\nouter_radius = 1\n" + points, ModelErrorKind::MissingKey,
       "m.toml, line 1, column 1: component 1: missing key \"name\""},
      {tube + "density = 0.1\nouter_radius = 1\np2 = [1, 0, 0]\n", ModelErrorKind::MissingKey,
       "m.toml, line 1, column 1: component 1 (T): missing key \"p1\""},
      {tube + "density = 0.1\nouter_radius = \"1 in\"\n" + points, ModelErrorKind::WrongType,
       "m.toml, line 5, column 16: component 1 (T): \"outer_radius\" must be a number"},
      {tube + "density = 0.1\nouter_radius = 1\np1 = [0, 0]\np2 = [1, 0, 0]\n", ModelErrorKind::WrongType,
       "m.toml, line 6, column 6: component 1 (T): \"p1\" must be an array of three numbers"},
      {"[[component]]\nname = 7\n", ModelErrorKind::MissingKey,
       "m.toml, line 1, column 1: component 1: missing key \"shape\"\n"
       "m.toml, line 2, column 8: component 1: \"name\" must be a string"},
      {tube + "density = 0.1\nweight = 3\nouter_radius = 1\n" + points, ModelErrorKind::DensityAndWeight,
       "m.toml, line 5, column 10: component 1 (T): both \"density\" and \"weight\": give one of them"},
      {"[[component]]\nname = \"T\"\nshape = \"thin-walled tube\"\ndensity = 0.1\nradius = 1\n" + points,
       ModelErrorKind::RhoNotTaken,
       "m.toml, line 4, column 11: component 1 (T): a thin-walled tube takes a weight, not \"density\""},
      {"[[component]]\nname = \"T\"\nshape = \"cylinder\"\n", ModelErrorKind::UnknownShape,
       "m.toml, line 3, column 9: component 1 (T): unknown shape \"cylinder\" (docs/model.md lists the shapes)"},
      {tube + "density = 0.1\nouter_radius = 1\ninner_radius = 1\n" + points, ModelErrorKind::VariantMismatch,
       "m.toml, line 3, column 9: component 1 (T): these values make a thin-walled tube: name that shape, or "
       "change the values"},
      {"[[component]]\nname = \"T\"\ncode = 4294967298\n", ModelErrorKind::CodeOutOfRange,
       "m.toml, line 3, column 8: component 1 (T): \"code\" is not a whole number of 32 bits"},
      {tube + "code = 2\n", ModelErrorKind::MissingKey,
       "m.toml, line 1, column 1: component 1 (T): missing key \"outer_radius\"\n"
       "m.toml, line 1, column 1: component 1 (T): missing key \"p1\"\n"
       "m.toml, line 1, column 1: component 1 (T): missing key \"p2\"\n"
       "m.toml, line 4, column 1: component 1 (T): \"code\" goes with a to e, not with \"shape\""},
      {tube + "group = \"wing//left\"\ndensity = 0.1\nouter_radius = 1\n" + points, ModelErrorKind::BadGroup,
       "m.toml, line 4, column 9: component 1 (T): group \"wing//left\" is not a path of names joined by \"/\""},
      {"component = 3\n", ModelErrorKind::WrongType,
       "m.toml, line 1, column 13: \"component\" must be an array of tables"},
  };
  for (const auto& c : cases) {
    Model model;
    const ModelError error = ParseModel(c.text, model);
    EXPECT_EQ(error.kind, c.kind) << c.text;
    EXPECT_EQ(AllErrors("m.toml", error), c.message) << c.text;
  }
  Model model;
  const ModelError syntax = ParseModel("[[component]\nname = \"x\"\n", model);
  EXPECT_EQ(syntax.kind, ModelErrorKind::Syntax);
  EXPECT_EQ(ModelErrorText("m.toml", syntax).rfind("m.toml, line 1, column ", 0), 0u) << ModelErrorText("m.toml", syntax);
  // A character that is not ASCII outside a string or a comment is never
  // TOML; names and comments may hold any.
  EXPECT_EQ(ModelErrorText("m.toml", ParseModel("[[component]]\nname = \"R\xC3\xA9servoir\" # caf\xC3\xA9\nshape = \xCF\xAC;\n", model)),
            "m.toml, line 3, column 9: not TOML: a character that is not ASCII outside a string or a comment");
  // Two faulty documents on which toml++ itself once reached undefined
  // behaviour (found by fuzz/fuzz_model.cpp): errors, as any others.
  const std::string reached[] = {std::string("# A smallx\"\nweight = 2.\"\"\"t0\xCE\xBE\nouter = 0X\n"),
                                 std::string("is =2['''BBB\xC3\xBD" "BBB\0\"BB\n", 21)};
  for (const std::string& text : reached) EXPECT_EQ(ParseModel(text, model).kind, ModelErrorKind::Syntax);
  // The components before the faulty one are kept.
  EXPECT_EQ(ParseModel(tube + "density = 0.1\nouter_radius = 1\n" + points + "[[component]]\n", model).component, 2);
  EXPECT_EQ(model.components.size(), 1u);
}

// What the fast reader does not take (here a literal string, an array over
// three lines, a number with underscores, an inline table) goes to the full
// TOML reader: the same components, the same errors at the same places.
TEST(ModelFileReaders, FastAndFullReadersAgree) {
  Reading reading;
  ASSERT_FALSE(ReadFile((SOURCE / "examples/aircraft.inp").string(), reading));
  std::string text;
  ASSERT_EQ(ModelText(reading.components, text).problem, ModelWriteProblem::None);
  const Model fast = Parsed(text);
  std::string full_text = text;
  const std::size_t at = full_text.find("p1 = [0.0, 0.0, 0.0]");
  ASSERT_NE(at, std::string::npos);
  full_text.replace(at, 20, "p1 = [\n  0.0,\n  0.0, 0.0]");
  full_text.replace(full_text.find("name = \"Propeller\""), 18, "name = 'Propeller'");
  full_text.replace(full_text.find("weight = 280.0"), 14, "weight = 2_80.0");
  const Model full = Parsed(full_text);
  ASSERT_EQ(full.components.size(), fast.components.size());
  for (std::size_t i = 0; i < fast.components.size(); ++i) {
    EXPECT_EQ(full.components[i].name, fast.components[i].name);
    EXPECT_EQ(ComponentBits(full.components[i]), ComponentBits(fast.components[i])) << "component " << i + 1;
  }
  // Names beyond ASCII through the full reader too (toml++ is handed them
  // as escapes); in a literal string the few it cannot read are refused.
  const std::string accented = "[[component]]\nname = \"R\xC3\xA9servoir \xE2\x80\x94 \xF0\x9F\x9A\x80\"  # caf\xC3\xA9\n"
                               "group = 'wing'\nshape = \"spherical shell\"\nweight = 1_0\nradius = 1\np1 = [0, 0, 0]\n";
  const Model through_full = Parsed(accented);
  ASSERT_EQ(through_full.components.size(), 1u);
  EXPECT_EQ(through_full.components[0].name, "R\xC3\xA9servoir \xE2\x80\x94 \xF0\x9F\x9A\x80");
  EXPECT_BITS(through_full.components[0].rho, 10.0);
  Model refused;
  EXPECT_EQ(ModelErrorText("m.toml", ParseModel("[[component]]\nname = 'R\xC3\xA9servoir'\n", refused)),
            "m.toml, line 2, column 10: not TOML: a character that toml++ cannot read in a literal string: write the "
            "string in double quotes");
  // CR LF line ends read as LF ones; a comment must be UTF-8 too.
  std::string crlf;
  for (char c : text) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  const Model with_crlf = Parsed(crlf);
  ASSERT_EQ(with_crlf.components.size(), fast.components.size());
  EXPECT_EQ(ComponentBits(with_crlf.components[21]), ComponentBits(fast.components[21]));
  Model bad;
  EXPECT_EQ(ParseModel("# caf\xE9\n[[component]]\n", bad).kind, ModelErrorKind::Syntax);
  const std::string tube = "[[component]]\nname = 'T'\nshape = \"tube\"\ndensity = 0.1\nouter_radius = 1_0\n";
  const std::pair<std::string, const char*> faults[] = {
      {tube + "p1 = {x = 0}\np2 = [1, 0, 0]\n",
       "m.toml, line 6, column 6: component 1 (T): \"p1\" must be an array of three numbers"},
      {tube + "gap = [1,\n2]\np1 = [0, 0, 0]\n",
       "m.toml, line 1, column 1: component 1 (T): missing key \"p2\"\n"
       "m.toml, line 6, column 7: component 1 (T): \"gap\" must be a number"},
  };
  for (const auto& [model, message] : faults) {
    Model m;
    EXPECT_EQ(AllErrors("m.toml", ParseModel(model, m)), message) << model;
  }
}

// Each reader on its own (model/readers.h): a document the fast reader
// takes, toml++ reads to the same model and error; one toml++ refuses, the
// fast reader leaves to it. The fuzz target (fuzz/fuzz_model.cpp) compares
// them on any bytes; these are the differences it found.
TEST(ModelFileReaders, FastReaderTakesWhatTomlppReadsAlike) {
  const std::string point = "[[component]]\nname = \"P\"\nshape = \"point mass\"\np1 = [0, 0, 0]\nweight = ";
  const struct {
    std::string text;
    bool fast_takes;
    ModelErrorKind kind;
  } cases[] = {
      {point + "1." + std::string(124, '0') + "\n", true, ModelErrorKind::None},  // 126 characters
      {point + "1" + std::string(130, '0') + ".0\n", false, ModelErrorKind::Syntax},  // too long for toml++
      {"[units]\ndensity = \"kg/m3\"\nlenght = \"m\"\n", true, ModelErrorKind::UnknownKey},  // no units kept
  };
  for (const auto& c : cases) {
    Model fast, full;
    ModelError fast_error;
    EXPECT_EQ(model_file::ParseModelFast(c.text, fast, fast_error), c.fast_takes) << c.text;
    const ModelError full_error = model_file::ParseModelWithToml(c.text, full);
    EXPECT_EQ(full_error.kind, c.kind) << c.text;
    Model model;
    EXPECT_EQ(ParseModel(c.text, model).kind, c.kind) << c.text;
    if (!c.fast_takes) continue;
    EXPECT_EQ(fast_error.kind, full_error.kind) << c.text;
    if (c.kind != ModelErrorKind::None) {
      EXPECT_EQ(AllErrors("m.toml", fast_error), AllErrors("m.toml", full_error)) << c.text;
    }
    EXPECT_EQ(fast.units.density, full.units.density) << c.text;
    ASSERT_EQ(fast.components.size(), full.components.size()) << c.text;
    for (std::size_t i = 0; i < fast.components.size(); ++i)
      EXPECT_EQ(ComponentBits(fast.components[i]), ComponentBits(full.components[i])) << c.text;
  }
}

TEST(ModelFileDetection, BySuffixOrByContent) {
  EXPECT_TRUE(LooksLikeModel("# a model\n\n  [[component]]  # the first\nname = \"x\"\n"));
  EXPECT_TRUE(LooksLikeModel("[units]\r\nlength = \"m\"\r\n"));
  EXPECT_FALSE(LooksLikeModel("Engine\n1 280 1.6 3.2 3.4 0 0\n30 0 0 0 0 0 0 0 0\n"));
  EXPECT_FALSE(LooksLikeModel("[[component]] of a kind\n"));
}

std::vector<std::uint64_t> GroupBits(const GroupResult& g) {
  Results r;
  r.structure.weight = g.weight;
  r.structure.cg = g.cg;
  r.structure.inertia_cg = g.inertia_cg;
  r.structure.inertia_origin = g.inertia_origin;
  return Bits(r);
}

// A group's totals are the sums of its components': a group of all of them
// has the structure's bits; a two-level path counts in both levels; each
// group's totals are those of its components computed alone.
TEST(ModelFileGroups, TotalsAreTheSumsOfTheirComponents) {
  Model model;
  ModelError error;
  ASSERT_EQ(ReadModelFile((SOURCE / "examples/aircraft.toml").string(), model, error), std::error_code());
  ASSERT_EQ(error.kind, ModelErrorKind::None);
  const Results all = Compute(model.components);
  std::vector<std::string> paths;
  for (const GroupResult& g : all.groups) paths.push_back(g.path);
  EXPECT_EQ(paths, (std::vector<std::string>{"propulsion", "systems", "fuselage", "wing", "wing/left", "wing/right",
                                             "tail", "landing gear", "payload"}));
  for (const GroupResult& g : all.groups) {
    std::vector<Component> members;
    for (const Component& c : model.components)
      if (c.group == g.path || c.group.rfind(g.path + "/", 0) == 0) members.push_back(c);
    EXPECT_EQ(g.count, members.size()) << g.path;
    for (Component& c : members) c.group.clear();
    const Results alone = Compute(members);
    GroupResult want;
    want.weight = alone.structure.weight;
    want.cg = alone.structure.cg;
    want.inertia_cg = alone.structure.inertia_cg;
    want.inertia_origin = alone.structure.inertia_origin;
    EXPECT_EQ(GroupBits(g), GroupBits(want)) << g.path;
  }
  // "wing" holds the wing, both struts and both tanks: 5 components, and
  // its weight is its two sub-groups' and the wing's own, added in
  // component order.
  const GroupResult& wing = all.groups[3];
  EXPECT_EQ(wing.count, 5u);
  const double w = all.components[9].weight, strut = all.components[10].weight, tank = all.components[12].weight;
  EXPECT_BITS(wing.weight, (((w + strut) + strut) + tank) + tank);

  std::vector<Component> one_group = model.components;
  for (Component& c : one_group) c.group = "aircraft";
  const Results whole = Compute(one_group);
  ASSERT_EQ(whole.groups.size(), 1u);
  EXPECT_EQ(GroupBits(whole.groups[0]), GroupBits({"", 0, whole.structure.weight, whole.structure.cg,
                                                   whole.structure.inertia_cg, whole.structure.inertia_origin, {}}));
  EXPECT_EQ(Bits(Compute(model.components).structure.weight), Bits(whole.structure.weight));
  Reading reading;
  ASSERT_FALSE(ReadFile((SOURCE / "examples/aircraft.inp").string(), reading));
  EXPECT_TRUE(Compute(reading.components).groups.empty()) << "an input file has no groups";
}

// The console program on models, one folder a case (as tests/e2e/).
const fs::path MODEL_CASES = SOURCE / "tests" / "model_e2e";

class ModelFileEndToEnd : public testing::TestWithParam<std::string> {};

TEST_P(ModelFileEndToEnd, MatchesExpectedFiles) { RunCaseFolder(MODEL_CASES / GetParam(), RIGIDSUM_BINARY); }

INSTANTIATE_TEST_SUITE_P(ModelFileCases, ModelFileEndToEnd, testing::ValuesIn(CaseFolders(MODEL_CASES)),
                         CaseTestName);

// rigidsum-view on models: the groups table, the colours, the units.
const fs::path VIEW_CASES = SOURCE / "tests" / "model_view_e2e";

class ModelFileViewEndToEnd : public testing::TestWithParam<std::string> {};

TEST_P(ModelFileViewEndToEnd, MatchesExpectedFiles) { RunCaseFolder(VIEW_CASES / GetParam(), RIGIDSUM_VIEW_BINARY); }

INSTANTIATE_TEST_SUITE_P(ModelFileViewCases, ModelFileViewEndToEnd, testing::ValuesIn(CaseFolders(VIEW_CASES)),
                         CaseTestName);

// The example model is the example input file with comments and groups: the
// console program writes the very report and trace of the input file.
TEST(ModelFileExample, AircraftModelWritesTheExampleReport) {
  TempDir dir("model_example");
  ASSERT_EQ(RunIn(dir.path, "'" RIGIDSUM_BINARY "' -q '" + (SOURCE / "examples/aircraft.toml").string() + "'"), 0);
  EXPECT_TRUE(ReadFile(dir.path / "rigidsum.out") == ReadFile(SOURCE / "examples/aircraft.out"));
  EXPECT_TRUE(ReadFile(dir.path / "rigidsum.dbg") == ReadFile(SOURCE / "examples/aircraft.dbg"));
}

}  // namespace
}  // namespace rigidsum
