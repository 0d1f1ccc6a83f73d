// rigidsum.Results: the library's results, the structure's as read-only
// NumPy arrays built on first use, in the library's units or, after si(),
// in kg, m and kg*m^2 through the library's conversions (rigidsum::InSi);
// each component's in a ComponentResults (component_results.cpp).
#include <algorithm>
#include <limits>
#include <string>

#include "common.h"

namespace rigidsum_python {

using rigidsum::Mat3;
using rigidsum::PrincipalAxes;

namespace {

// Like the Reading's docstring, it opens with the signature in the form CPython looks for. The
// state argument is there for unpickling only.
constexpr const char* RESULTS_DOC = R"doc(Results(state=None)
--

The results of a computation, as compute() and run() return them.

In the library's units unless si() made them: weights in lb, lengths in in,
inertias in report_slug_ft2 (the report's slug*ft^2, 4632 lb*in^2, as the report prints them).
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
principal_rotation (3, 3) the same axes as a rotation (det +1): the third
                   reversed where the solver's set is left-handed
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

// One view of a computation's results. The data is shared and const, and stays in the library's
// units; si says whether values are converted on the way out. The Python objects are caches that
// start out null and are filled on first use. They hold values in this object's units, so they
// must not be carried over to an object with another si.
struct ResultsObject {
  std::shared_ptr<const ResultsData> data;
  bool si = false;
  py::object cg, inertia_origin, inertia_cg, principal_moments, principal_axes, components;
};

// Fills the principal moments and axes when the solver gave none, so that the arrays keep their
// shapes.
constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();

// The structure's totals in the results' units.
rigidsum::StructureResult Structure(const ResultsObject& r) {
  // Returns a new value at each call and leaves the stored one alone, so a conversion is not
  // applied twice. A stored weight of 100 lb comes out as 45.359237 with si set, however often it
  // is asked for.
  const rigidsum::StructureResult& s = r.data->results.structure;
  return r.si ? rigidsum::InSi(s) : s;
}

// The report's "ierr": 0, or the eigenvalue that did not converge.
int Ierr(const PrincipalAxes& p) {
  // unconverged counts only when the status is IterationLimit: with that status and unconverged 2
  // the result is 2, and with another status it is 0 whatever unconverged holds.
  return p.status == rigidsum::SolverStatus::IterationLimit ? p.unconverged : 0;
}

// Takes the principal part of Structure(), already in the results' units. The moments of a solver
// that hit its limit are hidden behind NaN rather than shown as if they were final.
py::array PrincipalMoments(const PrincipalAxes& p) {
  if (Ierr(p) != 0) return Vector3({NOT_A_NUMBER, NOT_A_NUMBER, NOT_A_NUMBER});
  return Vector3(p.moments);
}

// Follows the same rule as the moments, so the two are NaN together. The caller passes the stored
// axes directly, with no pass through Structure().
py::array PrincipalAxesArray(const PrincipalAxes& p) {
  if (Ierr(p) != 0) {
    const Mat3 none{NOT_A_NUMBER, NOT_A_NUMBER, NOT_A_NUMBER, NOT_A_NUMBER, NOT_A_NUMBER,
                    NOT_A_NUMBER, NOT_A_NUMBER, NOT_A_NUMBER, NOT_A_NUMBER};
    return Tensor(none);
  }
  return Tensor(p.axes);  // direction cosines: no unit
}

// Builds a new list at each call, so a caller may change what it gets without touching the
// results. A component with two causes has two entries under the same number.
py::list Warnings(const ResultsData& d) {
  py::list out;
  for (const ComponentWarningLine& w : d.component_warnings) out.append(py::make_tuple(w.number, TextObject(w.cause)));
  return out;
}

// Also a new list each time, made from the full set of texts and not from the shortened set that
// was spoken.
py::list StructureWarningList(const ResultsData& d) {
  py::list out;
  for (const std::string& w : d.structure_warnings) out.append(TextObject(w));
  return out;
}

// The order is that of the list in the loop, not the order in which the exceptions were raised:
// overflow and invalid together give ('invalid', 'overflow'). With no flag set the tuple is empty.
py::tuple FpExceptionNames(rigidsum::Flags<rigidsum::FpException> raised) {
  using rigidsum::FpException;
  py::list names;
  for (FpException e : {FpException::Invalid, FpException::DivideByZero, FpException::Overflow,
                        FpException::Underflow, FpException::Denormal})
    if (raised.Has(e)) names.append(rigidsum::FpExceptionName(e));
  return py::tuple(names);
}

// The view gets the shared data and this object's si, so the components' values come in the same
// units as the structure's.
py::object ComponentsView(ResultsObject& r) {
  return Cached(r, &ResultsObject::components, [](ResultsObject& o) { return ComponentResultsOf(o.data, o.si); });
}

// The groups' totals: one dict a group, in the library's order.
py::list Groups(const ResultsObject& r) {
  // Nothing is cached here: each access builds new dicts and arrays, so code that needs several
  // groups should keep the list it got.
  py::list out;
  for (const rigidsum::GroupResult& raw : r.data->results.groups) {
    // Converts the group as a whole, so that the weight, CG and inertias of one dict cannot be in
    // different units.
    const rigidsum::GroupResult g = r.si ? rigidsum::InSi(raw) : raw;
    py::dict d;
    d["path"] = TextObject(g.path);
    d["count"] = g.count;
    d["weight"] = g.weight;
    d["cg"] = Vector3(g.cg);
    d["inertia_cg"] = Tensor(g.inertia_cg);
    d["inertia_origin"] = Tensor(g.inertia_origin);
    out.append(d);
  }
  return out;
}

// Reads through the Python attributes, not the C++ fields, so the values come in the object's
// units with NaN where the attributes give it, and the cached arrays are used. The keys are
// written out by hand: a new attribute of Results gets into the dict only when its name is added
// here.
py::dict ToDict(py::object self) {
  py::dict d;
  for (const char* key : {"units", "weight"}) d[key] = self.attr(key);
  // These attributes are NumPy arrays, which json.dumps does not take; tolist() turns them into
  // nested lists of Python floats.
  for (const char* key : {"cg", "inertia_origin", "inertia_cg", "principal_moments", "principal_axes"})
    d[key] = py::getattr(self, key).attr("tolist")();
  for (const char* key : {"ierr", "problems", "warnings", "system_warnings"}) d[key] = self.attr(key);
  py::object c = self.attr("components");
  py::dict parts;
  for (const char* key : {"weight", "cg", "inertia", "own_moments", "problems"})
    parts[key] = py::getattr(c, key).attr("tolist")();
  // names is passed on as it is, without tolist().
  parts["names"] = c.attr("names");
  d["components"] = parts;
  // The attribute is a tuple; a list matches what JSON gives back.
  d["fp_exceptions"] = py::list(self.attr("fp_exceptions"));
  py::list groups;
  // Each group is rebuilt in a new dict, because its cg and inertias are arrays too.
  for (py::handle g : self.attr("groups")) {
    py::dict plain;
    for (const char* key : {"path", "count", "weight"}) plain[key] = g[key];
    for (const char* key : {"cg", "inertia_cg", "inertia_origin"}) plain[key] = g[key].attr("tolist")();
    groups.append(plain);
  }
  d["groups"] = groups;
  return d;
}

}  // namespace

// The inertias' unit is the report's: lb*in^2 times 4632 is one of them,
// 0.023 % less than a true slug*ft^2, so its name is its own
// ("report_slug_ft2", which pint reads once the docs' one-line definition
// "report_slug_ft2 = 4632 * lb * inch ** 2" is loaded).
const char* const REPORT_INERTIA_UNIT = "report_slug_ft2";

// The returned pointer stays good for the life of the program, since it points into a static
// string.
const char* UnitNames(bool si) {
  using rigidsum::ResultQuantity;
  using rigidsum::UnitName;
  // Built once, at the first call. The library-unit text takes its inertia name from
  // REPORT_INERTIA_UNIT and not from UnitName(), while the SI text takes all three from
  // UnitName().
  static const std::string names[2] = {
      std::string(UnitName(ResultQuantity::Weight, false)) + ", " + UnitName(ResultQuantity::Length, false) + ", " +
          REPORT_INERTIA_UNIT,
      std::string(UnitName(ResultQuantity::Weight, true)) + ", " + UnitName(ResultQuantity::Length, true) + ", " +
          UnitName(ResultQuantity::Inertia, true)};
  return names[si ? 1 : 0].c_str();
}

// Collects a computation's warnings in two forms: the full lists behind Results.warnings and
// system_warnings, and the limited set in data.spoken that SpokenResults issues. It needs the
// finished results, with inputs in the same order as results.components. Component causes are
// appended, not replaced, so it must run once for each ResultsData, before SpokenResults takes
// data.spoken away.
void SetWarnings(ResultsData& data, const rigidsum::ComponentSource& inputs, std::string_view file) {
  const auto& results = data.results;
  Component input;
  for (std::size_t i = 0; i < results.components.size(); ++i) {
    if (results.components[i].problems.Empty()) continue;
    // Fetches one input at a time, and only for a component with a problem, so the inputs never
    // have to be in memory together for this.
    inputs.Fill(i, 1, &input);
    // With shared_names set, the name comes from data and replaces the one Fill gave, so that the
    // texts below are made with it.
    if (data.shared_names) input.name = data.Name(i);
    // Numbers start from 1: the component at index 2 gives entries such as (3, 'P1 and P2
    // coincide'). This list takes every cause, whether or not there is room to speak it.
    for (std::string& cause : rigidsum::ComponentProblemTexts(input, results.components[i]))
      data.component_warnings.push_back({static_cast<long>(i) + 1, std::move(cause)});
    // Once the room is used up the full warning texts are no longer made, only counted. A
    // component with two causes adds 2 to more. The causes are asked for again because the loop
    // above has moved its strings away.
    if (!data.spoken.Room()) {
      data.spoken.more += rigidsum::ComponentProblemTexts(input, results.components[i]).size();
      continue;
    }
    for (std::string& text : rigidsum::ComponentWarnings(static_cast<long>(i) + 1, input, results.components[i]))
      data.spoken.Add(std::move(text));
  }
  // Comes after the loop and is made from the results as a whole; file is used only here.
  data.structure_warnings = rigidsum::StructureWarnings(results, file);
  // The structure's warnings take no part in the limit: Speak puts the tail after the component
  // warnings and after the line that counts the rest, so a long run of component warnings cannot
  // push them out.
  data.spoken.tail = data.structure_warnings;
}

// The same for inputs that lie in one array. parts must hold at least as many components as
// data.results; the array is borrowed for the call and not changed.
void SetWarnings(ResultsData& data, const Component* parts, std::string_view file) {
  struct Parts final : rigidsum::ComponentSource {
    explicit Parts(const Component* p) : parts(p) {}
    // Copies the components out, so the name that SetWarnings may write goes into its own copy and
    // not into the caller's array.
    void Fill(std::size_t first, std::size_t count, Component* out) const override {
      std::copy_n(parts + first, count, out);
    }
    const Component* parts;
  };
  SetWarnings(data, Parts(parts), file);
}

// Makes a Results in the library's units, with all caches empty and nothing spoken. The data is
// const from here on, which lets several Results share it.
py::object ResultsOf(std::shared_ptr<const ResultsData> data) {
  ResultsObject r;
  r.data = std::move(data);
  return py::cast(std::move(r));
}

// The last step of a computation: makes the Results and then speaks its warnings. A solver that
// hit its limit is passed as the failure text, which Speak uses only with strict=True. It then
// raises StrictError even when there is no warning at all; without strict, ierr and the NaN arrays
// are the sign of it.
py::object SpokenResults(std::shared_ptr<ResultsData> data, bool strict) {
  const rigidsum::PrincipalAxes& p = data->results.structure.principal;
  const std::string failed =
      p.status == rigidsum::SolverStatus::IterationLimit ? rigidsum::SolverStoppedText(p.unconverged) : "";
  // Taken out before the data becomes const and shared, since the Results need only the full
  // lists. The reset that follows matters because a move can leave a plain count such as more at
  // its old value.
  const CallWarnings spoken = std::move(data->spoken);
  data->spoken = {};
  py::object results = ResultsOf(std::move(data));
  // The Results exist before this call, so a StrictError can carry them as its "results" argument
  // and the caller can still look at what was computed.
  Speak(spoken, "Results.warnings", strict, failed, "results", results);
  return results;
}

void BindResults(py::module_& m) {
  py::class_<ResultsObject> cls(m, "Results", py::is_final(), RESULTS_DOC);
  // Results(state) is how an unpickled Results is made; anything else is refused.
  cls.def_static(
      "__new__",
      [](py::handle, py::handle state) {
        ResultsObject r;
        // r.si is passed along with the state because __reduce__ saves it there too: results
        // pickled after si() must come back as SI results, or their stored values would be read in
        // the wrong units.
        r.data = ResultsFromState(state, r.si);
        return r;
      },
      py::arg("cls"), py::arg("state") = py::none(),
      "__new__(cls, state=None)\n--\n\nResults from the state that pickling gives (__reduce__); compute() and run() "
      "make all others.");
  // Python calls __init__ after __new__ with the same argument. Without this one the call would
  // reach pybind11's default, which raises TypeError for a class with no bound constructor.
  cls.def(
      "__init__", [](py::handle, const py::args&, const py::kwargs&) {},
      "__init__(self, state=None)\n--\n\nNothing: __new__ made the results from the same argument.");
  // A plain float, so it is made anew at each access and needs no cache.
  cls.def_property_readonly(
      "weight", [](const ResultsObject& r) { return Structure(r).weight; },
      "The structure's weight (float; lb, or kg after si()).");
  cls.def_property_readonly(
      "cg",
      [](ResultsObject& r) {
        // The first access builds the array and stores it in the object; later ones give the same
        // array. Sharing it is sound because the arrays are read-only. The lambda takes the object
        // as its argument and captures nothing.
        return Cached(r, &ResultsObject::cg,
                      [](ResultsObject& o) { return Vector3(Structure(o).cg); });
      },
      "(3,) the structure's CG (in, or m after si()); NaN for a weight of 0.");
  cls.def_property_readonly(
      "inertia_origin",
      [](ResultsObject& r) {
        return Cached(r, &ResultsObject::inertia_origin, [](ResultsObject& o) {
          return Tensor(Structure(o).inertia_origin);
        });
      },
      "(3, 3) the inertia tensor about the axes through the origin (report_slug_ft2, or kg*m^2 after si()); tensor "
      "convention, as inertia_cg.");
  cls.def_property_readonly(
      "inertia_cg",
      [](ResultsObject& r) {
        return Cached(r, &ResultsObject::inertia_cg, [](ResultsObject& o) {
          return Tensor(Structure(o).inertia_cg);
        });
      },
      "(3, 3) the inertia tensor about the CG (report_slug_ft2, or kg*m^2 after si()): [[Ixx, Ixy, Ixz], [Ixy, Iyy, "
      "Iyz], [Ixz, Iyz, Izz]], off-diagonal terms as tensor elements.");
  cls.def_property_readonly(
      "principal_moments",
      [](ResultsObject& r) {
        // Structure() converts the moments together with the inertia tensors, so the moments agree
        // with inertia_cg in either unit system.
        return Cached(r, &ResultsObject::principal_moments,
                      [](ResultsObject& o) { return PrincipalMoments(Structure(o).principal); });
      },
      "(3,) the principal moments about the CG in ascending order (report_slug_ft2, or kg*m^2 after si()); NaN "
      "unless ierr is 0.");
  cls.def_property_readonly(
      "principal_axes",
      [](ResultsObject& r) {
        return Cached(r, &ResultsObject::principal_axes,
                      [](ResultsObject& o) { return PrincipalAxesArray(o.data->results.structure.principal); });
      },
      "(3, 3) direction cosines of the principal axes: column k is the unit vector of the axis of "
      "principal_moments[k] in the structure's axes (its sign is not chosen); NaN unless ierr is 0.");
  // Not cached, unlike principal_axes: each access works out the rotation and builds a new array.
  // It too is taken from the stored results without conversion, since a rotation has no unit.
  cls.def_property_readonly(
      "principal_rotation",
      [](const ResultsObject& r) { return Tensor(rigidsum::PrincipalRotation(r.data->results.structure.principal)); },
      "(3, 3) the principal axes as a rotation R (rigidsum::PrincipalRotation): R's columns are the axes of "
      "principal_moments in their order, R @ diag(principal_moments) @ R.T is inertia_cg to rounding, and "
      "det R = +1; principal_axes with the third column reversed where the solver's set is left-handed. "
      "NaN unless ierr is 0.");
  cls.def_property_readonly(
      "ierr", [](const ResultsObject& r) { return Ierr(r.data->results.structure.principal); },
      "0, or the 1-based index of the eigenvalue whose iteration reached the limit.");
  cls.def_property_readonly(
      "problems", [](const ResultsObject& r) { return r.data->results.structure.problems.bits; },
      "The structure's problems, an int of rigidsum.StructureProblem bits (0 for none).");
  // Cached as the arrays are, so r.components is the same object at each access.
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
      "'lb, in, report_slug_ft2' (the report's slug*ft^2: 4632 lb*in^2), or 'kg, m, kg*m^2' after si().");
  cls.def(
      "si",
      [](py::object self) -> py::object {
        const ResultsObject& r = self.cast<const ResultsObject&>();
        // Results already in SI come back as the same object, so r.si().si() converts once.
        if (r.si) return self;
        // Starts from a new object with empty caches: arrays built in the library's units must not
        // show up under SI. Only the data is shared, so the call is cheap however many components
        // there are, and the original results keep their units.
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
        const ResultsObject& r = self.cast<const ResultsObject&>();
        // Counts causes, not components: one component with two causes and one structure warning
        // make 3.
        const std::size_t warnings = r.data->component_warnings.size() + r.data->structure_warnings.size();
        // The weight and CG are read as attributes, so they are in the units named beside them.
        // The weight is cut to six significant digits, 1234.5678 showing as 1234.57, while the CG
        // is shown in full.
        return py::str("<rigidsum.Results: {} components, weight {:.6g}, cg {} ({}), {} warning{}>")
            .format(r.data->results.components.size(), self.attr("weight"), self.attr("cg").attr("tolist")(),
                    UnitNames(r.si), warnings, warnings == 1 ? "" : "s");
      },
      "__repr__(self, /)\n--\n\nThe number of components, the weight, the CG, the units and the number of "
      "warnings (those of warnings and system_warnings).");
  cls.def(
      "__reduce__",
      [](py::handle self) {
        const ResultsObject& r = self.cast<const ResultsObject&>();
        // Gives the class and its one argument, so that unpickling calls Results(state) and ends
        // in __new__ above. The cached arrays are not part of the state; the new object builds its
        // own on first use.
        return py::make_tuple(py::type::handle_of(self), py::make_tuple(ResultsState(*r.data, r.si)));
      },
      "__reduce__(self, /)\n--\n\nPickles as Results(state), every field with every bit.");
}

}  // namespace rigidsum_python
