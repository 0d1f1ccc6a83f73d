// rigidsum.Components: a table of components made from arrays (or from any
// components) and given back as arrays; and the components of a call,
// whatever form they come in.
#include <cmath>
#include <cstdint>

#include "common.h"

namespace rigidsum_python {

using namespace pybind11::literals;

namespace {

// Keeps a table of components as columns and converts between columns, Component objects and dicts
// of arrays. Make builds a table from checked columns and FromComponents from objects; afterwards
// the table is only read. TableArrays lends out the raw column pointers, and its Fill turns rows
// back into components for indexing, expansion and the batches of compute(). For other bindings,
// TableArraysOf lends a table's columns without copying, while ComponentsOf turns whatever form a
// call was given into a vector of components. Pickling goes through ToArrays and back through
// FromMapping.
constexpr const char* COMPONENTS_DOC = R"doc(Components(components=())
--

A table of components, made once and never changed: compute(),
variants() and uncertainty() take it wherever they take a list of
Component, and read it where it lies, with no copy.

Components.from_arrays(code, rho, dims, p1, p2, p3, names=None, *,
rho_kind='rule', group='') makes one from arrays of shapes (N,), (N,),
(N, 5), (N, 3), (N, 3), (N, 3): the shape codes, rho, the dimensions a to
e, and the three points; names is None or N names; rho_kind and group are
N values or one for all (a model's components have them). to_arrays()
gives them back as a dict under the same names, which Components(dict)
and from_arrays(**arrays) take again; to_dataframe() and from_dataframe()
do the same with a pandas DataFrame, one row a component.
Components(iterable) copies Component objects (a list, a tuple, a
Reading). len(), indexing (a Component, a copy) and slicing (a Components)
work as on a tuple; Components pickle by their arrays, every number as it
is.)doc";

// The table: the arrays it was made from (shared, not copied, when they
// are float64, or int32 for the codes, in C order, as np.asarray shares
// them), read-only views of them, and the names.
struct ComponentsObject {
  // The length of this column is the table's size; the other columns must have as many rows, since
  // Fill indexes them without a check.
  py::array_t<std::int32_t> code;
  py::array_t<double> rho, dims, p1, p2, p3;
  // This pointer and the two below must be set in a finished table: the readers dereference them
  // without a null test. An entry beyond a vector's end is read as an empty name, 'rule' or no
  // group.
  std::shared_ptr<const std::vector<std::string>> names;
  std::shared_ptr<const std::vector<rigidsum::RhoKind>> kinds;  // empty: every one 'rule'
  std::shared_ptr<const std::vector<std::string>> groups;       // empty: in no group

  std::size_t size() const { return static_cast<std::size_t>(code.shape(0)); }
  // The column pointers borrow the arrays' memory, so this object must outlive their use.
  TableArrays Arrays() const {
    return {size(), code.data(), rho.data(), dims.data(), p1.data(), p2.data(), p3.data(), names, kinds, groups};
  }
};

// The keys Components(dict) accepts, the same nine that ToArrays writes; a new column has to be
// added in both places, or a table's own dict would be refused.
constexpr const char* const ARRAY_NAMES[] = {"code", "rho", "dims", "p1", "p2", "p3", "names", "rho_kind", "group"};

// The kinds of rho when its unit says what rho is: a mass is a weight, a
// mass per volume a density, whatever the 0.4 rule would make of its size;
// a kind given that says otherwise raises ValueError.
std::shared_ptr<const std::vector<rigidsum::RhoKind>> KindsOfUnit(const std::vector<rigidsum::RhoKind>& given,
                                                                  const ColumnUnit& unit, py::ssize_t n) {
  // Whatever is not a mass is taken for a density here, so the caller must have made sure that the
  // unit is one of the two.
  const bool mass = unit.kind == ColumnUnit::Mass;
  const rigidsum::RhoKind kind = mass ? rigidsum::RhoKind::Weight : rigidsum::RhoKind::Density;
  auto kinds = std::make_shared<std::vector<rigidsum::RhoKind>>(static_cast<std::size_t>(n), kind);
  // A given 'rule' gives way to the unit's kind. For rho in a density unit, the kinds 'rule',
  // 'weight' raise for index 1; 'rule', 'density' become two densities.
  for (std::size_t k = 0; k < given.size(); ++k) {
    if (given[k] != rigidsum::RhoKind::ByRule && given[k] != kind)
      throw py::value_error(ColumnField("rho") + " is in " + unit.text + ", " + (mass ? "a weight" : "a density") +
                            ", but rho_kind[" + std::to_string(k) + "] is '" + RhoKindName(given[k]) + "'");
  }
  return kinds;
}

ComponentsObject Make(py::handle code, py::handle rho, py::handle dims, py::handle p1, py::handle p2,
                      py::handle p3, py::handle names, py::handle rho_kind, py::handle group,
                      bool refuse_nan = true) {
  // No length is known yet. The same n goes through the column calls, so that they agree on one N,
  // and KindsOfUnit needs the result as its count.
  py::ssize_t n = -1;
  ComponentsObject t;
  // Quantities (pint's) in a model file's units are converted as a model's
  // values are; code and dims take none.
  ColumnUnit units[6];
  t.code = CodeColumn(Magnitude(code, "code", units[0]), n);
  // From the inside out: Magnitude separates the unit into units[1], RealColumn checks the shape
  // and NaN, and Converted applies the unit. The number after n is the row's width, 0 for a flat
  // column (N,).
  t.rho = Converted(RealColumn(Magnitude(rho, "rho", units[1]), "rho", n, 0, refuse_nan), units[1]);
  t.dims = RealColumn(Magnitude(dims, "dims", units[2]), "dims", n, 5, refuse_nan);
  t.p1 = Converted(RealColumn(Magnitude(p1, "p1", units[3]), "p1", n, 3, refuse_nan), units[3]);
  t.p2 = Converted(RealColumn(Magnitude(p2, "p2", units[4]), "p2", n, 3, refuse_nan), units[4]);
  t.p3 = Converted(RealColumn(Magnitude(p3, "p3", units[5]), "p3", n, 3, refuse_nan), units[5]);
  // The last argument differs between the two texts: a group may be given once for the whole
  // table, names may not.
  t.names = TextColumn(names, "names", n, false);
  // Must come before the unit test below, which compares these kinds with the unit of rho and
  // replaces them. For other units of rho they stay as given.
  t.kinds = KindColumn(rho_kind, n);
  t.groups = TextColumn(group, "group", n, true);
  if (units[1].kind == ColumnUnit::Mass || units[1].kind == ColumnUnit::Density)
    t.kinds = KindsOfUnit(*t.kinds, units[1], n);
  return t;
}

py::object FromArrays(py::handle code, py::handle rho, py::handle dims, py::handle p1, py::handle p2,
                      py::handle p3, py::handle names, py::handle rho_kind, py::handle group) {
  // refuse_nan keeps its default, true, so a NaN from the caller raises ValueError.
  return py::cast(Make(code, rho, dims, p1, p2, p3, names, rho_kind, group));
}

// A table of the given components, copied.
py::object FromComponents(const std::vector<Component>& parts) {
  const auto n = static_cast<py::ssize_t>(parts.size());
  py::array_t<std::int32_t> code(n);
  py::array_t<double> rho(n), dims({n, py::ssize_t{5}});
  // Three separate constructions, because a copy of a py::array refers to the same buffer and the
  // three points would overwrite one another.
  py::array_t<double> points[] = {py::array_t<double>({n, py::ssize_t{3}}), py::array_t<double>({n, py::ssize_t{3}}),
                                  py::array_t<double>({n, py::ssize_t{3}})};
  auto names = std::make_shared<std::vector<std::string>>();
  auto kinds = std::make_shared<std::vector<rigidsum::RhoKind>>();
  auto groups = std::make_shared<std::vector<std::string>>();
  names->reserve(parts.size());
  // A first pass finds out whether kinds or groups are needed at all. If no component departs from
  // the default the vector stays empty; if one does, it gets an entry for each component, so that
  // positions match: groups "", "A", "" for three components with only the second in a group.
  bool any_kind = false, any_group = false;
  for (const Component& c : parts) {
    any_kind = any_kind || c.rho_kind != rigidsum::RhoKind::ByRule;
    any_group = any_group || !c.group.empty();
  }
  // Write pointers are taken while the arrays are still writeable; the table below receives
  // read-only views of them.
  std::int32_t* cp = code.mutable_data();
  double *rp = rho.mutable_data(), *dp = dims.mutable_data();
  double* pp[] = {points[0].mutable_data(), points[1].mutable_data(), points[2].mutable_data()};
  for (py::ssize_t k = 0; k < n; ++k) {
    const Component& c = parts[k];
    cp[k] = c.code;
    rp[k] = c.rho;
    // Number fields 1 to 5 are the dimensions a to e, and the points follow from 6, three to a
    // point. For q = 1 and axis = 2 the field is 6 + 3 + 2 = 11, the z of p2, which for component
    // 4 goes to position 14 of that point's column.
    for (int f = 0; f < 5; ++f) dp[5 * k + f] = NumberFieldValue(c, 1 + f);
    for (int q = 0; q < 3; ++q)
      for (int axis = 0; axis < 3; ++axis) pp[q][3 * k + axis] = NumberFieldValue(c, 6 + 3 * q + axis);
    names->push_back(c.name);
    if (any_kind) kinds->push_back(c.rho_kind);
    if (any_group) groups->push_back(c.group);
  }
  ComponentsObject t;
  t.code = ReadOnly<std::int32_t>(code);
  t.rho = ReadOnly<double>(rho), t.dims = ReadOnly<double>(dims);
  t.p1 = ReadOnly<double>(points[0]), t.p2 = ReadOnly<double>(points[1]), t.p3 = ReadOnly<double>(points[2]);
  t.names = std::move(names);
  t.kinds = std::move(kinds);
  t.groups = std::move(groups);
  return py::cast(std::move(t));
}

// Copies the whole table into components, so its cost grows with the table even if the caller
// wants a few rows.
std::vector<Component> Expanded(const ComponentsObject& t) {
  std::vector<Component> out(t.size());
  t.Arrays().Fill(out.data(), 0, out.size());
  // Names are set here because Fill leaves them alone; a table without names keeps the empty ones.
  for (std::size_t k = 0; k < out.size() && k < t.names->size(); ++k) out[k].name = (*t.names)[k];
  return out;
}

py::dict ToArrays(const ComponentsObject& t) {
  py::dict out;
  // Copies, since the table's own arrays are read-only and may share memory with the caller's; a
  // NumPy copy is writeable and independent.
  out["code"] = t.code.attr("copy")();
  out["rho"] = t.rho.attr("copy")(), out["dims"] = t.dims.attr("copy")();
  out["p1"] = t.p1.attr("copy")(), out["p2"] = t.p2.attr("copy")(), out["p3"] = t.p3.attr("copy")();
  py::list names(t.size());
  // The list has one entry per component even if the table has no names, so that from_arrays()
  // accepts it as N names.
  for (std::size_t k = 0; k < t.size(); ++k) names[k] = k < t.names->size() ? TextObject((*t.names)[k]) : py::str("");
  out["names"] = names;
  // Both as NumPy arrays of str: rho's kinds by name, the groups as objects,
  // so that a group whose bytes are not UTF-8 comes back as it was.
  py::list kinds(t.size()), groups(t.size());
  for (std::size_t k = 0; k < t.size(); ++k) {
    kinds[k] = py::str(RhoKindName(k < t.kinds->size() ? (*t.kinds)[k] : rigidsum::RhoKind::ByRule));
    groups[k] = k < t.groups->size() ? TextObject((*t.groups)[k]) : py::str("");
  }
  py::module_ np = py::module_::import("numpy");
  // Seven characters hold the longest kind, 'density'. Naming the dtype also keeps the array one
  // of str for an empty table, where NumPy would otherwise choose float64.
  out["rho_kind"] = np.attr("array")(kinds, "dtype"_a = "<U7");
  out["group"] = np.attr("array")(groups, "dtype"_a = "object");
  return out;
}

// Components(dict): the arrays of to_arrays(), by name. A pickle's arrays
// keep the NaN a model file gave (`refuse_nan` false).
py::object FromMapping(py::handle mapping, bool refuse_nan = true) {
  py::dict d = py::reinterpret_borrow<py::dict>(mapping);
  // Unknown keys are looked for before missing ones, so a misspelt 'roh' is reported by that name
  // and not as a missing 'rho'.
  for (auto item : d) {
    const std::string key = py::str(item.first);
    bool known = false;
    for (const char* name : ARRAY_NAMES) known = known || key == name;
    if (!known) throw py::type_error("Components(): unknown array '" + key + "'");
  }
  for (const char* name : ARRAY_NAMES)
    if (!d.contains(name) && std::string(name) != "names" && std::string(name) != "rho_kind" &&
        std::string(name) != "group")
      throw py::type_error(std::string("Components(): the array '") + name + "' is missing");
  // The defaults passed below are those of from_arrays(): no names, 'rule' and the empty group.
  auto optional = [&d](const char* name, py::object otherwise) {
    return d.contains(name) ? py::object(d[name]) : otherwise;
  };
  return py::cast(Make(d["code"], d["rho"], d["dims"], d["p1"], d["p2"], d["p3"], optional("names", py::none()),
                       optional("rho_kind", py::str("rule")), optional("group", py::str("")), refuse_nan));
}

py::object Item(const ComponentsObject& t, py::handle index) {
  const auto n = static_cast<py::ssize_t>(t.size());
  if (PySlice_Check(index.ptr())) {
    py::ssize_t start, stop, step, length;
    // Clips the bounds to the table and counts the items, so a slice past the end is shorter or
    // empty, not an error.
    if (PySlice_GetIndicesEx(index.ptr(), n, &start, &stop, &step, &length) != 0) throw py::error_already_set();
    std::vector<Component> all = Expanded(t), out;
    // Counts items and does not compare i with stop, so negative steps work too: with n = 5,
    // [::-2] has start 4 and length 3 and takes 4, 2, 0.
    for (py::ssize_t k = 0, i = start; k < length; ++k, i += step) out.push_back(all[i]);
    return FromComponents(out);
  }
  // Accepts whatever has __index__, NumPy integers included, and refuses floats.
  if (!PyIndex_Check(index.ptr()))
    throw py::type_error("Components indices must be integers or slices, not " + TypeName(index));
  // An integer too large for Py_ssize_t raises IndexError here and is not clipped.
  py::ssize_t i = PyNumber_AsSsize_t(index.ptr(), PyExc_IndexError);
  // -1 is both a valid index and the error return, so the pending exception has to be checked as
  // well.
  if (i == -1 && PyErr_Occurred()) throw py::error_already_set();
  // Counts from the end: with n = 5, -1 becomes 4, while -6 becomes -1 and fails the range test
  // below.
  if (i < 0) i += n;
  if (i < 0 || i >= n) throw py::index_error("Components index out of range");
  Component c;
  // Fills the one row i, without expanding the table.
  t.Arrays().Fill(&c, static_cast<std::size_t>(i), static_cast<std::size_t>(i) + 1);
  if (static_cast<std::size_t>(i) < t.names->size()) c.name = (*t.names)[i];
  return py::cast(std::move(c));
}

py::list ToList(const ComponentsObject& t) {
  std::vector<Component> all = Expanded(t);
  py::list out(all.size());
  // Moved, not copied again: `all` is already a private copy and is dropped on return.
  for (std::size_t k = 0; k < all.size(); ++k) out[k] = py::cast(std::move(all[k]));
  return out;
}

// Compares the expanded components, not the arrays, so an empty kinds vector equals one that
// spells out 'rule' for everyone, and a missing name equals an empty one.
bool SameTable(const ComponentsObject& x, const ComponentsObject& y) {
  if (x.size() != y.size()) return false;
  const std::vector<Component> a = Expanded(x), b = Expanded(y);
  for (std::size_t k = 0; k < a.size(); ++k) {
    if (a[k].name != b[k].name || a[k].code != b[k].code || a[k].rho_kind != b[k].rho_kind ||
        a[k].group != b[k].group)
      return false;
    // A plain comparison of numbers: NaN differs from itself, so a table holding one is not equal
    // even to its own copy, and 0.0 equals -0.0.
    for (int f = 0; f < NUMBER_FIELDS; ++f)
      if (NumberFieldValue(a[k], f) != NumberFieldValue(b[k], f)) return false;
  }
  return true;
}

}  // namespace

void TableArrays::Fill(Component* out, std::size_t begin, std::size_t end) const {
  for (std::size_t k = begin; k < end; ++k) {
    // `out` starts at the first row asked for, not at row 0: with begin = 100, row 102 goes to
    // out[2], its dimensions read from offset 510. The caller provides room for end - begin
    // components and keeps end within the table.
    Component& c = out[k - begin];
    c.code = code[k];
    c.rho = rho[k];
    const double* d = dims + 5 * k;
    c.a = d[0], c.b = d[1], c.c = d[2], c.d = d[3], c.e = d[4];
    c.p1 = {p1[3 * k], p1[3 * k + 1], p1[3 * k + 2]};
    c.p2 = {p2[3 * k], p2[3 * k + 1], p2[3 * k + 2]};
    c.p3 = {p3[3 * k], p3[3 * k + 1], p3[3 * k + 2]};
    c.rho_kind = k < kinds->size() ? (*kinds)[k] : rigidsum::RhoKind::ByRule;
    // Cleared explicitly because a caller may fill the same components again with another batch,
    // and a group from the earlier one would remain. The name is not touched.
    if (k < groups->size()) c.group = (*groups)[k];
    else c.group.clear();
  }
}

// Returns false and leaves `out` as it was for anything but a table. On true, the pointers in
// `out` point into `value`, which the caller must keep alive while using them.
bool TableArraysOf(py::handle value, TableArrays& out) {
  if (!py::isinstance<ComponentsObject>(value)) return false;
  out = value.cast<const ComponentsObject&>().Arrays();
  return true;
}

ComponentTable ComponentsOf(py::handle components, const char* caller) {
  if (py::isinstance<ComponentsObject>(components))
    return std::make_shared<const std::vector<Component>>(Expanded(components.cast<const ComponentsObject&>()));
  py::handle source = components;
  // A Reading hands over its list of components.
  if (py::handle list = ReadingComponents(components)) source = list;
  // Looked up once, before the loop over the items; PyObject_TypeCheck also accepts subclasses.
  PyTypeObject* type = reinterpret_cast<PyTypeObject*>(py::type::of<Component>().ptr());
  auto out = std::make_shared<std::vector<Component>>();
  // Checks the type before the cast, so the error can name the calling function and the item's
  // position. The component is copied into the vector, which stays independent of the Python
  // object.
  auto append = [&](py::handle item, std::size_t index) {
    if (!PyObject_TypeCheck(item.ptr(), type))
      throw py::type_error(std::string(caller) + ": item " + std::to_string(index) + " is " + TypeName(item) +
                           ", not rigidsum.Component");
    out->push_back(item.cast<const Component&>());
  };
  if (PyList_Check(source.ptr()) || PyTuple_Check(source.ptr())) {
    // For a list or tuple this is a new reference to the object itself, not a copy; it keeps the
    // container alive during the loop.
    py::object fast = py::reinterpret_steal<py::object>(PySequence_Fast(source.ptr(), ""));
    const py::ssize_t n = PySequence_Fast_GET_SIZE(fast.ptr());
    out->reserve(static_cast<std::size_t>(n));
    // A list may change while its items are cast; re-read its size each time.
    for (py::ssize_t i = 0; i < PySequence_Fast_GET_SIZE(fast.ptr()); ++i)
      append(PySequence_Fast_GET_ITEM(fast.ptr(), i), static_cast<std::size_t>(i));
    return out;
  }
  // A lone Component gets this message as well, which tells the caller that a sequence is wanted.
  if (py::isinstance<Component>(source) || !py::isinstance<py::iterable>(source))
    throw py::type_error(std::string(caller) + " takes Components, a Reading or a sequence of Component, not " +
                         TypeName(source));
  std::size_t i = 0;
  // Takes one pass over the iterable, so a generator works and is used up.
  for (py::handle item : py::reinterpret_borrow<py::iterable>(source)) append(item, i++);
  return out;
}

void BindComponents(py::module_& m) {
  py::class_<ComponentsObject> cls(m, "Components", py::is_final(), COMPONENTS_DOC);
  cls.def_static(
      "__new__",
      [](py::handle, py::handle components) -> py::object {
        // Tested before the general path: a dict is iterable too, and would be read there as a
        // sequence of its keys.
        if (PyDict_Check(components.ptr())) return FromMapping(components);
        // A table never changes, so the same object can be returned in place of a copy.
        if (py::isinstance<ComponentsObject>(components)) return py::reinterpret_borrow<py::object>(components);
        return FromComponents(*ComponentsOf(components, "Components()"));
      },
      py::arg("cls"), py::arg("components") = py::tuple(),
      "__new__(cls, components=())\n--\n\nThe table of the given components: Component objects (copied), a "
      "Reading, another Components, or the dict of arrays that to_arrays() gives.");
  // Python calls __init__ with the same arguments after __new__ has returned an instance. Without
  // this definition pybind11's default would raise that the class has no constructor.
  cls.def(
      "__init__", [](py::handle, const py::args&, const py::kwargs&) {},
      "__init__(self, components=())\n--\n\nNothing: __new__ made the table from the same argument.");
  cls.def_static("from_arrays", &FromArrays, py::arg("code"), py::arg("rho"), py::arg("dims"), py::arg("p1"),
                 py::arg("p2"), py::arg("p3"), py::arg("names") = py::none(), py::kw_only(),
                 py::arg("rho_kind") = "rule", py::arg("group") = "",
                 "from_arrays(code, rho, dims, p1, p2, p3, names=None, *, rho_kind='rule', group='')\n--\n\n"
                 "The table of N components from arrays: code (N,) of whole numbers of 32 bits, rho (N,), "
                 "dims (N, 5) for a to e, p1, p2, p3 (N, 3), names None or N str; rho_kind N of 'rule', "
                 "'density', 'weight' (or rigidsum.RhoKind), or one for every component; group N str, or one "
                 "for every component. Every value is checked: an array of the wrong shape or kind raises "
                 "ValueError or TypeError, a NaN ValueError naming its place.");
  cls.def("to_arrays", &ToArrays,
          "to_arrays(self, /)\n--\n\nThe components as a dict of arrays (new ones, yours): code (N,) int32, "
          "rho (N,), dims (N, 5), p1, p2, p3 (N, 3), names, a list of N str, rho_kind (N,) of 'rule', "
          "'density' or 'weight', and group (N,) of str (dtype object): from_arrays(**arrays) makes the "
          "same table.");
  cls.def("to_list", &ToList, "to_list(self, /)\n--\n\nThe components as a list of Component (copies).");
  cls.def("__len__", [](const ComponentsObject& c) { return c.size(); },
          "__len__(self, /)\n--\n\nThe number of components.");
  cls.def("__getitem__", &Item,
          "__getitem__(self, index, /)\n--\n\nComponent number index (a copy), or a Components for a slice.");
  // Builds the full list of copies first and iterates over that list.
  cls.def(
      "__iter__", [](const ComponentsObject& c) { return ToList(c).attr("__iter__")(); },
      "__iter__(self, /)\n--\n\nIterates over copies of the components.");
  cls.def(
      "__eq__",
      [](const ComponentsObject& c, py::handle other) -> py::object {
        // NotImplemented lets Python try the other operand's __eq__ and then fall back on
        // identity, so comparing a table with a number gives False and does not raise.
        if (!py::isinstance<ComponentsObject>(other)) return py::reinterpret_borrow<py::object>(Py_NotImplemented);
        return py::bool_(SameTable(c, other.cast<const ComponentsObject&>()));
      },
      "__eq__(self, other, /)\n--\n\nEqual when every component is.");
  // Equality goes by value and there is no hash to match it, so hash() raises TypeError and a
  // table cannot be a dict key or a set member.
  cls.attr("__hash__") = py::none();
  cls.def(
      "__repr__", [](const ComponentsObject& c) { return "<rigidsum.Components: " + std::to_string(c.size()) + " components>"; },
      "__repr__(self, /)\n--\n\nThe number of components.");
  cls.def(
      "__reduce__",
      [](py::handle self) {
        // A pickle stores this function by module and name, so both must stay importable for
        // existing pickles to load.
        py::object rebuild = py::module_::import("rigidsum._state").attr("components_from_state");
        return py::make_tuple(rebuild, py::make_tuple(ToArrays(self.cast<const ComponentsObject&>())));
      },
      "__reduce__(self, /)\n--\n\nPickles as _components_from_state(its arrays), every number as it is.");
  // The false lets NaN through: otherwise a table that holds one could be pickled but not loaded
  // again.
  m.def(
      "_components_from_state", [](py::handle arrays) { return FromMapping(arrays, false); }, py::arg("arrays"),
      "_components_from_state(arrays)\n--\n\nThe Components of a pickle: the dict of to_arrays(), checked as "
      "Components(dict) checks it but for NaN, which a model file can give.");
}

}  // namespace rigidsum_python
