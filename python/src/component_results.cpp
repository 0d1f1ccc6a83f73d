// rigidsum.ComponentResults: each component's results as read-only NumPy
// arrays, built on first use, in the library's units or, after si(), in
// kg, m and kg*m^2 through the library's conversion of a component's
// results (rigidsum::InSi).
#include "common.h"

namespace rigidsum_python {

using rigidsum::ComponentResult;

namespace {

// Gives Python the components' results as NumPy arrays over one shared ResultsData.
// ComponentResultsOf stores the data and the unit flag without building an array; a property later
// hands Cached the member that keeps its array and the function that builds it. The float arrays
// share PerComponent, which applies the unit flag, while Problems and Names read the data
// directly. ToDataFrame asks for the arrays through the Python properties, so it uses and fills
// the same members.
struct ComponentArrays {
  std::shared_ptr<const ResultsData> data;
  bool si = false;
  py::object weight, cg, inertia, own_moments, problems;  // built on first use
};

// An (n, width...) array of the components' results, each filled by `fill`.
template <typename Fill>
py::array PerComponent(const ComponentArrays& c, std::vector<py::ssize_t> shape, Fill fill) {
  const std::vector<rigidsum::ComponentResult>& r = c.data->results.components;
  // The component count goes in front of the given shape: for 4 components {3, 3} becomes (4, 3,
  // 3), and {} becomes (4,).
  shape.insert(shape.begin(), static_cast<py::ssize_t>(r.size()));
  py::array_t<double> a(shape);
  // Numbers per component, the product of the dimensions after the first: 1 for {}, 3 for {3}, 9
  // for {3, 3}. The inertia tensor of component 2 thus starts at offset 18.
  py::ssize_t width = 1;
  for (std::size_t k = 1; k < shape.size(); ++k) width *= shape[k];
  double* p = a.mutable_data();
  for (std::size_t i = 0; i < r.size(); ++i) {
    double* row = p + width * static_cast<py::ssize_t>(i);
    // The whole result is converted before `fill` picks its field, so the fill functions need no
    // knowledge of units.
    if (c.si) fill(row, rigidsum::InSi(r[i]));
    else fill(row, r[i]);
  }
  // Frozen comes after the filling, because mutable_data() raises on an array that is not
  // writeable.
  return Frozen(a);
}

py::object Weights(const ComponentArrays& c) {
  // With no trailing dimension the row is a single number, so p points straight at it.
  return PerComponent(c, {}, [](double* p, const ComponentResult& r) { *p = r.weight; });
}
py::object CGs(const ComponentArrays& c) {
  return PerComponent(c, {3}, [](double* p, const ComponentResult& r) { FillVector(p, r.cg); });
}
py::object Inertias(const ComponentArrays& c) {
  return PerComponent(c, {3, 3}, [](double* p, const ComponentResult& r) { FillTensor(p, r.inertia); });
}
// In SI from the lb*in^2 the shape computed them in (rigidsum::InSi).
py::object OwnMoments(const ComponentArrays& c) {
  return PerComponent(c, {3}, [](double* p, const ComponentResult& r) { FillVector(p, r.own_moments); });
}
// Built without PerComponent: the bits are uint32 and have no unit, so `si` plays no part here.
py::object Problems(const ComponentArrays& c) {
  const auto& r = c.data->results.components;
  py::array_t<std::uint32_t> a(static_cast<py::ssize_t>(r.size()));
  for (std::size_t i = 0; i < r.size(); ++i) a.mutable_data()[i] = r[i].problems.bits;
  return Frozen(a);
}

// Not cached: each call builds a new list, so a caller who changes it does not affect the next
// one.
py::list Names(const ComponentArrays& c) {
  py::list out(c.data->results.components.size());
  for (std::size_t k = 0; k < c.data->results.components.size(); ++k) out[k] = TextObject(c.data->Name(k));
  return out;
}

// One column a value: the component's name, weight, CG, inertia tensor
// about its CG (moments and products), own moments, problems; indexed by
// the component's number from 1, as the warnings number them.
py::object ToDataFrame(py::object self) {
  py::module_ pandas;
  try {
    // Imported at the call, so the module itself loads without pandas.
    pandas = py::module_::import("pandas");
  } catch (py::error_already_set& e) {
    // ImportError and its subclasses, such as ModuleNotFoundError, get the message below; another
    // exception raised while pandas loads passes through unchanged.
    if (!e.matches(PyExc_ImportError)) throw;
    throw py::import_error("to_dataframe() needs pandas: apt-get install python3-pandas, or pip install pandas");
  }
  ComponentArrays& c = self.cast<ComponentArrays&>();
  // A dict keeps its insertion order, so the order of the statements below is the order of the
  // columns.
  py::dict columns;
  columns["name"] = Names(c);
  columns["weight"] = self.attr("weight");
  py::array cg = self.attr("cg"), inertia = self.attr("inertia"), own = self.attr("own_moments");
  const char* axes[] = {"x", "y", "z"};
  for (int k = 0; k < 3; ++k) columns[("cg_" + std::string(axes[k])).c_str()] = cg[py::make_tuple(py::ellipsis(), k)];
  // Row and column of each tensor element: the diagonal, then the upper triangle. The pair {0, 2}
  // makes the column Ixz from inertia[..., 0, 2], with the tensor's sign.
  const int pairs[6][2] = {{0, 0}, {1, 1}, {2, 2}, {0, 1}, {0, 2}, {1, 2}};
  for (const auto& p : pairs)
    columns[("I" + std::string(axes[p[0]]) + axes[p[1]]).c_str()] = inertia[py::make_tuple(py::ellipsis(), p[0], p[1])];
  for (int k = 0; k < 3; ++k) columns[("own_" + std::string(axes[k])).c_str()] = own[py::make_tuple(py::ellipsis(), k)];
  columns["problems"] = self.attr("problems");
  // RangeIndex excludes its end, hence the + 1: 3 components give RangeIndex(1, 4), that is 1, 2,
  // 3, and none give an empty index.
  py::object index = pandas.attr("RangeIndex")(1, c.data->results.components.size() + 1, py::arg("name") = "component");
  return pandas.attr("DataFrame")(columns, py::arg("index") = index);
}

}  // namespace

// Shares ownership of the data, so arrays can still be built after the caller has let go of it.
py::object ComponentResultsOf(std::shared_ptr<const ResultsData> data, bool si) {
  ComponentArrays c;
  c.data = std::move(data);
  c.si = si;
  return py::cast(std::move(c));
}

void BindComponentResults(py::module_& m) {
  py::class_<ComponentArrays> parts(m, "ComponentResults", py::is_final(),
                                    "ComponentResults()\n--\n\nEach component's results, in the order given, as arrays (read-only).");
  // The getters take a non-const reference because the first access stores the array in the
  // object.
  parts.def_property_readonly(
          "weight", [](ComponentArrays& c) { return Cached(c, &ComponentArrays::weight, Weights); },
          "(n,) each component's weight (lb, or kg after si()).")
      .def_property_readonly(
          "cg", [](ComponentArrays& c) { return Cached(c, &ComponentArrays::cg, CGs); },
          "(n, 3) each component's CG in the structure's axes (in, or m after si()).")
      .def_property_readonly(
          "inertia", [](ComponentArrays& c) { return Cached(c, &ComponentArrays::inertia, Inertias); },
          "(n, 3, 3) each component's inertia tensor about its own CG in the structure's axes "
          "(report_slug_ft2, or kg*m^2 after si()); off-diagonal terms are tensor elements (minus the product integrals).")
      .def_property_readonly(
          "own_moments", [](ComponentArrays& c) { return Cached(c, &ComponentArrays::own_moments, OwnMoments); },
          "(n, 3) each component's moments about its own axes x', y', z' through its CG (report_slug_ft2; after "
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
  MadeByTheModuleOnly(parts, "compute() and run()");

}

}  // namespace rigidsum_python
