// The checks of a model's document and the conversion of its values: each
// key known and of its type, each component's shape, dimensions, points
// and rho as its variant takes them, every value in the library's units.
// The same checks run on the document of either reader.
#include "model/model_checks.h"

#include <cstdint>

#include "base/distance.h"
#include "model/model_shapes.h"

namespace rigidsum::model_file {
namespace {

bool NumberOf(const Node& node, double& value) {
  if (node.kind == Node::Float) {
    value = node.number;
    return true;
  }
  if (node.kind == Node::Integer) {
    value = static_cast<double>(node.integer);
    return true;
  }
  return false;
}

bool ReadNumber(ModelParse& parse, std::string_view key, const Node& node, double& value) {
  if (NumberOf(node, value)) return true;
  return parse.Fail(ModelErrorKind::WrongType, node.at, key, "a number");
}

bool ReadString(ModelParse& parse, std::string_view key, const Node& node, std::string& value) {
  if (node.kind == Node::String) {
    value = node.text;
    return true;
  }
  return parse.Fail(ModelErrorKind::WrongType, node.at, key, "a string");
}

bool ReadPoint(ModelParse& parse, std::string_view key, const Node& node, Vec3& point) {
  if (node.kind != Node::Array || node.count != 3 || !node.numbers)
    return parse.Fail(ModelErrorKind::WrongType, node.at, key, "an array of three numbers");
  const LengthUnit unit = parse.units.length;
  point = {InchesFrom(node.values[0], unit), InchesFrom(node.values[1], unit), InchesFrom(node.values[2], unit)};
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

// The keys of a component that every shape has.
enum Common { NAME, GROUP, SHAPE, CODE, DENSITY, WEIGHT, P1, P2, P3, COMMON_COUNT };
constexpr std::string_view COMMON_KEYS[COMMON_COUNT] = {"name",   "group", "shape", "code", "density",
                                                        "weight", "p1",    "p2",    "p3"};
constexpr std::string_view EXPERT_KEYS[SLOTS] = {"a", "b", "c", "d", "e"};

// The common key `key` is, or -1.
int CommonIndex(std::string_view key) {
  for (int i = 0; i < COMMON_COUNT; ++i)
    if (key == COMMON_KEYS[i]) return i;
  return -1;
}

bool Later(Pos a, Pos b) { return a.line != b.line ? a.line > b.line : a.column > b.column; }

}  // namespace

bool ReadUnits(ModelParse& parse, const Node& node) {
  if (node.kind != Node::Table) return parse.Fail(ModelErrorKind::WrongType, node.at, "units", "a table");
  for (const Entry* entry : node.sorted) {
    const Entry& e = *entry;
    std::string name;
    const std::string_view key = e.key;
    if (key != "length" && key != "mass" && key != "density") return parse.Fail(ModelErrorKind::UnknownKey, e.at, key);
    if (!ReadString(parse, key, e.value, name)) return false;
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
    if (!known) return parse.Fail(ModelErrorKind::UnknownUnit, e.value.at, key, name);
  }
  return true;
}

bool ReadComponent(ModelParse& parse, const Node& table, Component& cp) {
  if (table.kind != Node::Table) return parse.Fail(ModelErrorKind::WrongType, table.at, "component", "a table");
  const Pos at = table.at;
  const Node* common[COMMON_COUNT] = {};
  for (const Entry& e : table.entries)
    if (const int i = CommonIndex(e.key); i >= 0) common[i] = &e.value;
  if (common[NAME] != nullptr && !ReadString(parse, "name", *common[NAME], cp.name)) return false;
  parse.name = cp.name;

  // The shape by name, or the code and a to e.
  const ShapeVariant* named = nullptr;
  if (common[SHAPE] != nullptr) {
    std::string shape;
    if (!ReadString(parse, "shape", *common[SHAPE], shape)) return false;
    named = VariantNamed(shape.data(), shape.size());
    if (named == nullptr) return parse.Fail(ModelErrorKind::UnknownShape, common[SHAPE]->at, "shape", shape);
    cp.code = named->code;
  } else if (common[CODE] != nullptr) {
    if (common[CODE]->kind != Node::Integer)
      return parse.Fail(ModelErrorKind::WrongType, common[CODE]->at, "code", "a whole number");
    const std::int64_t code = common[CODE]->integer;
    if (code < INT32_MIN || code > INT32_MAX) return parse.Fail(ModelErrorKind::CodeOutOfRange, common[CODE]->at, "code");
    cp.code = static_cast<std::int32_t>(code);
  } else {
    return parse.Fail(ModelErrorKind::MissingKey, at, "shape");
  }

  // Every key, in the order of the table: known, and of its type.
  double slot[SLOTS] = {};
  bool given[SLOTS] = {};
  std::string_view slot_keys[SLOTS];
  for (int i = 0; i < SLOTS; ++i)
    slot_keys[i] = named == nullptr ? EXPERT_KEYS[i] : named->keys[i] != nullptr ? named->keys[i] : "";
  for (const Entry* entry : table.sorted) {
    const Entry& e = *entry;
    const std::string_view key = e.key;
    const int common_index = CommonIndex(key);
    if (common_index == CODE && named != nullptr) return parse.Fail(ModelErrorKind::UnknownKey, e.at, key);
    if (common_index >= 0) continue;
    int s = -1;
    for (int i = 0; i < SLOTS; ++i)
      if (!slot_keys[i].empty() && key == slot_keys[i]) s = i;
    if (s < 0) return parse.Fail(ModelErrorKind::UnknownKey, e.at, key, named != nullptr ? named->name : "");
    if (!ReadNumber(parse, key, e.value, slot[s])) return false;
    given[s] = true;
  }
  if (common[NAME] == nullptr) return parse.Fail(ModelErrorKind::MissingKey, at, "name");
  if (common[GROUP] != nullptr) {
    if (!ReadString(parse, "group", *common[GROUP], cp.group)) return false;
    if (!GoodGroup(cp.group)) return parse.Fail(ModelErrorKind::BadGroup, common[GROUP]->at, "group", cp.group);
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
    return parse.Fail(ModelErrorKind::VariantMismatch, common[SHAPE]->at, "shape", made->name);

  // rho: a weight or a density, as the variant takes it.
  const Node* density = common[DENSITY];
  const Node* weight = common[WEIGHT];
  if (density != nullptr && weight != nullptr) {
    const bool weight_later = Later(weight->at, density->at);
    return parse.Fail(ModelErrorKind::DensityAndWeight, (weight_later ? weight : density)->at,
                      weight_later ? "weight" : "density");
  }
  const RhoTakes takes = made != nullptr ? made->rho : RhoTakes::Either;
  if (density == nullptr && weight == nullptr)
    return parse.Fail(ModelErrorKind::MissingKey, at, takes == RhoTakes::Density ? "density" : "weight",
                      takes == RhoTakes::Either ? "density or weight" : "");
  const bool is_density = density != nullptr;
  if ((takes == RhoTakes::Weight && is_density) || (takes == RhoTakes::Density && !is_density))
    return parse.Fail(ModelErrorKind::RhoNotTaken, (is_density ? density : weight)->at,
                      is_density ? "density" : "weight", made->name);
  double rho = 0;
  if (!ReadNumber(parse, is_density ? "density" : "weight", is_density ? *density : *weight, rho)) return false;
  cp.rho = is_density ? PoundsPerCubicInchFrom(rho, parse.units) : PoundsFrom(rho, parse.units.mass);
  cp.rho_kind = is_density ? RhoKind::Density : RhoKind::Weight;
  return true;
}

ModelError CheckDocument(const Node& root, Model& model) {
  ModelParse parse;
  for (const Entry* e : root.sorted)
    if (e->key != "units" && e->key != "component") {
      parse.Fail(ModelErrorKind::UnknownKey, e->at, e->key);
      return parse.error;
    }
  if (const Node* units = Get(root, "units"); units != nullptr && !ReadUnits(parse, *units)) return parse.error;
  model.units = parse.units;
  const Node* components = Get(root, "component");
  if (components == nullptr) return parse.error;
  if (components->kind != Node::Tables) {
    parse.Fail(ModelErrorKind::WrongType, components->at, "component", "an array of tables");
    return parse.error;
  }
  model.components.reserve(components->tables.size());
  for (const Node& table : components->tables) {
    ++parse.component;
    parse.name.clear();
    Component cp;
    if (!ReadComponent(parse, table, cp)) return parse.error;
    model.components.push_back(std::move(cp));
  }
  return parse.error;
}

}  // namespace rigidsum::model_file
