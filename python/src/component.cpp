// rigidsum.Component: one component as an input file gives it, every field
// checked when it is set.
#include "common.h"

namespace rigidsum_python {

namespace {

// The first line and the "--" under it follow CPython's signature convention: inspect.signature()
// and help() read the parameters from there, and the text after it becomes __doc__. Nothing ties
// these defaults to the py::arg defaults of __new__ in BindComponent, so change both together.
constexpr const char* COMPONENT_DOC = R"doc(Component(name='', code=0, rho=0.0, a=0.0, b=0.0, c=0.0, d=0.0, e=0.0, p1=(0, 0, 0), p2=(0, 0, 0), p3=(0, 0, 0), rho_kind='rule', group='')
--

One component of a structure, as three lines of an input file give it, or
a model file's [[component]] table (with its rho_kind and group).

Lengths are in inches, weights in pounds, densities in lb/in^3. What rho and
a to e mean depends on the shape code (docs/shapes.md). Every field can be
read and set; each value is checked when it is set: a wrong type raises
TypeError, a NaN or a value out of range ValueError. Points are tuples
(x, y, z); give any sequence of three numbers. Components pickle and copy,
and compare equal when every field is equal.)doc";

// A Python attribute name and its docstring. The name also ends the "Component.x" label that error
// messages carry.
struct FieldDoc {
  const char* name;
  const char* doc;
};

// Row i describes DIMENSIONS[i]: the two are matched by position alone, so a row moved here
// without its pointer would bind a name to another member.
constexpr FieldDoc DIMENSION_DOCS[] = {
    {"rho", "Density (lb/in^3) or, for some codes, the weight (lb): the shape code says which (float)."},
    {"a", "First dimension, in (or a section property), as the shape code says (float)."},
    {"b", "Second dimension, in, as the shape code says (float)."},
    {"c", "Third dimension, in, as the shape code says (float)."},
    {"d", "Fourth dimension, in, as the shape code says (float)."},
    {"e", "Fifth dimension, in, as the shape code says (float)."},
};

// Members by index, so that one loop can set, bind or restore them all. The index is also the
// field number that NumberField takes for 0 to 5.
double Component::*const DIMENSIONS[] = {&Component::rho, &Component::a, &Component::b,
                                         &Component::c,   &Component::d, &Component::e};

// Matched by position with POINTS, as DIMENSION_DOCS is with DIMENSIONS.
constexpr FieldDoc POINT_DOCS[] = {
    {"p1", "P1, (x, y, z) in inches in the structure's axes: the shape's reference point."},
    {"p2", "P2, (x, y, z) in inches: the element's x axis runs from P1 towards P2."},
    {"p3", "P3, (x, y, z) in inches: with P1 and P2 fixes the element's x-y plane; "
           "(0, 0, 0) asks for the default third point."},
};

// The order counts for NumberField too, which picks the point as (field - 6) / 3.
Vec3 Component::*const POINTS[] = {&Component::p1, &Component::p2, &Component::p3};

// The keywords that replace() takes. Each must be an attribute with a setter, since replace()
// assigns through it; the read-only "shape" is therefore left out.
constexpr const char* const FIELD_NAMES[] = {"name", "code", "rho", "a", "b", "c", "d", "e", "p1", "p2", "p3",
                                             "rho_kind", "group"};

// A new tuple at each call, not a view: Python code can't change a coordinate in place and has to
// assign the whole point.
py::tuple PointTuple(const Vec3& p) { return py::make_tuple(p.x, p.y, p.z); }

// Builds into a local, so a field that is refused throws before any Python object exists. Fields
// are checked in the order below, and the first bad one gives the message: with both rho_kind and
// a wrong, the error is about rho_kind.
Component MakeComponent(py::handle name, py::handle code, py::handle rho, py::handle a, py::handle b,
                        py::handle c, py::handle d, py::handle e, py::handle p1, py::handle p2,
                        py::handle p3, py::handle rho_kind, py::handle group) {
  Component cp;
  cp.rho_kind = RhoKindValue(rho_kind, "Component.rho_kind");
  cp.group = TextBytes(group, "Component.group");
  cp.name = TextBytes(name, "Component.name");
  cp.code = CodeValue(code);
  // In the order of DIMENSIONS: for i = 2, b is checked as "Component.b" and stored in cp.b.
  const py::handle dims[] = {rho, a, b, c, d, e};
  for (int i = 0; i < 6; ++i)
    cp.*DIMENSIONS[i] = RealValue(dims[i], std::string("Component.") + DIMENSION_DOCS[i].name);
  const py::handle points[] = {p1, p2, p3};
  for (int i = 0; i < 3; ++i)
    cp.*POINTS[i] = PointValue(points[i], std::string("Component.") + POINT_DOCS[i].name);
  return cp;
}

// Numbers compare by ==, with no tolerance: 0.0 equals -0.0, and a component holding a NaN is not
// equal even to itself.
bool SameComponent(const Component& x, const Component& y) {
  bool same = x.name == y.name && x.code == y.code && x.rho_kind == y.rho_kind && x.group == y.group;
  for (int k = 0; k < NUMBER_FIELDS; ++k) same = same && NumberFieldValue(x, k) == NumberFieldValue(y, k);
  return same;
}

py::str ComponentRepr(const Component& cp) {
  // Python's own formatting, so floats read as Python writes them. The !r on the name matters:
  // repr() escapes lone surrogates, which the cast to std::string could not encode as UTF-8. The
  // closing parenthesis waits until the optional fields are added.
  std::string text = py::str("Component(name={!r}, code={}, rho={!r}, a={!r}, b={!r}, c={!r}, d={!r}, e={!r}, "
                             "p1={!r}, p2={!r}, p3={!r}")
                         .format(TextObject(cp.name), cp.code, cp.rho, cp.a, cp.b, cp.c, cp.d, cp.e,
                                 PointTuple(cp.p1), PointTuple(cp.p2), PointTuple(cp.p3))
                         .cast<std::string>();
  // A model's two fields, only where they are not an input file's.
  if (cp.rho_kind != rigidsum::RhoKind::ByRule) text += std::string(", rho_kind='") + RhoKindName(cp.rho_kind) + "'";
  if (!cp.group.empty()) text += py::str(", group={!r}").format(TextObject(cp.group)).cast<std::string>();
  return py::str(text + ")");
}

// `self` of a method called through the class, checked: Component.name.fget(5).
Component& Held(py::handle self) {
  // Tested here because the bound functions take plain handles, which accept any object; the cast
  // alone would fail with pybind11's RuntimeError instead of a TypeError that names the type.
  if (!py::isinstance<Component>(self)) throw py::type_error("expected rigidsum.Component, not " + TypeName(self));
  // A reference into the Python object, not a copy: the setters write through it, and it is good
  // only while `self` is alive.
  return self.cast<Component&>();
}

// Pickles as a call of _component_from_state: the name and group as bytes,
// so that every byte comes back, and every number as it is, a NaN that a
// model file gave included.
py::tuple ComponentReduce(py::handle self) {
  const Component& cp = Held(self);
  // Pickle stores a function by module and name, not by its code, so existing pickles load only
  // while this name can still be imported.
  py::object rebuild = py::module_::import("rigidsum._state").attr("component_from_state");
  return py::make_tuple(rebuild,
                        py::make_tuple(py::bytes(cp.name), cp.code, cp.rho, cp.a, cp.b, cp.c, cp.d, cp.e,
                                       PointTuple(cp.p1), PointTuple(cp.p2), PointTuple(cp.p3),
                                       RhoKindName(cp.rho_kind), py::bytes(cp.group)));
}

// The component of a pickle: the fields of ComponentReduce, taken as they
// are (a NaN is not refused: it was in the component pickled).
Component ComponentFromState(const py::args& state) {
  // Checked before any indexing. The positions are those of ComponentReduce: 0 name, 1 code, 2 to
  // 7 rho to e, 8 to 10 the points, 11 rho_kind, 12 group. A change to one function needs the same
  // change in the other.
  if (state.size() != 13) throw py::value_error("_component_from_state(): a component has 13 fields");
  // A plain cast instead of RealValue, which refuses NaN.
  auto number = [](py::handle v) { return v.cast<double>(); };
  auto point = [&number](py::handle v) {
    py::tuple t = py::reinterpret_borrow<py::object>(v).cast<py::tuple>();
    if (t.size() != 3) throw py::value_error("_component_from_state(): a point has 3 coordinates");
    return Vec3{number(t[0]), number(t[1]), number(t[2])};
  };
  Component cp;
  cp.name = TextBytes(state[0], "Component.name");
  cp.code = CodeValue(state[1]);
  const double values[] = {number(state[2]), number(state[3]), number(state[4]),
                           number(state[5]), number(state[6]), number(state[7])};
  for (int i = 0; i < 6; ++i) cp.*DIMENSIONS[i] = values[i];
  for (int i = 0; i < 3; ++i) cp.*POINTS[i] = point(state[8 + i]);
  cp.rho_kind = RhoKindValue(state[11], "Component.rho_kind");
  cp.group = TextBytes(state[12], "Component.group");
  return cp;
}

// Changes go through the Python setters of a copy, so they get the same checks and messages as an
// assignment. `self` stays as it was, and when a value is refused the half-changed copy is
// dropped.
py::object ComponentReplace(py::handle self, const py::kwargs& changes) {
  py::object copy = py::cast(Component(Held(self)));
  for (auto [key, value] : changes) {
    const std::string k = py::str(key);
    bool known = false;
    // Looked up in the list and not by hasattr(), which would also accept methods and read-only
    // attributes: replace(shape='tube') must be reported as an unknown field.
    for (const char* f : FIELD_NAMES) known = known || k == f;
    if (!known) throw py::type_error("Component.replace() got an unknown field '" + k + "'");
    copy.attr(key) = value;
  }
  return copy;
}

}  // namespace

// The one place where the three words are spelled for conversion: RhoKindValue compares its input
// with these, so what this returns can be read back.
const char* RhoKindName(rigidsum::RhoKind kind) {
  switch (kind) {
    case rigidsum::RhoKind::ByRule: return "rule";
    case rigidsum::RhoKind::Density: return "density";
    case rigidsum::RhoKind::Weight: return "weight";
  }
  // Reached only for a value outside the three enumerators; the function still has to return
  // something.
  return "rule";
}

// Text goes straight to the comparison, without importing rigidsum; an enum member comes back
// through here with its `value`. The match is exact, so 'Density' raises ValueError, while bytes,
// even b'density', raise TypeError.
rigidsum::RhoKind RhoKindValue(py::handle value, const std::string& field) {
  // A rigidsum.RhoKind by its value.
  if (!PyUnicode_Check(value.ptr()) && !PyBytes_Check(value.ptr()) && py::hasattr(value, "value") &&
      py::isinstance(value, py::module_::import("rigidsum").attr("RhoKind")))
    return RhoKindValue(value.attr("value"), field);
  if (!PyUnicode_Check(value.ptr()))
    throw py::type_error(field + " must be 'rule', 'density' or 'weight', not " + TypeName(value));
  Py_ssize_t size = 0;
  const char* text = PyUnicode_AsUTF8AndSize(value.ptr(), &size);
  // A str with lone surrogates has no UTF-8 form, and the call above leaves a Python error set. It
  // is cleared first because repr() must not run with an error pending; repr() then shows the text
  // with escapes.
  if (!text) {
    PyErr_Clear();
    throw py::value_error(field + " must be 'rule', 'density' or 'weight', not " + std::string(py::repr(value)));
  }
  // Built with its size, so a NUL inside the text counts: 'rule\0' does not pass for 'rule'.
  const std::string name(text, static_cast<std::size_t>(size));
  for (rigidsum::RhoKind k : {rigidsum::RhoKind::ByRule, rigidsum::RhoKind::Density, rigidsum::RhoKind::Weight})
    if (name == RhoKindName(k)) return k;
  throw py::value_error(field + " must be 'rule', 'density' or 'weight', not '" + name + "'");
}

// Entry i names what NumberField(c, i) returns, so the two orders must agree.
const char* const NUMBER_FIELD_NAMES[NUMBER_FIELDS] = {"rho",  "a",    "b",    "c",    "d",
                                                      "e",    "p1.x", "p1.y", "p1.z", "p2.x",
                                                      "p2.y", "p2.z", "p3.x", "p3.y", "p3.z"};

// Fields from 6 up are coordinates, three to a point. Field 10 gives (10 - 6) / 3 = 1, P2, and (10
// - 6) % 3 = 1, y: "p2.y" in the names. `field` is not checked and must be 0 to NUMBER_FIELDS - 1.
double& NumberField(Component& c, int field) {
  if (field < 6) return c.*DIMENSIONS[field];
  Vec3& p = c.*POINTS[(field - 6) / 3];
  switch ((field - 6) % 3) {
    case 0: return p.x;
    case 1: return p.y;
    default: return p.z;
  }
}

// The const_cast lets reading share NumberField's indexing; the reference is only read, so a const
// component is not changed.
double NumberFieldValue(const Component& c, int field) { return NumberField(const_cast<Component&>(c), field); }

void BindComponent(py::module_& m) {
  // Final, so Python code cannot subclass it. The methods and setters below take py::handle, not
  // C++ types, so that pybind11 lets every value through and the checks here can name the field in
  // their errors.
  py::class_<Component> cls(m, "Component", py::is_final(), COMPONENT_DOC);
  // __new__ makes the whole component, so that no Component is ever
  // without its value; __init__ then has nothing left to do.
  cls.def_static(
      "__new__",
      [](py::handle, py::handle name, py::handle code, py::handle rho, py::handle a, py::handle b, py::handle c,
         py::handle d, py::handle e, py::handle p1, py::handle p2, py::handle p3, py::handle rho_kind,
         py::handle group) { return MakeComponent(name, code, rho, a, b, c, d, e, p1, p2, p3, rho_kind, group); },
      py::arg("cls"), py::arg("name") = "", py::arg("code") = 0, py::arg("rho") = 0.0, py::arg("a") = 0.0,
      py::arg("b") = 0.0, py::arg("c") = 0.0, py::arg("d") = 0.0, py::arg("e") = 0.0,
      py::arg("p1") = py::make_tuple(0, 0, 0), py::arg("p2") = py::make_tuple(0, 0, 0),
      py::arg("p3") = py::make_tuple(0, 0, 0), py::arg("rho_kind") = "rule", py::arg("group") = "",
      "__new__(cls, name='', code=0, rho=0.0, a=0.0, b=0.0, c=0.0, d=0.0, e=0.0, p1=(0, 0, 0), p2=(0, 0, 0), "
      "p3=(0, 0, 0), rho_kind='rule', group='')\n--\n\nMakes the component from its fields, every one checked.");
  // Python calls __init__ with the arguments that __new__ got, so it has to accept them all.
  // Calling it again on a finished component changes nothing.
  cls.def(
      "__init__", [](py::handle, const py::args&, const py::kwargs&) {},
      "__init__(self, name='', code=0, rho=0.0, a=0.0, b=0.0, c=0.0, d=0.0, e=0.0, p1=(0, 0, 0), p2=(0, 0, 0), "
      "p3=(0, 0, 0), rho_kind='rule', group='')\n--\n\nNothing: __new__ made the component from the same arguments.");
  // As in every setter here, the value is converted before it is stored: when it is refused, the
  // field keeps its old value.
  cls.def_property(
      "name", [](py::handle self) { return TextObject(Held(self).name); },
      [](py::handle self, py::handle v) { Held(self).name = TextBytes(v, "Component.name"); },
      "The name (str): the name line without its trailing blanks. Bytes that are not UTF-8 "
      "show as lone surrogates (the 'surrogateescape' handler) and are written back unchanged.");
  cls.def_property(
      "code", [](py::handle self) { return Held(self).code; },
      [](py::handle self, py::handle v) { Held(self).code = CodeValue(v); },
      "The shape code (int of 32 bits): 1 point mass, 2 tube, 3 cone frustum, 4 torus, 5 straight "
      "bar, 6 thin ring, 7 spherical cap shell, 8 sphere, 9 hemisphere, 10 box, 11 trapezoidal "
      "plate, 12 panel pair, 13 curved shell panel; any other code gives a component of no weight.");
  // The lambdas outlive the loop, so they capture the member pointer and the label by value.
  for (int i = 0; i < 6; ++i) {
    double Component::*field = DIMENSIONS[i];
    const std::string label = std::string("Component.") + DIMENSION_DOCS[i].name;
    cls.def_property(
        DIMENSION_DOCS[i].name, [field](py::handle self) { return Held(self).*field; },
        [field, label](py::handle self, py::handle v) { Held(self).*field = RealValue(v, label); },
        DIMENSION_DOCS[i].doc);
  }
  for (int i = 0; i < 3; ++i) {
    Vec3 Component::*field = POINTS[i];
    const std::string label = std::string("Component.") + POINT_DOCS[i].name;
    cls.def_property(
        POINT_DOCS[i].name, [field](py::handle self) { return PointTuple(Held(self).*field); },
        [field, label](py::handle self, py::handle v) { Held(self).*field = PointValue(v, label); },
        POINT_DOCS[i].doc);
  }
  cls.def_property(
      "rho_kind", [](py::handle self) { return std::string(RhoKindName(Held(self).rho_kind)); },
      [](py::handle self, py::handle v) { Held(self).rho_kind = RhoKindValue(v, "Component.rho_kind"); },
      "What rho is where the shape takes a weight or a density: 'rule' (an input file's: a weight above "
      "0.4, a density otherwise), or 'density' or 'weight' whatever its size (a model's).");
  cls.def_property(
      "group", [](py::handle self) { return TextObject(Held(self).group); },
      [](py::handle self, py::handle v) { Held(self).group = TextBytes(v, "Component.group"); },
      "The group path (str), e.g. 'wing/left', which counts in 'wing/left' and in 'wing'; '' for none.");
  // Worked out from the code at each read, so it follows a change of code; it has no setter.
  cls.def_property_readonly(
      "shape", [](py::handle self) { return std::string(rigidsum::ShapeName(Held(self).code)); },
      "The name of the shape code, e.g. 'tube' ('no shape' outside 1 to 13).");
  cls.def("replace", &ComponentReplace,
          "replace(self, /, **fields)\n--\n\nA copy with the given fields changed, e.g. "
          "tank.replace(rho=65.0).");
  cls.def(
      "__eq__",
      [](py::handle self, py::handle other) -> py::object {
        // NotImplemented, not False, lets Python ask the other operand; if neither knows the
        // answer, == falls back to identity and gives False.
        if (!py::isinstance<Component>(other)) return py::reinterpret_borrow<py::object>(Py_NotImplemented);
        return py::bool_(SameComponent(Held(self), Held(other)));
      },
      "__eq__(self, other, /)\n--\n\nEqual when the names and codes are equal and every number compares equal.");
  cls.attr("__hash__") = py::none();  // mutable
  cls.def(
      "__repr__", [](py::handle self) { return ComponentRepr(Held(self)); },
      "__repr__(self, /)\n--\n\nComponent(...) with every field, as code that makes it again.");
  cls.def(
      "__copy__", [](py::handle self) { return Component(Held(self)); },
      "__copy__(self, /)\n--\n\nA new Component with the same fields.");
  // The memo is ignored: copying the C++ value is all there is to do, the same as in __copy__.
  cls.def(
      "__deepcopy__", [](py::handle self, py::handle) { return Component(Held(self)); },
      "__deepcopy__(self, memo, /)\n--\n\nA new Component with the same fields.");
  cls.def("__reduce__", &ComponentReduce,
          "__reduce__(self, /)\n--\n\nPickles as _component_from_state(name as bytes, code, ..., p3, rho_kind, "
          "group as bytes), every number as it is.");
  // Takes *args, so pybind11 does not check how many there are; ComponentFromState does.
  m.def("_component_from_state", &ComponentFromState,
        "_component_from_state(*fields)\n--\n\nThe Component of a pickle (Component.__reduce__): the fields as "
        "Component() takes them, a NaN kept.");
}

}  // namespace rigidsum_python
