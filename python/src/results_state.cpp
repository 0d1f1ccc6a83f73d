// Results pickle field by field: the structure's numbers, each component
// field as an array of its own, the flags as integers and the texts as
// bytes, so that they come back with every bit wherever they are unpickled.
#include "common.h"

namespace rigidsum_python {

using rigidsum::ComponentResult;
using rigidsum::Mat3;

namespace {

// Turns a ResultsData into a dict of plain Python and NumPy values, and builds a new ResultsData
// from such a dict. ResultsState writes the keys that ResultsFromState reads, so a change to one
// needs the same change in the other; this string is compared before other keys are read.
// Component fields go through COMPONENT_FIELDS and WithField, which share one index order, while
// Put and Take move the doubles. Number, Items, VectorFrom and MatrixFrom check the structure's
// and the groups' numbers and raise through Damaged.
constexpr const char* FORMAT = "rigidsum.Results 2";

py::tuple VectorState(const Vec3& v) { return py::make_tuple(v.x, v.y, v.z); }

py::tuple MatrixState(const Mat3& m) {
  py::tuple t(9);
  // Row by row: k = 5 reads At(m, 1, 2). MatrixFrom depends on this order, since it fills the
  // members of Mat3 from the nine items in sequence.
  for (int k = 0; k < 9; ++k) t[k] = rigidsum::At(m, k / 3, k % 3);
  return t;
}

[[noreturn]] void Damaged(const std::string& what) { throw py::value_error("Results state is damaged: " + what); }

double Number(py::handle value, const char* what) {
  // PyFloat_AS_DOUBLE checks nothing itself, so the type test must come first. An int is refused,
  // not converted.
  if (!PyFloat_Check(value.ptr())) Damaged(std::string(what) + " is not a float");
  return PyFloat_AS_DOUBLE(value.ptr());
}

py::tuple Items(py::handle value, std::size_t n, const char* what) {
  // The tuple test comes first, so that py::len is not asked of an object that has no length.
  if (!PyTuple_Check(value.ptr()) || py::len(value) != n) Damaged(std::string(what) + " is not a tuple of " + std::to_string(n));
  return py::reinterpret_borrow<py::tuple>(value);
}

Vec3 VectorFrom(py::handle value, const char* what) {
  py::tuple t = Items(value, 3, what);
  return {Number(t[0], what), Number(t[1], what), Number(t[2], what)};
}

Mat3 MatrixFrom(py::handle value, const char* what) {
  py::tuple t = Items(value, 9, what);
  double v[9];
  for (int k = 0; k < 9; ++k) v[k] = Number(t[k], what);
  return {v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]};
}

// The per-component fields: their names and widths (doubles a component).
struct ArrayField {
  const char* name;
  int width;
};
constexpr ArrayField COMPONENT_FIELDS[] = {
    {"weight", 1},      {"cg", 3},      {"inertia", 9},     {"own_moments", 3}, {"own_moments_lb_in2", 3},
    {"cg_offset", 1},   {"axis_length", 1}, {"p1", 3},      {"p2", 3},          {"p3", 3},
};

// Component field `f` of `r` handed to `visit` as the member it is (a
// double, a Vec3 or a Mat3), to be read or written as its `width` doubles
// by Put and Take, element by element.
template <class Result, class Visit>
void WithField(Result& r, int f, Visit visit) {
  // Result is deduced, const when ResultsState reads and mutable when ResultsFromState writes, so
  // one switch serves both directions. The default takes any index from 9 up, so a tenth field
  // needs a case of its own.
  switch (f) {
    case 0: return visit(r.weight);
    case 1: return visit(r.cg);
    case 2: return visit(r.inertia);
    case 3: return visit(r.own_moments);
    case 4: return visit(r.own_moments_lb_in2);
    case 5: return visit(r.cg_offset);
    case 6: return visit(r.axis_length);
    case 7: return visit(r.p1);
    case 8: return visit(r.p2);
    default: return visit(r.p3);
  }
}

void Put(double v, double* out) { out[0] = v; }
void Put(const Vec3& v, double* out) { out[0] = v.x, out[1] = v.y, out[2] = v.z; }
void Put(const Mat3& m, double* out) {
  for (int k = 0; k < 9; ++k) out[k] = rigidsum::At(m, k / 3, k % 3);
}
// Each Take reads the doubles in the order in which the Put of the same type writes them; the two
// sets change together.
void Take(double& v, const double* in) { v = in[0]; }
void Take(Vec3& v, const double* in) { v = {in[0], in[1], in[2]}; }
void Take(Mat3& m, const double* in) { m = {in[0], in[1], in[2], in[3], in[4], in[5], in[6], in[7], in[8]}; }

}  // namespace

py::dict ResultsState(const ResultsData& data, bool si) {
  const rigidsum::Results& r = data.results;
  const rigidsum::StructureResult& s = r.structure;
  py::dict structure;
  structure["weight"] = s.weight;
  structure["cg"] = VectorState(s.cg);
  structure["inertia_origin"] = MatrixState(s.inertia_origin);
  structure["inertia_cg"] = MatrixState(s.inertia_cg);
  structure["status"] = static_cast<std::uint32_t>(s.principal.status);
  structure["unconverged"] = s.principal.unconverged;
  structure["moments"] = VectorState(s.principal.moments);
  structure["axes"] = MatrixState(s.principal.axes);
  structure["problems"] = s.problems.bits;

  const auto n = static_cast<py::ssize_t>(r.components.size());
  py::dict components;
  for (int f = 0; f < static_cast<int>(std::size(COMPONENT_FIELDS)); ++f) {
    const int width = COMPONENT_FIELDS[f].width;
    // Two dimensions even for a width of 1, so a weight array has the shape (n, 1), which the
    // reader insists on. Rows are packed: the inertia of component 2 starts at p + 18.
    py::array_t<double> a(std::vector<py::ssize_t>{n, width});
    double* p = a.mutable_data();
    for (py::ssize_t i = 0; i < n; ++i) {
      // The generic lambda lets overload resolution choose the Put for a double, a Vec3 or a Mat3.
      WithField(r.components[i], f, [&](const auto& field) { Put(field, p + width * i); });
    }
    components[COMPONENT_FIELDS[f].name] = a;
  }
  py::array_t<std::uint32_t> problems(n);
  for (py::ssize_t i = 0; i < n; ++i) problems.mutable_data()[i] = r.components[i].problems.bits;
  components["problems"] = problems;

  py::list warnings, system, names;
  // Bytes rather than str, because text that is not valid UTF-8 could not be decoded on the way
  // out.
  for (const ComponentWarningLine& w : data.component_warnings) warnings.append(py::make_tuple(w.number, py::bytes(w.cause)));
  for (const std::string& w : data.structure_warnings) system.append(py::bytes(w));
  // One name for each component, empty structure included: the reader takes the component count
  // from the length of this list.
  for (py::ssize_t i = 0; i < n; ++i) names.append(py::bytes(data.Name(static_cast<std::size_t>(i))));

  py::dict state;
  state["format"] = FORMAT;
  state["si"] = si;
  state["structure"] = structure;
  state["components"] = components;
  state["fp_exceptions"] = r.fp_exceptions.bits;
  state["warnings"] = warnings;
  state["system_warnings"] = system;
  state["names"] = names;
  py::list groups;
  // The reader takes these six items by position, with inertia_cg before inertia_origin; swapping
  // them would pass its checks and exchange the tensors.
  for (const rigidsum::GroupResult& g : r.groups)
    groups.append(py::make_tuple(py::bytes(g.path), g.count, g.weight, VectorState(g.cg), MatrixState(g.inertia_cg),
                                 MatrixState(g.inertia_origin)));
  state["groups"] = groups;
  return state;
}

// Builds the data in a fresh object, so a state that fails part way leaves no half-filled results
// behind. `si` is an output set early, before the numbers are checked: a caller can use it only
// when no exception came.
std::shared_ptr<const ResultsData> ResultsFromState(py::handle state, bool& si) {
  if (!PyDict_Check(state.ptr()))
    throw py::type_error("cannot create 'rigidsum.Results' objects: compute() and run() make them");
  py::dict d = py::reinterpret_borrow<py::dict>(state);
  if (!d.contains("format") || !py::str(FORMAT).equal(d["format"]))
    throw py::value_error("Results state comes from another build of rigidsum");
  // Tested up front so that a missing key is named in the message. "groups" is left out of the
  // list because it is optional.
  for (const char* key : {"si", "structure", "components", "fp_exceptions", "warnings", "system_warnings", "names"})
    if (!d.contains(key)) Damaged(std::string("no '") + key + "'");
  auto data = std::make_shared<ResultsData>();
  rigidsum::Results& r = data->results;
  si = d["si"].cast<bool>();
  py::dict s = d["structure"].cast<py::dict>();
  r.structure.weight = Number(s["weight"], "weight");
  r.structure.cg = VectorFrom(s["cg"], "cg");
  r.structure.inertia_origin = MatrixFrom(s["inertia_origin"], "inertia_origin");
  r.structure.inertia_cg = MatrixFrom(s["inertia_cg"], "inertia_cg");
  r.structure.principal.status = static_cast<rigidsum::SolverStatus>(s["status"].cast<std::uint32_t>());
  r.structure.principal.unconverged = s["unconverged"].cast<int>();
  r.structure.principal.moments = VectorFrom(s["moments"], "moments");
  r.structure.principal.axes = MatrixFrom(s["axes"], "axes");
  r.structure.problems.bits = s["problems"].cast<std::uint32_t>();

  py::dict c = d["components"].cast<py::dict>();
  py::list names = d["names"].cast<py::list>();
  // The names set the number of components; each component array below must have this many rows.
  const auto n = static_cast<py::ssize_t>(names.size());
  r.components.resize(static_cast<std::size_t>(n));
  for (int f = 0; f < static_cast<int>(std::size(COMPONENT_FIELDS)); ++f) {
    const ArrayField& field = COMPONENT_FIELDS[f];
    if (!c.contains(field.name)) Damaged(std::string("no component ") + field.name);
    py::array_t<double> a = c[field.name].cast<py::array_t<double>>();
    // The number of dimensions is tested first, since shape(1) exists only for an array that has a
    // second one.
    if (a.ndim() != 2 || a.shape(0) != n || a.shape(1) != field.width)
      Damaged(std::string("the component ") + field.name + " has the wrong shape");
    // The pointer arithmetic below needs packed rows of doubles, which an array from elsewhere
    // need not have. The local keeps the memory behind `p` alive through the loop.
    auto contiguous = Aligned<double>(a);
    const double* p = contiguous.data();
    for (py::ssize_t i = 0; i < n; ++i) {
      WithField(r.components[i], f, [&](auto& member) { Take(member, p + field.width * i); });
    }
  }
  auto problems = Aligned<std::uint32_t>(c["problems"].cast<py::array_t<std::uint32_t>>());
  if (problems.ndim() != 1 || problems.shape(0) != n) Damaged("the component problems have the wrong shape");
  for (py::ssize_t i = 0; i < n; ++i) r.components[i].problems.bits = problems.at(i);
  r.fp_exceptions.bits = d["fp_exceptions"].cast<std::uint32_t>();
  for (py::handle w : d["warnings"].cast<py::list>()) {
    py::tuple t = w.cast<py::tuple>();
    // A bytes object casts to std::string as it stands, with no decoding, which matches the
    // py::bytes written by ResultsState.
    data->component_warnings.push_back({t[0].cast<long>(), t[1].cast<std::string>()});
  }
  for (py::handle w : d["system_warnings"].cast<py::list>()) data->structure_warnings.push_back(w.cast<std::string>());
  data->names.reserve(static_cast<std::size_t>(n));
  for (py::handle name : names) data->names.push_back(name.cast<std::string>());
  if (d.contains("groups")) {  // a state without groups has none
    for (py::handle item : d["groups"].cast<py::list>()) {
      // The length is checked once here, so the positions 0 to 5 below exist.
      py::tuple t = Items(item, 6, "a group");
      rigidsum::GroupResult g;
      g.path = t[0].cast<std::string>();
      g.count = t[1].cast<std::size_t>();
      g.weight = Number(t[2], "a group's weight");
      g.cg = VectorFrom(t[3], "a group's cg");
      g.inertia_cg = MatrixFrom(t[4], "a group's inertia_cg");
      g.inertia_origin = MatrixFrom(t[5], "a group's inertia_origin");
      r.groups.push_back(std::move(g));
    }
  }
  return data;
}

}  // namespace rigidsum_python
