// rigidsum.Results and rigidsum.ComponentResults: the library's results as
// read-only NumPy arrays, built on first use, in the library's units or,
// after si(), in kg, m and kg*m^2 through the library's conversions.
#include <algorithm>
#include <limits>

#include "common.h"

namespace rigidsum_python {

using rigidsum::Mat3;
using rigidsum::PrincipalAxes;

namespace {

// The signature on the first line matches the __new__ bound in BindResults: the optional state is
// what pickling supplies.
constexpr const char* RESULTS_DOC = R"doc(Results(state=None)
--

The results of a computation, as compute() and run() return them.

In the library's units unless si() made them: weights in lb, lengths in in,
inertias in slug*ft^2 (lb*in^2 / 4632, as the report prints them).
Off-diagonal inertia terms are elements of the inertia tensor, that is minus
the product integrals: Ixy = -integral of (x - xbar)(y - ybar) dm.

weight             float, the structure's weight
cg                 (3,) the centre of gravity (x, y, z); NaN for a weight of 0
inertia_origin     (3, 3) the inertia tensor about the axes through the origin
inertia_cg         (3, 3) the inertia tensor about the CG
groups             list of dicts: each group's path, count, weight, cg,
                   inertia_cg and inertia_origin (a model's groups)
principal_moments  (3,) ascending; NaN unless ierr is 0
principal_axes     (3, 3) direction cosines, column k the axis of moment k;
                   NaN unless ierr is 0
ierr               0, or the 1-based index of the eigenvalue whose iteration
                   reached the limit
problems           the structure's problems, an int of StructureProblem bits
components         per component: weight (n,), cg (n, 3), inertia (n, 3, 3)
                   about each one's own CG, own_moments (n, 3), problems (n,)
warnings           list of (component number from 1, cause): the console
                   program's warnings on the components
system_warnings    list of str: the console program's warnings on the
                   structure
fp_exceptions      tuple of the floating-point exceptions the computation
                   raised: 'invalid', 'divide_by_zero', 'overflow',
                   'underflow', 'denormal'

Arrays are read-only and built once, on first use, from the library's values
with no arithmetic (si() converts each value with the library's functions).
Results pickle field by field, so that a task on another process or machine
can return them.)doc";

// The value behind ComponentResults. It shares ownership of the data, so it stays usable after the
// Results it came from is gone. Each array slot starts as a null handle, which is not None, and
// Cached fills it on first access. The unit flag must not change once a slot is filled, or the
// stored array would be in the wrong units.
struct ComponentArrays {
  std::shared_ptr<const ResultsData> data;
  bool si = false;
  py::object weight, cg, inertia, own_moments, problems;  // built on first use
};

// The value behind Results. One block of constant data can serve several of these, such as a
// result and what its si() returns, but each has its own slots because the arrays differ in units.
// The data pointer must be set before the object reaches Python: the properties dereference it
// without a test.
struct ResultsObject {
  std::shared_ptr<const ResultsData> data;
  bool si = false;
  py::object cg, inertia_origin, inertia_cg, principal_moments, principal_axes, components;
};

// A quiet NaN passes through arithmetic and conversions without raising the invalid exception.
constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();

// Sets the array read-only: it is shared by every use of the results.
py::array Frozen(py::array a) {
  // The parameter is another reference to the same NumPy array, so the flag is set on the caller's
  // array, not on a copy. Freezing has to come last: pybind11's mutable_data() throws once an
  // array is not writeable.
  a.attr("setflags")(py::arg("write") = false);
  return a;
}

// Writes nine values in row-major order, the default layout of the arrays made here. Row 1, column
// 2 goes to t[5].
void FillTensor(double* t, const Mat3& m, Quantity q, bool si) {
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) t[3 * row + col] = InUnits(rigidsum::At(m, row, col), q, si);
}

// Writes three consecutive values, so p must have room for them.
void FillVector(double* p, const Vec3& v, Quantity q, bool si) {
  p[0] = InUnits(v.x, q, si), p[1] = InUnits(v.y, q, si), p[2] = InUnits(v.z, q, si);
}

// Makes a new array on each call. Keeping it is up to the caller: the Results properties do so
// through Cached, Groups does not.
py::array Vector3(const Vec3& v, Quantity q, bool si) {
  py::array_t<double> a(3);
  FillVector(a.mutable_data(), v, q, si);
  return Frozen(a);
}

py::array Tensor(const Mat3& m, Quantity q, bool si) {
  py::array_t<double> a({3, 3});
  FillTensor(a.mutable_data(), m, q, si);
  return Frozen(a);
}

// The report's "ierr": 0, or the eigenvalue that did not converge.
int Ierr(const PrincipalAxes& p) {
  // The index is read only when the iteration limit was reached; any other status gives 0.
  // PrincipalMoments and PrincipalAxesArray ask this same function, so both turn to NaN exactly
  // when ierr is not 0.
  return p.status == rigidsum::SolverStatus::IterationLimit ? p.unconverged : 0;
}

py::array PrincipalMoments(const PrincipalAxes& p, bool si) {
  // The solver's values are not used when one eigenvalue did not converge: all three become NaN,
  // including those that may have converged.
  if (Ierr(p) != 0) return Vector3({NOT_A_NUMBER, NOT_A_NUMBER, NOT_A_NUMBER}, Quantity::None, si);
  return Vector3(p.moments, Quantity::Inertia, si);
}

py::array PrincipalAxesArray(const PrincipalAxes& p) {
  if (Ierr(p) != 0) {
    // All nine elements are spelled out because elements left out of the braces would not become
    // NaN.
    const Mat3 none{NOT_A_NUMBER, NOT_A_NUMBER, NOT_A_NUMBER, NOT_A_NUMBER, NOT_A_NUMBER,
                    NOT_A_NUMBER, NOT_A_NUMBER, NOT_A_NUMBER, NOT_A_NUMBER};
    return Tensor(none, Quantity::None, false);
  }
  return Tensor(p.axes, Quantity::None, false);  // direction cosines: no unit
}

// An (n, width...) array of the components' results, each filled by `fill`.
template <typename Fill>
py::array PerComponent(const ComponentArrays& c, std::vector<py::ssize_t> shape, Fill fill) {
  // The shape comes in with only the dimensions of one component's value, and the number of
  // components is put in front: {3, 3} with 5 components becomes (5, 3, 3). With no components the
  // array is (0, 3, 3) and the loop does nothing.
  const std::vector<rigidsum::ComponentResult>& r = c.data->results.components;
  shape.insert(shape.begin(), static_cast<py::ssize_t>(r.size()));
  py::array_t<double> a(shape);
  py::ssize_t width = 1;
  // The number of values each component takes, the product of the dimensions after the first: 1
  // for {}, 3 for {3}, 9 for {3, 3}. With 9, the component at index 2 starts at offset 18. The
  // fill function must write exactly this many values, since nothing sets the array to zero first.
  for (std::size_t k = 1; k < shape.size(); ++k) width *= shape[k];
  double* p = a.mutable_data();
  for (std::size_t i = 0; i < r.size(); ++i) fill(p + width * static_cast<py::ssize_t>(i), r[i]);
  return Frozen(a);
}

// The empty shape gives a one-dimensional array, so the pointer addresses a single value.
py::object Weights(const ComponentArrays& c) {
  return PerComponent(c, {}, [&](double* p, const auto& r) { *p = InUnits(r.weight, Quantity::Weight, c.si); });
}
py::object CGs(const ComponentArrays& c) {
  return PerComponent(c, {3}, [&](double* p, const auto& r) { FillVector(p, r.cg, Quantity::Length, c.si); });
}
// These tensors are stored in the report's unit, so in SI they go through Quantity::Inertia,
// unlike the own moments below.
py::object Inertias(const ComponentArrays& c) {
  return PerComponent(c, {3, 3}, [&](double* p, const auto& r) { FillTensor(p, r.inertia, Quantity::Inertia, c.si); });
}
// In SI from the lb*in^2 the shape computed them in, with no step through the report's unit.
py::object OwnMoments(const ComponentArrays& c) {
  return PerComponent(c, {3}, [&](double* p, const auto& r) {
    // The two branches read different fields. Outside SI the report-unit values are copied as they
    // stand; Quantity::None says that no conversion is wanted, not that they have no unit.
    if (c.si) FillVector(p, r.own_moments_lb_in2, Quantity::InertiaLbIn2, true);
    else FillVector(p, r.own_moments, Quantity::None, false);
  });
}
// Does not use PerComponent, which makes arrays of double: problem bits have to stay integers so
// that Python can test them with &.
py::object Problems(const ComponentArrays& c) {
  const auto& r = c.data->results.components;
  py::array_t<std::uint32_t> a(static_cast<py::ssize_t>(r.size()));
  for (std::size_t i = 0; i < r.size(); ++i) a.mutable_data()[i] = r[i].problems.bits;
  return Frozen(a);
}

// Builds a result array on first use and keeps it.
template <typename Owner, typename Build>
py::object Cached(Owner& owner, py::object Owner::*slot, Build build) {
  // The slot is passed as a pointer to member, so one function serves both owner types. The test
  // is for a null handle, not for None. If build throws, the slot stays empty and the next access
  // tries again. Later calls return the same object, so r.cg is r.cg holds in Python.
  py::object& value = owner.*slot;
  if (!value) value = build(owner);
  return value;
}

// A new list on each call, so a caller may change it without affecting the results.
py::list Names(const ComponentArrays& c) {
  py::list out(c.data->results.components.size());
  for (std::size_t k = 0; k < c.data->results.components.size(); ++k) out[k] = TextObject(c.data->Name(k));
  return out;
}

// One column a value: the component's name, weight, CG, inertia tensor
// about its CG (moments and products), own moments, problems; indexed by
// the component's number from 1, as the warnings number them.
py::object ToDataFrame(py::object self) {
  // Starts as a null handle and is assigned in the try block; both ways through the catch throw,
  // so it is set from there on.
  py::module_ pandas;
  try {
    pandas = py::module_::import("pandas");
  } catch (py::error_already_set& e) {
    // Only an import failure is turned into the message below; ModuleNotFoundError counts, being a
    // subclass. Another error raised while pandas loads passes through unchanged.
    if (!e.matches(PyExc_ImportError)) throw;
    throw py::import_error("to_dataframe() needs pandas: apt-get install python3-pandas, or pip install pandas");
  }
  ComponentArrays& c = self.cast<ComponentArrays&>();
  py::dict columns;
  // A dict keeps insertion order, so the order of these assignments is the order of the columns.
  columns["name"] = Names(c);
  // Taken through the Python attribute and not built directly, so the column uses the cached array
  // and is in the units of this object.
  columns["weight"] = self.attr("weight");
  py::array cg = self.attr("cg"), inertia = self.attr("inertia"), own = self.attr("own_moments");
  const char* axes[] = {"x", "y", "z"};
  // The index is (..., k), which picks column k of the (n, 3) array as n values: k = 2 gives cg_z.
  for (int k = 0; k < 3; ++k) columns[("cg_" + std::string(axes[k])).c_str()] = cg[py::make_tuple(py::ellipsis(), k)];
  // Row and column of each distinct tensor element, the diagonal first. The same pair makes the
  // name and the index: {0, 2} gives Ixz from inertia[..., 0, 2]. The other three elements are
  // left out because the tensor is symmetric.
  const int pairs[6][2] = {{0, 0}, {1, 1}, {2, 2}, {0, 1}, {0, 2}, {1, 2}};
  for (const auto& p : pairs)
    columns[("I" + std::string(axes[p[0]]) + axes[p[1]]).c_str()] = inertia[py::make_tuple(py::ellipsis(), p[0], p[1])];
  for (int k = 0; k < 3; ++k) columns[("own_" + std::string(axes[k])).c_str()] = own[py::make_tuple(py::ellipsis(), k)];
  columns["problems"] = self.attr("problems");
  // The end of a RangeIndex is exclusive, hence the + 1: 3 components give 1, 2, 3, and none give
  // an empty index.
  py::object index = pandas.attr("RangeIndex")(1, c.data->results.components.size() + 1, py::arg("name") = "component");
  return pandas.attr("DataFrame")(columns, py::arg("index") = index);
}

// One tuple for each cause, so a component with two causes appears twice under the same number.
// SetWarnings has already made the numbers start from 1.
py::list Warnings(const ResultsData& d) {
  py::list out;
  for (const ComponentWarningLine& w : d.component_warnings) out.append(py::make_tuple(w.number, TextObject(w.cause)));
  return out;
}

py::list StructureWarningList(const ResultsData& d) {
  py::list out;
  for (const std::string& w : d.structure_warnings) out.append(TextObject(w));
  return out;
}

py::tuple FpExceptionNames(rigidsum::Flags<rigidsum::FpException> raised) {
  using rigidsum::FpException;
  // Collected in a list because the length is not known beforehand. The order is that of the
  // enumerators written here, whatever order the exceptions occurred in; with no flag set the
  // tuple is empty.
  py::list names;
  for (FpException e : {FpException::Invalid, FpException::DivideByZero, FpException::Overflow,
                        FpException::Underflow, FpException::Denormal})
    if (raised.Has(e)) names.append(rigidsum::FpExceptionName(e));
  return py::tuple(names);
}

// The view is kept because it holds array caches of its own: a new one on each access would
// rebuild r.components.weight every time. It refers to the shared data and not back to the
// Results, so the two form no reference cycle.
py::object ComponentsView(ResultsObject& r) {
  return Cached(r, &ResultsObject::components, [](ResultsObject& o) {
    ComponentArrays c;
    c.data = o.data;
    c.si = o.si;
    return py::cast(std::move(c));
  });
}

// The groups' totals: one dict a group, in the library's order.
py::list Groups(const ResultsObject& r) {
  // Built anew on each access, so changing a dict does not alter the results. The arrays inside
  // are read-only all the same, because Vector3 and Tensor freeze what they return.
  py::list out;
  for (const rigidsum::GroupResult& g : r.data->results.groups) {
    py::dict d;
    d["path"] = TextObject(g.path);
    d["count"] = g.count;
    d["weight"] = InUnits(g.weight, Quantity::Weight, r.si);
    d["cg"] = Vector3(g.cg, Quantity::Length, r.si);
    d["inertia_cg"] = Tensor(g.inertia_cg, Quantity::Inertia, r.si);
    d["inertia_origin"] = Tensor(g.inertia_origin, Quantity::Inertia, r.si);
    out.append(d);
  }
  return out;
}

// Reads through the Python attributes, so the values are in this object's units and the array
// caches get filled and reused.
py::dict ToDict(py::object self) {
  py::dict d;
  for (const char* key : {"units", "weight"}) d[key] = self.attr(key);
  // tolist() turns arrays into nested lists of Python floats, which json.dumps accepts where it
  // refuses arrays. A NaN stays a NaN float.
  for (const char* key : {"cg", "inertia_origin", "inertia_cg", "principal_moments", "principal_axes"})
    d[key] = py::getattr(self, key).attr("tolist")();
  // These are plain Python values already, so they go in unconverted.
  for (const char* key : {"ierr", "problems", "warnings", "system_warnings"}) d[key] = self.attr(key);
  py::object c = self.attr("components");
  py::dict parts;
  for (const char* key : {"weight", "cg", "inertia", "own_moments", "problems"})
    parts[key] = py::getattr(c, key).attr("tolist")();
  parts["names"] = c.attr("names");
  d["components"] = parts;
  // Copied to a list, so the value is a list before and after a trip through JSON.
  d["fp_exceptions"] = py::list(self.attr("fp_exceptions"));
  py::list groups;
  for (py::handle g : self.attr("groups")) {
    // A second dict for each group, with its arrays turned into lists.
    py::dict plain;
    for (const char* key : {"path", "count", "weight"}) plain[key] = g[key];
    for (const char* key : {"cg", "inertia_cg", "inertia_origin"}) plain[key] = g[key].attr("tolist")();
    groups.append(plain);
  }
  d["groups"] = groups;
  return d;
}

}  // namespace

// The one place where results change units. The quantity must name the unit the value is stored
// in, as the two inertia cases start from different ones.
double InUnits(double value, Quantity q, bool si) {
  // Without SI the value is returned untouched, bit for bit.
  if (!si) return value;
  switch (q) {
    case Quantity::Weight: return rigidsum::KgFromLb(value);
    case Quantity::Length: return rigidsum::MFromIn(value);
    // Undoes the report's division before converting: 1 in the report's unit is 4632 lb*in^2,
    // which is about 1.3555 kg*m^2.
    case Quantity::Inertia: return rigidsum::KgM2FromLbIn2(rigidsum::LbIn2FromReportUnit(value));
    // Already in lb*in^2, so the factor 4632 does not enter.
    case Quantity::InertiaLbIn2: return rigidsum::KgM2FromLbIn2(value);
    case Quantity::None: return value;
  }
  return value;
}

const char* UnitNames(bool si) { return si ? "kg, m, kg*m^2" : "lb, in, slug*ft^2"; }

// Fills both warning lists from finished results, so it runs after the computation and before the
// data is shared as const. The source must number components as the results do. Component warnings
// are appended without clearing, so a second call on the same data would repeat them.
void SetWarnings(ResultsData& data, const rigidsum::ComponentSource& inputs, std::string_view file) {
  const auto& results = data.results;
  // One buffer, refilled for each component that has a problem; inputs without problems are not
  // fetched.
  Component input;
  for (std::size_t i = 0; i < results.components.size(); ++i) {
    if (results.components[i].problems.Empty()) continue;
    inputs.Fill(i, 1, &input);
    // The texts need the input as well as the result. Each is moved out of the returned vector,
    // and index 0 is stored as component 1.
    for (std::string& cause : rigidsum::ComponentProblemTexts(input, results.components[i]))
      data.component_warnings.push_back({static_cast<long>(i) + 1, std::move(cause)});
  }
  data.structure_warnings = rigidsum::StructureWarnings(results, file);
}

// For inputs that lie in one array. The array must hold at least as many components as the
// results, in the same order; it is only borrowed for the call.
void SetWarnings(ResultsData& data, const Component* parts, std::string_view file) {
  struct Parts final : rigidsum::ComponentSource {
    explicit Parts(const Component* p) : parts(p) {}
    void Fill(std::size_t first, std::size_t count, Component* out) const override {
      // Trusts the range it is asked for; the caller above asks for one component at an index
      // below the number of results.
      std::copy_n(parts + first, count, out);
    }
    const Component* parts;
  };
  // The argument is a ComponentSource and not a pointer, so this picks the other overload and does
  // not recurse. The temporary lives until that call returns.
  SetWarnings(data, Parts(parts), file);
}

// Leaves the unit flag false, so new results are in the library's units, and the array slots
// empty. From here on the data is reachable only as const. The caller must hold the GIL.
py::object ResultsOf(std::shared_ptr<const ResultsData> data) {
  ResultsObject r;
  r.data = std::move(data);
  return py::cast(std::move(r));
}

void BindResults(py::module_& m) {
  py::class_<ComponentArrays> parts(m, "ComponentResults", py::is_final(),
                                    "ComponentResults()\n--\n\nEach component's results, in the order given, as arrays (read-only).");
  // The array properties take a non-const reference because Cached writes to a slot on first
  // access, although Python sees them as read-only.
  parts.def_property_readonly(
          "weight", [](ComponentArrays& c) { return Cached(c, &ComponentArrays::weight, Weights); },
          "(n,) each component's weight (lb, or kg after si()).")
      .def_property_readonly(
          "cg", [](ComponentArrays& c) { return Cached(c, &ComponentArrays::cg, CGs); },
          "(n, 3) each component's CG in the structure's axes (in, or m after si()).")
      .def_property_readonly(
          "inertia", [](ComponentArrays& c) { return Cached(c, &ComponentArrays::inertia, Inertias); },
          "(n, 3, 3) each component's inertia tensor about its own CG in the structure's axes "
          "(slug*ft^2, or kg*m^2 after si()); off-diagonal terms are tensor elements (minus the product integrals).")
      .def_property_readonly(
          "own_moments", [](ComponentArrays& c) { return Cached(c, &ComponentArrays::own_moments, OwnMoments); },
          "(n, 3) each component's moments about its own axes x', y', z' through its CG (slug*ft^2; after "
          "si() kg*m^2 from the lb*in^2 its shape computed them in).")
      .def_property_readonly(
          "problems", [](ComponentArrays& c) { return Cached(c, &ComponentArrays::problems, Problems); },
          "(n,) uint32: each component's problems as bits of rigidsum.ComponentProblem (0 for none).")
      .def_property_readonly("names", &Names, "The components' names, a list of str.")
      .def("to_dataframe", &ToDataFrame,
           "to_dataframe(self, /)\n--\n\nA pandas DataFrame, one row a component indexed by its number from "
           "1: name, weight, cg_x to cg_z, Ixx, Iyy, Izz, Ixy, Ixz, Iyz (about its CG), own_x to own_z, "
           "problems. Needs pandas.")
      .def(
          "__len__", [](const ComponentArrays& c) { return c.data->results.components.size(); },
          "__len__(self, /)\n--\n\nThe number of components.")
      .def(
          "__repr__",
          [](const ComponentArrays& c) {
            return "<rigidsum.ComponentResults: " + std::to_string(c.data->results.components.size()) + " components>";
          },
          "__repr__(self, /)\n--\n\nThe number of components.");
  // Applied to this class only: Results needs a working __new__ so that unpickling can call it.
  MadeByTheModuleOnly(parts, "compute() and run()");

  py::class_<ResultsObject> cls(m, "Results", py::is_final(), RESULTS_DOC);
  // Results(state) is how an unpickled Results is made; anything else is refused.
  cls.def_static(
      "__new__",
      [](py::handle, py::handle state) {
        // The state yields both parts: the data as the return value and the unit flag through the
        // reference to r.si. The array slots stay empty, so arrays are built again on first use.
        ResultsObject r;
        r.data = ResultsFromState(state, r.si);
        return r;
      },
      py::arg("cls"), py::arg("state") = py::none(),
      "__new__(cls, state=None)\n--\n\nResults from the state that pickling gives (__reduce__); compute() and run() "
      "make all others.");
  // Python calls __init__ on what __new__ returned, with the same arguments. Without this one,
  // pybind11's default would raise TypeError for having no constructor, and unpickling would fail.
  cls.def(
      "__init__", [](py::handle, const py::args&, const py::kwargs&) {},
      "__init__(self, state=None)\n--\n\nNothing: __new__ made the results from the same argument.");
  // A float is cheap to make, so it is computed on each access and has no slot.
  cls.def_property_readonly(
      "weight", [](const ResultsObject& r) { return InUnits(r.data->results.structure.weight, Quantity::Weight, r.si); },
      "The structure's weight (float; lb, or kg after si()).");
  cls.def_property_readonly(
      "cg",
      [](ResultsObject& r) {
        // The inner function takes its owner as a parameter and captures nothing; Cached calls it
        // only when the slot is empty.
        return Cached(r, &ResultsObject::cg,
                      [](ResultsObject& o) { return Vector3(o.data->results.structure.cg, Quantity::Length, o.si); });
      },
      "(3,) the structure's CG (in, or m after si()); NaN for a weight of 0.");
  cls.def_property_readonly(
      "inertia_origin",
      [](ResultsObject& r) {
        return Cached(r, &ResultsObject::inertia_origin, [](ResultsObject& o) {
          return Tensor(o.data->results.structure.inertia_origin, Quantity::Inertia, o.si);
        });
      },
      "(3, 3) the inertia tensor about the axes through the origin (slug*ft^2, or kg*m^2 after si()); tensor "
      "convention, as inertia_cg.");
  cls.def_property_readonly(
      "inertia_cg",
      [](ResultsObject& r) {
        return Cached(r, &ResultsObject::inertia_cg, [](ResultsObject& o) {
          return Tensor(o.data->results.structure.inertia_cg, Quantity::Inertia, o.si);
        });
      },
      "(3, 3) the inertia tensor about the CG (slug*ft^2, or kg*m^2 after si()): [[Ixx, Ixy, Ixz], [Ixy, Iyy, "
      "Iyz], [Ixz, Iyz, Izz]], off-diagonal terms as tensor elements.");
  cls.def_property_readonly(
      "principal_moments",
      [](ResultsObject& r) {
        return Cached(r, &ResultsObject::principal_moments,
                      [](ResultsObject& o) { return PrincipalMoments(o.data->results.structure.principal, o.si); });
      },
      "(3,) the principal moments about the CG in ascending order (slug*ft^2, or kg*m^2 after si()); NaN "
      "unless ierr is 0.");
  cls.def_property_readonly(
      "principal_axes",
      [](ResultsObject& r) {
        // Takes no unit flag, unlike the moments: direction cosines are the same in either system.
        return Cached(r, &ResultsObject::principal_axes,
                      [](ResultsObject& o) { return PrincipalAxesArray(o.data->results.structure.principal); });
      },
      "(3, 3) direction cosines of the principal axes: column k is the unit vector of the axis of "
      "principal_moments[k] in the structure's axes (its sign is not chosen); NaN unless ierr is 0.");
  cls.def_property_readonly(
      "ierr", [](const ResultsObject& r) { return Ierr(r.data->results.structure.principal); },
      "0, or the 1-based index of the eigenvalue whose iteration reached the limit.");
  cls.def_property_readonly(
      "problems", [](const ResultsObject& r) { return r.data->results.structure.problems.bits; },
      "The structure's problems, an int of rigidsum.StructureProblem bits (0 for none).");
  cls.def_property_readonly("components", &ComponentsView, "Each component's results (ComponentResults).");
  cls.def_property_readonly(
      "groups", &Groups,
      "The totals of each group of a model's components and of each level of a group path ('wing' and "
      "'wing/left'), in the order of their first component: a list of dicts with 'path' (str), 'count' (its "
      "components), 'weight', 'cg' (3,), 'inertia_cg' and 'inertia_origin' (3, 3), in the results' units; "
      "empty when no component has a group.");
  cls.def_property_readonly(
      "warnings", [](const ResultsObject& r) { return Warnings(*r.data); },
      "A list of (component number from 1, cause), the console program's warnings on the components: a shape "
      "code outside 1 to 13, a dense rho taken as a density, and why results are not all finite numbers, e.g. "
      "(3, 'P1 and P2 coincide').");
  cls.def_property_readonly(
      "system_warnings", [](const ResultsObject& r) { return StructureWarningList(*r.data); },
      "A list of the console program's warnings on the structure (str): that it has no component, that its "
      "totals are not finite numbers (unless a component's warning says why), or totals that no real "
      "structure has, e.g. a weight that is not positive (a hole larger than what it is cut from).");
  cls.def_property_readonly(
      "fp_exceptions", [](const ResultsObject& r) { return FpExceptionNames(r.data->results.fp_exceptions); },
      "The floating-point exceptions the computation raised, a tuple of 'invalid', 'divide_by_zero', "
      "'overflow', 'underflow', 'denormal' (the note the program prints names them IEEE_INVALID_FLAG, ...; its "
      "note covers the reading too, where a value such as 1e999 raises 'overflow').");
  cls.def_property_readonly(
      "units", [](const ResultsObject& r) { return UnitNames(r.si); },
      "'lb, in, slug*ft^2', or 'kg, m, kg*m^2' after si().");
  cls.def(
      "si",
      [](py::object self) -> py::object {
        const ResultsObject& r = self.cast<const ResultsObject&>();
        // Already converted, so the same object comes back and r.si().si() is r.si() holds.
        if (r.si) return self;
        // A new object and not a copy of r: a copy would bring along arrays already built in the
        // library's units, and Cached would go on returning them. The data is shared unchanged,
        // and values are converted only as they are read.
        ResultsObject s;
        s.data = r.data;
        s.si = true;
        return py::cast(std::move(s));
      },
      "si(self, /)\n--\n\nThe same results in kg, m and kg*m^2 (the principal axes, ierr, warnings and "
      "fp_exceptions unchanged), each value converted by the library's functions (rigidsum/units.h) from "
      "lb*in^2 with the exact factors:\n"
      "  weight   KgFromLb(lb) = lb * 0.45359237\n"
      "  length   MFromIn(in) = in * 0.0254\n"
      "  inertia  KgM2FromLbIn2(LbIn2FromReportUnit(x)) = ((x * 4632) * 0.45359237) * 0.0254 * 0.0254\n"
      "so that they carry no trace of the report's 4632 (the exact factor of slug*ft^2 is 4633.06).");
  cls.def("to_dict", &ToDict,
          "to_dict(self, /)\n--\n\nEvery result as plain Python values (floats, nested lists, str), ready for "
          "json.dumps; the keys are the attribute names, with 'components' a dict of 'weight', 'cg', "
          "'inertia', 'own_moments', 'problems' and 'names'.");
  cls.def(
      "__repr__",
      [](py::object self) {
        // The weight is shown to six significant digits, 1234.5678 as 1234.57, while the CG's
        // numbers print as Python floats do.
        const ResultsObject& r = self.cast<const ResultsObject&>();
        return py::str("<rigidsum.Results: {} components, weight {:.6g}, cg {} ({})>")
            .format(r.data->results.components.size(), self.attr("weight"), self.attr("cg").attr("tolist")(),
                    UnitNames(r.si));
      },
      "__repr__(self, /)\n--\n\nThe number of components, the weight, the CG and the units.");
  cls.def(
      "__reduce__",
      [](py::handle self) {
        // Gives the class and a tuple of one argument, so unpickling calls Results(state). The
        // state is made from the data and the unit flag, so SI results come back as SI; the cached
        // arrays are not passed to it.
        const ResultsObject& r = self.cast<const ResultsObject&>();
        return py::make_tuple(py::type::handle_of(self), py::make_tuple(ResultsState(*r.data, r.si)));
      },
      "__reduce__(self, /)\n--\n\nPickles as Results(state), every field with every bit.");
}

}  // namespace rigidsum_python
