// Reading a model file: see rigidsum/model.h. The TOML reader (toml++,
// header-only, without exceptions) makes the document's tree; this file
// checks every key of it against the table of shapes (input/model_shapes.h)
// and converts each value once into the library's units. Built without
// toml++ (RIGIDSUM_HAVE_TOML unset), ParseModel says so and reads nothing.
#include <cstdio>
#include <cstring>
#include <memory>

#include "input/distance.h"
#include "input/model_shapes.h"
#include "input/open_file.h"
#include "rigidsum/model.h"

#if RIGIDSUM_HAVE_TOML
#define TOML_EXCEPTIONS 0
#define TOML_HEADER_ONLY 1
#define TOML_ENABLE_FORMATTERS 0
#include <toml++/toml.h>
#endif

namespace rigidsum {

const char* LengthUnitName(LengthUnit unit) {
  switch (unit) {
    case LengthUnit::Inch: return "in";
    case LengthUnit::Foot: return "ft";
    case LengthUnit::Millimetre: return "mm";
    case LengthUnit::Centimetre: return "cm";
    case LengthUnit::Metre: return "m";
  }
  return "";
}

const char* MassUnitName(MassUnit unit) {
  switch (unit) {
    case MassUnit::Pound: return "lb";
    case MassUnit::Kilogram: return "kg";
    case MassUnit::Gram: return "g";
  }
  return "";
}

const char* DensityUnitName(DensityUnit unit) {
  switch (unit) {
    case DensityUnit::MassPerCubicLength: return "";
    case DensityUnit::KilogramPerCubicMetre: return "kg/m3";
    case DensityUnit::GramPerCubicCentimetre: return "g/cm3";
    case DensityUnit::PoundPerCubicInch: return "lb/in3";
  }
  return "";
}

double InchesFrom(double value, LengthUnit unit) {
  switch (unit) {
    case LengthUnit::Inch: return value;
    case LengthUnit::Foot: return value * 12;
    case LengthUnit::Millimetre: return value / 25.4;
    case LengthUnit::Centimetre: return value / 2.54;
    case LengthUnit::Metre: return value / 0.0254;
  }
  return value;
}

double PoundsFrom(double value, MassUnit unit) {
  switch (unit) {
    case MassUnit::Pound: return value;
    case MassUnit::Kilogram: return value / 0.45359237;
    case MassUnit::Gram: return value / 453.59237;
  }
  return value;
}

namespace {

// A value per cubic `unit` as per cubic inch: the length's factor divided
// out three times (per mm: times 25.4 three times).
double PerCubicInch(double value, LengthUnit unit) {
  for (int i = 0; i < 3; ++i) {
    switch (unit) {
      case LengthUnit::Inch: break;
      case LengthUnit::Foot: value = value / 12; break;
      case LengthUnit::Millimetre: value = value * 25.4; break;
      case LengthUnit::Centimetre: value = value * 2.54; break;
      case LengthUnit::Metre: value = value * 0.0254; break;
    }
  }
  return value;
}

}  // namespace

double PoundsPerCubicInchFrom(double value, const ModelUnits& units) {
  switch (units.density) {
    case DensityUnit::MassPerCubicLength: return PerCubicInch(PoundsFrom(value, units.mass), units.length);
    case DensityUnit::KilogramPerCubicMetre:
      return PerCubicInch(PoundsFrom(value, MassUnit::Kilogram), LengthUnit::Metre);
    case DensityUnit::GramPerCubicCentimetre:
      return PerCubicInch(PoundsFrom(value, MassUnit::Gram), LengthUnit::Centimetre);
    case DensityUnit::PoundPerCubicInch: return value;
  }
  return value;
}

bool LooksLikeModel(std::string_view start) {
  while (!start.empty()) {
    const std::size_t end = start.find_first_of("\r\n");
    std::string_view line = start.substr(0, end);
    start = end == std::string_view::npos ? std::string_view{} : start.substr(end + 1);
    const std::size_t hash = line.find('#');
    if (hash != std::string_view::npos) line = line.substr(0, hash);
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos) continue;
    line = line.substr(first, line.find_last_not_of(" \t") - first + 1);
    if (line == "[[component]]" || line == "[units]") return true;
  }
  return false;
}

bool IsModelFile(const std::string& path) {
  if (path.size() >= 5 && path.compare(path.size() - 5, 5, ".toml") == 0) return true;
  std::error_code error;
  std::FILE* file = OpenInputFile(path, error);  // never waits for a FIFO's writer
  if (file == nullptr) return false;
  char buffer[4096];
  const std::size_t n = std::fread(buffer, 1, sizeof buffer, file);
  std::fclose(file);
  return LooksLikeModel({buffer, n});
}

std::error_code ReadModelFile(const std::string& path, Model& model, ModelError& error) {
  model = Model{};
  error = ModelError{};
  std::string text;
  if (std::error_code e = ReadWholeFile(path, text)) return e;
  error = ParseModel(text, model);
  return {};
}

#if !RIGIDSUM_HAVE_TOML

bool ModelsSupported() { return false; }

ModelError ParseModel(std::string_view, Model& model) {
  model = Model{};
  ModelError error;
  error.kind = ModelErrorKind::Syntax;
  error.detail = "this build of rigidsum reads no model files (it was built without toml++)";
  return error;
}

#else

bool ModelsSupported() { return true; }

namespace {

// The reading of one document: the error being built, and the units.
struct ModelParse {
  ModelError error;
  ModelUnits units;
  long component = 0;
  std::string name;

  bool Fail(ModelErrorKind kind, const toml::source_region& at, std::string_view key, std::string detail = {}) {
    error.kind = kind;
    error.line = static_cast<long>(at.begin.line);
    error.column = static_cast<long>(at.begin.column);
    error.component = component;
    error.name = name;
    error.key = std::string(key);
    error.detail = std::move(detail);
    return false;
  }
};

bool NumberOf(const toml::node& node, double& value) {
  if (const auto* f = node.as_floating_point()) {
    value = f->get();
    return true;
  }
  if (const auto* i = node.as_integer()) {
    value = static_cast<double>(i->get());
    return true;
  }
  return false;
}

bool ReadNumber(ModelParse& parse, std::string_view key, const toml::node& node, double& value) {
  if (NumberOf(node, value)) return true;
  return parse.Fail(ModelErrorKind::WrongType, node.source(), key, "a number");
}

bool ReadString(ModelParse& parse, std::string_view key, const toml::node& node, std::string& value) {
  if (const auto* s = node.as_string()) {
    value = s->get();
    return true;
  }
  return parse.Fail(ModelErrorKind::WrongType, node.source(), key, "a string");
}

bool ReadPoint(ModelParse& parse, std::string_view key, const toml::node& node, Vec3& point) {
  const auto* array = node.as_array();
  double v[3];
  bool good = array != nullptr && array->size() == 3;
  for (std::size_t i = 0; good && i < 3; ++i) good = NumberOf(*array->get(i), v[i]);
  if (!good) return parse.Fail(ModelErrorKind::WrongType, node.source(), key, "an array of three numbers");
  const LengthUnit unit = parse.units.length;
  point = {InchesFrom(v[0], unit), InchesFrom(v[1], unit), InchesFrom(v[2], unit)};
  return true;
}

bool GoodGroup(std::string_view path) {
  if (path.empty()) return false;
  std::size_t start = 0;
  while (true) {
    const std::size_t slash = path.find('/', start);
    const std::size_t end = slash == std::string_view::npos ? path.size() : slash;
    if (end == start) return false;  // an empty name: "//", a leading or a trailing "/"
    if (slash == std::string_view::npos) return true;
    start = slash + 1;
  }
}

double Converted(double value, Quantity quantity, const ModelUnits& units) {
  const LengthUnit l = units.length;
  switch (quantity) {
    case Quantity::Plain: return value;
    case Quantity::Length: return InchesFrom(value, l);
    case Quantity::Area: return InchesFrom(InchesFrom(value, l), l);
    case Quantity::Length4: return InchesFrom(InchesFrom(InchesFrom(InchesFrom(value, l), l), l), l);
    case Quantity::PointMoment:
      // In inches and pounds the report's slug*ft^2, as an input file gives
      // it; otherwise mass*length^2, made lb*in^2 and then the report's unit.
      if (l == LengthUnit::Inch && units.mass == MassUnit::Pound) return value;
      return InchesFrom(InchesFrom(PoundsFrom(value, units.mass), l), l) / 4632;
  }
  return value;
}

// The quantity of slot i of `code` given by `a` to `e`: that of either
// variant of the code, the first one's unless it leaves the slot unused.
Quantity ExpertQuantity(std::int32_t code, int slot) {
  const ShapeVariant* first = nullptr;
  for (const ShapeVariant& v : VARIANTS) {
    if (v.code != code) continue;
    if (first == nullptr) {
      first = &v;
      if (v.quantity[slot] != Quantity::Plain) return v.quantity[slot];
    } else {
      return v.quantity[slot];
    }
  }
  return first == nullptr ? Quantity::Plain : first->quantity[slot];
}

bool ReadUnits(ModelParse& parse, const toml::node& node) {
  const auto* table = node.as_table();
  if (table == nullptr) return parse.Fail(ModelErrorKind::WrongType, node.source(), "units", "a table");
  for (const auto& [k, v] : *table) {
    std::string name;
    const std::string_view key = k.str();
    if (key != "length" && key != "mass" && key != "density")
      return parse.Fail(ModelErrorKind::UnknownKey, k.source(), key);
    if (!ReadString(parse, key, v, name)) return false;
    bool known = false;
    if (key == "length") {
      for (LengthUnit u : {LengthUnit::Inch, LengthUnit::Foot, LengthUnit::Millimetre, LengthUnit::Centimetre,
                           LengthUnit::Metre})
        if (name == LengthUnitName(u)) parse.units.length = u, known = true;
    } else if (key == "mass") {
      for (MassUnit u : {MassUnit::Pound, MassUnit::Kilogram, MassUnit::Gram})
        if (name == MassUnitName(u)) parse.units.mass = u, known = true;
    } else {
      for (DensityUnit u : {DensityUnit::KilogramPerCubicMetre, DensityUnit::GramPerCubicCentimetre,
                            DensityUnit::PoundPerCubicInch})
        if (name == DensityUnitName(u)) parse.units.density = u, known = true;
    }
    if (!known) return parse.Fail(ModelErrorKind::UnknownUnit, v.source(), key, name);
  }
  return true;
}

// The keys of a component that every shape has.
enum Common { NAME, GROUP, SHAPE, CODE, DENSITY, WEIGHT, P1, P2, P3, COMMON_COUNT };
constexpr const char* COMMON_KEYS[COMMON_COUNT] = {"name",    "group", "shape", "code", "density",
                                                   "weight",  "p1",    "p2",    "p3"};
constexpr const char* EXPERT_KEYS[SLOTS] = {"a", "b", "c", "d", "e"};

bool ReadComponent(ModelParse& parse, const toml::node& node, Component& cp) {
  const auto* table = node.as_table();
  if (table == nullptr) return parse.Fail(ModelErrorKind::WrongType, node.source(), "component", "a table");
  const toml::source_region& at = table->source();
  const toml::node* common[COMMON_COUNT] = {};
  for (int i = 0; i < COMMON_COUNT; ++i) common[i] = table->get(COMMON_KEYS[i]);
  if (common[NAME] != nullptr && !ReadString(parse, "name", *common[NAME], cp.name)) return false;
  parse.name = cp.name;

  // The shape by name, or the code and a to e.
  const ShapeVariant* named = nullptr;
  if (common[SHAPE] != nullptr) {
    std::string shape;
    if (!ReadString(parse, "shape", *common[SHAPE], shape)) return false;
    named = VariantNamed(shape.data(), shape.size());
    if (named == nullptr) return parse.Fail(ModelErrorKind::UnknownShape, common[SHAPE]->source(), "shape", shape);
    cp.code = named->code;
  } else if (common[CODE] != nullptr) {
    const auto* code = common[CODE]->as_integer();
    if (code == nullptr) return parse.Fail(ModelErrorKind::WrongType, common[CODE]->source(), "code", "a whole number");
    if (code->get() < INT32_MIN || code->get() > INT32_MAX)
      return parse.Fail(ModelErrorKind::CodeOutOfRange, common[CODE]->source(), "code");
    cp.code = static_cast<std::int32_t>(code->get());
  } else {
    return parse.Fail(ModelErrorKind::MissingKey, at, "shape");
  }

  // Every key, in the order of the table: known, and of its type.
  double slot[SLOTS] = {};
  bool given[SLOTS] = {};
  for (const auto& [k, v] : *table) {
    const std::string_view key = k.str();
    int common_index = -1;
    for (int i = 0; i < COMMON_COUNT; ++i)
      if (key == COMMON_KEYS[i]) common_index = i;
    if (common_index == CODE && named != nullptr) return parse.Fail(ModelErrorKind::UnknownKey, k.source(), key);
    if (common_index >= 0) continue;
    int s = -1;
    for (int i = 0; i < SLOTS; ++i) {
      const char* name = named != nullptr ? named->keys[i] : EXPERT_KEYS[i];
      if (name != nullptr && key == name) s = i;
    }
    if (s < 0) return parse.Fail(ModelErrorKind::UnknownKey, k.source(), key, named != nullptr ? named->name : "");
    if (!ReadNumber(parse, key, v, slot[s])) return false;
    given[s] = true;
  }
  if (common[NAME] == nullptr) return parse.Fail(ModelErrorKind::MissingKey, at, "name");
  if (common[GROUP] != nullptr) {
    if (!ReadString(parse, "group", *common[GROUP], cp.group)) return false;
    if (!GoodGroup(cp.group)) return parse.Fail(ModelErrorKind::BadGroup, common[GROUP]->source(), "group", cp.group);
  }
  if (named != nullptr)
    for (int i = 0; i < SLOTS; ++i)
      if (named->keys[i] != nullptr && !given[i] && !(named->optional & (1u << i)))
        return parse.Fail(ModelErrorKind::MissingKey, at, named->keys[i]);

  // The points.
  if (common[P1] == nullptr) return parse.Fail(ModelErrorKind::MissingKey, at, "p1");
  if (!ReadPoint(parse, "p1", *common[P1], cp.p1)) return false;
  if (common[P2] != nullptr) {
    if (!ReadPoint(parse, "p2", *common[P2], cp.p2)) return false;
  } else if (named == nullptr ? !(cp.code == 1 || cp.code == 8) : !named->p2_optional) {
    return parse.Fail(ModelErrorKind::MissingKey, at, "p2");
  }
  if (common[P3] != nullptr && !ReadPoint(parse, "p3", *common[P3], cp.p3)) return false;

  // The dimensions in inches, then the slots the variant fills itself.
  for (int i = 0; i < SLOTS; ++i) {
    const Quantity q = named != nullptr ? named->quantity[i] : ExpertQuantity(cp.code, i);
    slot[i] = Converted(slot[i], q, parse.units);
  }
  if (named != nullptr) {
    for (int i = 0; i < SLOTS; ++i) {
      if (named->copy_of[i] >= 0) slot[i] = slot[named->copy_of[i]];
      if (named->fixed & (1u << i)) slot[i] = named->fixed_value[i];
    }
    if (named->radius_from_points) slot[0] = Distance(cp.p1.x, cp.p1.y, cp.p1.z, cp.p2.x, cp.p2.y, cp.p2.z);
  }
  cp.a = slot[0], cp.b = slot[1], cp.c = slot[2], cp.d = slot[3], cp.e = slot[4];
  const ShapeVariant* made = VariantOf(cp);
  if (named != nullptr && made != named)
    return parse.Fail(ModelErrorKind::VariantMismatch, common[SHAPE]->source(), "shape", made->name);

  // rho: a weight or a density, as the variant takes it.
  const toml::node* density = common[DENSITY];
  const toml::node* weight = common[WEIGHT];
  if (density != nullptr && weight != nullptr) {
    const bool weight_later = weight->source().begin > density->source().begin;
    return parse.Fail(ModelErrorKind::DensityAndWeight, (weight_later ? weight : density)->source(),
                      weight_later ? "weight" : "density");
  }
  const RhoTakes takes = made != nullptr ? made->rho : RhoTakes::Either;
  if (density == nullptr && weight == nullptr)
    return parse.Fail(ModelErrorKind::MissingKey, at, takes == RhoTakes::Density ? "density" : "weight",
                      takes == RhoTakes::Either ? "density or weight" : "");
  const bool is_density = density != nullptr;
  if ((takes == RhoTakes::Weight && is_density) || (takes == RhoTakes::Density && !is_density))
    return parse.Fail(ModelErrorKind::RhoNotTaken, (is_density ? density : weight)->source(),
                      is_density ? "density" : "weight", made->name);
  double rho = 0;
  if (!ReadNumber(parse, is_density ? "density" : "weight", is_density ? *density : *weight, rho)) return false;
  cp.rho = is_density ? PoundsPerCubicInchFrom(rho, parse.units) : PoundsFrom(rho, parse.units.mass);
  cp.rho_kind = is_density ? RhoKind::Density : RhoKind::Weight;
  return true;
}

}  // namespace

ModelError ParseModel(std::string_view text, Model& model) {
  model = Model{};
  ModelParse parse;
  toml::parse_result result = toml::parse(text);
  if (!result) {
    const toml::parse_error& e = result.error();
    parse.Fail(ModelErrorKind::Syntax, e.source(), "", std::string(e.description()));
    return parse.error;
  }
  const toml::table& root = result.table();
  for (const auto& [k, v] : root)
    if (k.str() != "units" && k.str() != "component") {
      parse.Fail(ModelErrorKind::UnknownKey, k.source(), k.str());
      return parse.error;
    }
  if (const toml::node* units = root.get("units"); units != nullptr && !ReadUnits(parse, *units))
    return parse.error;
  model.units = parse.units;
  const toml::node* components = root.get("component");
  if (components == nullptr) return parse.error;
  const toml::array* list = components->as_array();
  if (list == nullptr) {
    parse.Fail(ModelErrorKind::WrongType, components->source(), "component", "an array of tables");
    return parse.error;
  }
  model.components.reserve(list->size());
  for (const toml::node& node : *list) {
    ++parse.component;
    parse.name.clear();
    Component cp;
    if (!ReadComponent(parse, node, cp)) return parse.error;
    model.components.push_back(std::move(cp));
  }
  return parse.error;
}

#endif

}  // namespace rigidsum
