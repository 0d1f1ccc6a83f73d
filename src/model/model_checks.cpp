// The checks of a model's document and the conversion of its values: each
// key known and of its type, each component's shape, dimensions, points
// and rho as its variant takes them, every value in the library's units.
// The same checks run on the document of either reader.
#include "model/model_checks.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "base/distance.h"
#include "model/model_shapes.h"
#include "model/nearest.h"

namespace rigidsum::model_file {
namespace {

// Whole numbers and floats are both taken, so "2" and "2.0" give the same double. An integer past
// 2^53 may be rounded. On false, value is left as it was.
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

// A value of the wrong type is reported at the value's own place, not its key's, and value keeps
// what the caller put there. ReadComponent relies on that: a slot that could not be read stays 0.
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

// Converts with the length unit in parse.units at this moment, so [units] has to be read before
// any component. On a fault the point keeps its earlier value.
bool ReadPoint(ModelParse& parse, std::string_view key, const Node& node, Vec3& point) {
  // Only three elements are kept in values, but count goes on past them, so an array of four
  // numbers is refused here rather than cut short.
  if (node.kind != Node::Array || node.count != 3 || !node.numbers)
    return parse.Fail(ModelErrorKind::WrongType, node.at, key, "an array of three numbers");
  const LengthUnit unit = parse.units.length;
  point = {InchesFrom(node.values[0], unit), InchesFrom(node.values[1], unit), InchesFrom(node.values[2], unit)};
  return true;
}

// Walks the path one name at a time. "a/b" gives the names at 0 and 2 and passes; "a/" leaves
// start at 2, equal to the end, and fails.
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

// Powers of a length are made by repeating the plain length conversion, which works because
// changing the unit only multiplies. An area of 2 square feet goes to 24, then 288 square inches.
double Converted(double value, Quantity quantity, const ModelUnits& units) {
  const LengthUnit l = units.length;
  switch (quantity) {
    case Quantity::Plain: return value;
    case Quantity::Length: return InchesFrom(value, l);
    case Quantity::Area: return InchesFrom(InchesFrom(value, l), l);
    case Quantity::Length4: return InchesFrom(InchesFrom(InchesFrom(InchesFrom(value, l), l), l), l);
    case Quantity::PointMoment: return SlugSquareFeetFrom(value, units.inertia);
  }
  return value;
}

// The quantity of slot i of `code` given by `a` to `e`: that of either
// variant of the code, the first one's unless it leaves the slot unused.
Quantity ExpertQuantity(std::int32_t code, int slot) {
  // The first variant of the code in VARIANTS decides if it gives the slot a unit; otherwise the
  // next variant with that code answers, even if its answer is Plain too. A code with no variant
  // gets Plain, so its values are not converted.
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
// In the order of the enum Common: CommonIndex returns a position in this array, and callers
// compare it with the enumerators.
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

// The keys of [units], and the units each names.
constexpr std::string_view UNITS_KEYS[] = {"length", "mass", "density", "inertia"};
// The order of the keys above matters: ReadUnits branches on a key's position, 0 for length to 3
// for inertia.
constexpr LengthUnit LENGTH_UNITS[] = {LengthUnit::Inch, LengthUnit::Foot, LengthUnit::Millimetre,
                                       LengthUnit::Centimetre, LengthUnit::Metre};
constexpr MassUnit MASS_UNITS[] = {MassUnit::Pound, MassUnit::Kilogram, MassUnit::Gram};
constexpr DensityUnit DENSITY_UNITS[] = {DensityUnit::KilogramPerCubicMetre, DensityUnit::GramPerCubicCentimetre,
                                         DensityUnit::PoundPerCubicInch};
// InertiaUnit::None is not in the list, so no name in a file selects it, and ReadComponent can
// take it to mean that no unit was given.
constexpr InertiaUnit INERTIA_UNITS[] = {InertiaUnit::SlugSquareFoot, InertiaUnit::PoundSquareInch,
                                         InertiaUnit::KilogramSquareMetre, InertiaUnit::KilogramSquareMillimetre,
                                         InertiaUnit::GramSquareCentimetre};

int UnitsKeyIndex(std::string_view key) {
  for (int i = 0; i < 4; ++i)
    if (key == UNITS_KEYS[i]) return i;
  return -1;
}

// An inertia unit's name without its "^": "kg*m2".
std::string WithoutCaret(std::string_view name) {
  std::string out;
  for (char c : name)
    if (c != '^') out.push_back(c);
  return out;
}

}  // namespace

// Faults are found in the order of the checks, which follow sorted keys, so they are put in file
// order here. The sort is stable: faults at the same place stay in the order they were found. The
// earliest becomes the result and carries the next ones in more, MODEL_ERRORS_MAX in all with
// itself counted.
ModelError ModelParse::Result() const {
  if (errors.empty()) return {};
  std::vector<const ModelError*> order;
  order.reserve(errors.size());
  for (const ModelError& e : errors) order.push_back(&e);
  std::stable_sort(order.begin(), order.end(), [](const ModelError* a, const ModelError* b) {
    return a->line != b->line ? a->line < b->line : a->column < b->column;
  });
  ModelError first = *order[0];
  const std::size_t count = std::min(order.size(), MODEL_ERRORS_MAX);
  first.more.reserve(count - 1);
  for (std::size_t i = 1; i < count; ++i) first.more.push_back(*order[i]);
  return first;
}

// Needs node.sorted filled by SortEntries. Each unit that is recognised goes into parse.units at
// once, even when another key is faulty, so later components are checked with whatever could be
// read. The return value tells the caller whether the whole table was good.
bool ReadUnits(ModelParse& parse, const Node& node) {
  if (node.kind != Node::Table) {
    parse.inertia_tried = true;  // whatever it holds
    return parse.Fail(ModelErrorKind::WrongType, node.at, "units", "a table");
  }
  // Faults already kept from other parts of the document must not make this table look faulty, so
  // only growth from here counts.
  const std::size_t before = parse.errors.size();
  for (const Entry* entry : node.sorted) {
    const Entry& e = *entry;
    std::string name;
    const std::string_view key = e.key;
    const int which = UnitsKeyIndex(key);
    if (which < 0) {
      Nearest near(key);
      for (std::string_view k : UNITS_KEYS) near.Offer(k);
      parse.Fail(ModelErrorKind::UnknownKey, e.at, key, {}, near.best);
      // inertia_tried keeps ReadComponent from also reporting a missing inertia unit when the user
      // did try to give one under a misspelt key.
      if (near.best == "inertia") parse.inertia_tried = true;
      continue;
    }
    // Set before the value is read, so that a wrong type or an unknown unit name is reported once
    // here and not again for a component that needs the unit.
    if (which == 3) parse.inertia_tried = true;
    if (!ReadString(parse, key, e.value, name)) continue;
    Nearest near(name);
    bool known = false;
    if (which == 0) {
      // Every name is offered even after a match; near.best is used only when none matched.
      for (LengthUnit u : LENGTH_UNITS) {
        if (name == LengthUnitName(u)) parse.units.length = u, known = true;
        near.Offer(LengthUnitName(u));
      }
    } else if (which == 1) {
      for (MassUnit u : MASS_UNITS) {
        if (name == MassUnitName(u)) parse.units.mass = u, known = true;
        near.Offer(MassUnitName(u));
      }
    } else if (which == 2) {
      for (DensityUnit u : DENSITY_UNITS) {
        if (name == DensityUnitName(u)) parse.units.density = u, known = true;
        near.Offer(DensityUnitName(u));
      }
    } else {
      for (InertiaUnit u : INERTIA_UNITS) {
        // The spelling without the caret is accepted as well, but a suggestion shows the name with
        // it.
        if (name == InertiaUnitName(u) || name == WithoutCaret(InertiaUnitName(u)))
          parse.units.inertia = u, known = true;
        near.Offer(InertiaUnitName(u));
      }
    }
    if (!known) parse.Fail(ModelErrorKind::UnknownUnit, e.value.at, key, name, near.best);
  }
  return parse.errors.size() == before;
}

// Works in stages that depend on each other: the shape or code settles which keys the slots have,
// the keys fill the slots, then come the missing keys, the points, the conversion to inches, the
// variant check and rho. Most faults are kept and the checks go on, so one pass can report
// several. cp may be partly filled when this returns false, and must then not be used.
bool ReadComponent(ModelParse& parse, const Node& table, Component& cp) {
  if (table.kind != Node::Table) return parse.Fail(ModelErrorKind::WrongType, table.at, "component", "a table");
  const std::size_t before = parse.errors.size();
  const auto faulty = [&parse, before] { return parse.errors.size() != before; };
  const Pos at = table.at;
  const Node* common[COMMON_COUNT] = {};
  // Keeps pointers into table.entries, which must not change while the component is read. Their
  // types are checked later, each where it is used.
  for (const Entry& e : table.entries)
    if (const int i = CommonIndex(e.key); i >= 0) common[i] = &e.value;
  if (common[NAME] != nullptr && !ReadString(parse, "name", *common[NAME], cp.name)) cp.name.clear();
  parse.name = cp.name;

  // The shape by name, or the code and a to e: without one of them the
  // component's keys cannot be told, and it is checked no further.
  const ShapeVariant* named = nullptr;
  // A shape takes precedence over a code. If both are there, the code is reported below as an
  // unknown key.
  if (common[SHAPE] != nullptr) {
    std::string shape;
    if (!ReadString(parse, "shape", *common[SHAPE], shape)) return false;
    named = VariantNamed(shape.data(), shape.size());
    if (named == nullptr) {
      Nearest near(shape);
      for (const ShapeVariant& v : VARIANTS) near.Offer(v.name);
      return parse.Fail(ModelErrorKind::UnknownShape, common[SHAPE]->at, "shape", shape, near.best);
    }
    cp.code = named->code;
  } else if (common[CODE] != nullptr) {
    // Only an integer will do: "8.0" is a Float and is refused.
    if (common[CODE]->kind != Node::Integer)
      return parse.Fail(ModelErrorKind::WrongType, common[CODE]->at, "code", "a whole number");
    const std::int64_t code = common[CODE]->integer;
    // Tested while still 64 bits wide, because the cast below could turn a huge code into a
    // different, valid one.
    if (code < INT32_MIN || code > INT32_MAX) return parse.Fail(ModelErrorKind::CodeOutOfRange, common[CODE]->at, "code");
    cp.code = static_cast<std::int32_t>(code);
  } else {
    return parse.Fail(ModelErrorKind::MissingKey, at, "shape");
  }

  // Every key, in the order of the table: known, and of its type.
  double slot[SLOTS] = {};
  // A slot is given only if its number was read. With a = "x" it is present but not given: no
  // missing key is reported, and its sign and unit are not checked.
  bool given[SLOTS] = {};
  bool present[SLOTS] = {};   // the key is there, whether or not a number
  bool misspelt[SLOTS] = {};  // an unknown key was taken for this one's misspelling
  bool misspelt_common[COMMON_COUNT] = {};
  Pos slot_at[SLOTS];
  std::string_view slot_keys[SLOTS];
  // An empty key marks a slot that the named shape does not let the user set; it matches nothing
  // and is never suggested.
  for (int i = 0; i < SLOTS; ++i)
    slot_keys[i] = named == nullptr ? EXPERT_KEYS[i] : named->keys[i] != nullptr ? named->keys[i] : "";
  for (const Entry* entry : table.sorted) {
    const Entry& e = *entry;
    const std::string_view key = e.key;
    const int common_index = CommonIndex(key);
    if (common_index == CODE && named != nullptr) {
      parse.Fail(ModelErrorKind::UnknownKey, e.at, key);
      continue;
    }
    if (common_index >= 0) continue;
    int s = -1;
    for (int i = 0; i < SLOTS; ++i)
      if (!slot_keys[i].empty() && key == slot_keys[i]) s = i;
    if (s < 0) {
      Nearest near(key);
      for (std::string_view k : slot_keys)
        if (!k.empty()) near.Offer(k);
      for (int i = 0; i < COMMON_COUNT; ++i)
        if (i != CODE || named == nullptr) near.Offer(COMMON_KEYS[i]);
      parse.Fail(ModelErrorKind::UnknownKey, e.at, key, named != nullptr ? named->name : "", near.best);
      // The test for an empty suggestion matters, since unused slots have empty keys and would
      // otherwise count as misspelt.
      for (int i = 0; i < SLOTS; ++i)
        if (!near.best.empty() && near.best == slot_keys[i]) misspelt[i] = true;
      if (const int i = CommonIndex(near.best); i >= 0) misspelt_common[i] = true;
      continue;
    }
    present[s] = true;
    if (!ReadNumber(parse, key, e.value, slot[s])) continue;
    given[s] = true;
    slot_at[s] = e.value.at;
  }
  // A key missing is not said again where a misspelling of it was.
  if (common[NAME] == nullptr && !misspelt_common[NAME]) parse.Fail(ModelErrorKind::MissingKey, at, "name");
  // A path has one name more than it has slashes, so as many slashes as GROUP_DEPTH_MAX is already
  // one name too many. With a limit of 3, "a/b/c" passes and "a/b/c/d" does not.
  if (common[GROUP] != nullptr && ReadString(parse, "group", *common[GROUP], cp.group)) {
    // Too long a path is refused before it is looked at, and not repeated.
    if (cp.group.size() > GROUP_LENGTH_MAX ||
        static_cast<std::size_t>(std::count(cp.group.begin(), cp.group.end(), '/')) >= GROUP_DEPTH_MAX)
      parse.Fail(ModelErrorKind::GroupTooLong, common[GROUP]->at, "group");
    else if (!GoodGroup(cp.group))
      parse.Fail(ModelErrorKind::BadGroup, common[GROUP]->at, "group", cp.group);
  }
  // Bit i of optional stands for slot i, so slot 2 is the bit of value 4. With a code instead of a
  // shape nothing is required here, and slots left out stay 0.
  if (named != nullptr)
    for (int i = 0; i < SLOTS; ++i)
      if (named->keys[i] != nullptr && !present[i] && !misspelt[i] && !(named->optional & (1u << i)))
        parse.Fail(ModelErrorKind::MissingKey, at, named->keys[i]);

  // The dimensions that cannot be negative, and the unit of a point mass's
  // own moments (said once for the component, at the first one given).
  if (named != nullptr)
    for (int i = 0; i < SLOTS; ++i)
      if (given[i] && (named->nonnegative & (1u << i)) && slot[i] < 0)
        parse.Fail(ModelErrorKind::NegativeDimension, slot_at[i], slot_keys[i]);
  if (parse.units.inertia == InertiaUnit::None && !parse.inertia_tried) {
    int first = -1;
    for (int i = 0; i < SLOTS; ++i) {
      const Quantity q = named != nullptr ? named->quantity[i] : ExpertQuantity(cp.code, i);
      if (given[i] && q == Quantity::PointMoment && (first < 0 || Later(slot_at[first], slot_at[i]))) first = i;
    }
    if (first >= 0) parse.Fail(ModelErrorKind::InertiaUnitMissing, slot_at[first], slot_keys[first]);
  }

  // The points.
  if (common[P1] == nullptr) {
    if (!misspelt_common[P1]) parse.Fail(ModelErrorKind::MissingKey, at, "p1");
  } else {
    (void)ReadPoint(parse, "p1", *common[P1], cp.p1);  // a fault is kept in parse.errors
  }
  // p2 may be left out for the codes 1 and 8, or where the named variant says so. p3 is never
  // required.
  if (common[P2] != nullptr) {
    (void)ReadPoint(parse, "p2", *common[P2], cp.p2);
  } else if ((named == nullptr ? !(cp.code == 1 || cp.code == 8) : !named->p2_optional) && !misspelt_common[P2]) {
    parse.Fail(ModelErrorKind::MissingKey, at, "p2");
  }
  if (common[P3] != nullptr) (void)ReadPoint(parse, "p3", *common[P3], cp.p3);

  // The dimensions in inches, then the slots the variant fills itself.
  for (int i = 0; i < SLOTS; ++i) {
    // Has to come before the copies and the radius below, which are taken as inches already and
    // would otherwise be converted twice.
    const Quantity q = named != nullptr ? named->quantity[i] : ExpertQuantity(cp.code, i);
    slot[i] = Converted(slot[i], q, parse.units);
  }
  if (named != nullptr) {
    // Goes up the slots, so a copy of a lower slot gets that slot's final value. Where a slot is
    // both copied and fixed, the fixed value wins.
    for (int i = 0; i < SLOTS; ++i) {
      if (named->copy_of[i] >= 0) slot[i] = slot[named->copy_of[i]];
      if (named->fixed & (1u << i)) slot[i] = named->fixed_value[i];
    }
    // Replaces whatever slot 0 held with the distance from p1 to p2, both already in inches.
    if (named->radius_from_points) slot[0] = Distance(cp.p1.x, cp.p1.y, cp.p1.z, cp.p2.x, cp.p2.y, cp.p2.z);
  }
  cp.a = slot[0], cp.b = slot[1], cp.c = slot[2], cp.d = slot[3], cp.e = slot[4];
  const ShapeVariant* made = VariantOf(cp);
  // Which variant the values make is told only from good values.
  if (named != nullptr && made != named) {
    // A slot that failed to read holds 0, which could point to another variant, so after any
    // earlier fault the mismatch is not reported.
    if (faulty()) return false;
    return parse.Fail(ModelErrorKind::VariantMismatch, common[SHAPE]->at, "shape", made->name);
  }

  // rho: a weight or a density, as the variant takes it.
  const Node* density = common[DENSITY];
  const Node* weight = common[WEIGHT];
  // The fault is placed at whichever of the two stands later in the file, as the one that clashes
  // with what came before.
  if (density != nullptr && weight != nullptr) {
    const bool weight_later = Later(weight->at, density->at);
    return parse.Fail(ModelErrorKind::DensityAndWeight, (weight_later ? weight : density)->at,
                      weight_later ? "weight" : "density");
  }
  // A code that matches no variant takes either, which also means made is not null where a refusal
  // below names it.
  const RhoTakes takes = made != nullptr ? made->rho : RhoTakes::Either;
  if (density == nullptr && weight == nullptr) {
    // The misspelt key has been reported already, so the component fails without a second message.
    if (misspelt_common[DENSITY] || misspelt_common[WEIGHT]) return false;
    return parse.Fail(ModelErrorKind::MissingKey, at, takes == RhoTakes::Density ? "density" : "weight",
                      takes == RhoTakes::Either ? "density or weight" : "");
  }
  const bool is_density = density != nullptr;
  if ((takes == RhoTakes::Weight && is_density) || (takes == RhoTakes::Density && !is_density))
    return parse.Fail(ModelErrorKind::RhoNotTaken, (is_density ? density : weight)->at,
                      is_density ? "density" : "weight", made->name);
  double rho = 0;
  if (!ReadNumber(parse, is_density ? "density" : "weight", is_density ? *density : *weight, rho)) return false;
  // Density conversion gets the whole set of units, weight only the mass unit. rho_kind records
  // which of the two rho holds.
  cp.rho = is_density ? PoundsPerCubicInchFrom(rho, parse.units) : PoundsFrom(rho, parse.units.mass);
  cp.rho_kind = is_density ? RhoKind::Density : RhoKind::Weight;
  // Faults that did not stop the checks, such as a negative dimension or a bad point, still make
  // the component bad here.
  return !faulty();
}

// Reads the units before any component is converted, and needs root.sorted filled. The key
// "component" is let through here; its type is checked by the caller.
void CheckRoot(ModelParse& parse, const Node& root, Model& model) {
  for (const Entry* e : root.sorted)
    if (e->key != "units" && e->key != "component") {
      Nearest near(e->key);
      for (std::string_view k : {"units", "component"}) near.Offer(k);
      parse.Fail(ModelErrorKind::UnknownKey, e->at, e->key, {}, near.best);
    }
  const Node* units = Get(root, "units");
  // Without [units], the units parse started with go to the model. With a faulty table model.units
  // is left alone, though parse.units may have changed in part.
  if (units == nullptr || ReadUnits(parse, *units)) model.units = parse.units;
}

ModelError CheckDocument(const Node& root, Model& model) {
  ModelParse parse;
  CheckRoot(parse, root, model);
  const Node* components = Get(root, "component");
  // A document without components is no fault in itself; only faults of the root and the units are
  // returned.
  if (components == nullptr) return parse.Result();
  if (components->kind != Node::Tables) {
    parse.Fail(ModelErrorKind::WrongType, components->at, "component", "an array of tables");
    return parse.Result();
  }
  model.components.reserve(components->tables.size());
  // Taken after the root's checks, so that the test for stopping can tell the components' faults
  // from those found before them.
  const std::size_t faults_before = parse.errors.size();
  for (const Node& table : components->tables) {
    if (parse.ComponentsHaveEnough(faults_before)) break;
    // Counted up before the check and with the name cleared, so that faults of this component do
    // not carry the previous one's name or number.
    ++parse.component;
    parse.name.clear();
    Component cp;
    const bool good = ReadComponent(parse, table, cp);
    // Once the parse has failed, later components are still checked for their faults but no longer
    // added. Those added earlier stay, so the model is complete only when no error is returned.
    if (good && !parse.Failed()) model.components.push_back(std::move(cp));
  }
  return parse.Result();
}

}  // namespace rigidsum::model_file
