// What the sources of the Python core share: the values Python hands in,
// checked with messages that name the field; text and paths as bytes; the
// exceptions; the read-only arrays; the components a call takes; and the results.
// Every number comes from the C++ API (rigidsum/rigidsum.h): these sources
// only move values between Python objects and the library's structs.
#pragma once

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "rigidsum/rigidsum.h"

namespace rigidsum_python {

namespace py = pybind11;
using rigidsum::Component;
using rigidsum::Vec3;

// ---- Values from Python (values.cpp)

std::string TypeName(py::handle value);
// A real number that is not NaN: float, int, NumPy scalar, anything with __float__.
double RealValue(py::handle value, const std::string& field);
// A whole number of 32 bits, not a float.
std::int32_t CodeValue(py::handle value);
// Three real numbers.
Vec3 PointValue(py::handle value, const std::string& field);
// str (as UTF-8, lone surrogates back to their bytes) or bytes-like.
std::string TextBytes(py::handle value, const std::string& field);
py::str TextObject(const std::string& bytes);
// A path as the file system takes it (str, bytes, os.PathLike), and back.
std::string PathBytes(py::handle path);
py::object PathObject(const std::string& bytes);

// `a` itself, or a copy when its data is not aligned for T: an array made
// from a pickle's buffer (as Dask sends them) may start at any byte, and the
// library reads it through T pointers.
template <typename T>
py::array_t<T, py::array::c_style | py::array::forcecast> Aligned(
    py::array_t<T, py::array::c_style | py::array::forcecast> a) {
  if (a.attr("flags").attr("aligned").template cast<bool>()) return a;
  return py::array_t<T, py::array::c_style | py::array::forcecast>(a.attr("copy")());
}

// ---- Arrays (arrays.cpp)

// Sets `a` read-only and returns it: what a table or results hand out is
// shared by every use of them.
py::array Frozen(py::array a);
// A read-only view of `a`; `a` itself is left as it is (it may be the
// caller's own array).
template <typename T>
py::array_t<T> ReadOnly(py::array_t<T, py::array::c_style | py::array::forcecast> a) {
  py::array_t<T> view = py::reinterpret_steal<py::array_t<T>>(a.attr("view")().release());
  Frozen(view);
  return view;
}
// The three values of `v`, the nine of `m` row by row, into `p`.
void FillVector(double* p, const Vec3& v);
void FillTensor(double* p, const rigidsum::Mat3& m);
// A read-only (3,) array of `v`, and a (3, 3) one of `m`.
py::array Vector3(const Vec3& v);
py::array Tensor(const rigidsum::Mat3& m);

// An array that an object builds on first use and keeps, in its member `slot`.
template <typename Owner, typename Build>
py::object Cached(Owner& owner, py::object Owner::*slot, Build build) {
  py::object& value = owner.*slot;
  if (!value) value = build(owner);
  return value;
}

// ---- Exceptions (errors.cpp)

// Raises `type` with one of the library's messages, decoded as os.fsdecode() does.
[[noreturn]] void RaiseMessage(PyObject* type, const std::string& message);
// OSError(errno, message, filename), so that Python picks the subclass; an
// error of the library's own has no errno: OSError(message).
[[noreturn]] void RaiseFileError(std::error_code error, const std::string& message, py::handle filename);
// A file that could not be opened, `name` as the file system has it.
[[noreturn]] void RaiseOpenError(std::error_code error, const std::string& name, py::handle filename);
// The warnings a call issues, in the console program's order: the first
// ISSUED one by one, then one that counts the rest (the call's Results or
// Reading keeps them all: a structure of a million components may have a
// hundred thousand), then the structure's, always.
struct CallWarnings {
  static constexpr std::size_t ISSUED = 100;
  std::vector<std::string> head;
  std::size_t more = 0;
  std::vector<std::string> tail;

  bool Room() const { return head.size() < ISSUED; }
  void Add(std::string text) {
    if (Room()) head.push_back(std::move(text));
    else ++more;
  }
};
// What a call does with its warnings: issues each as a RigidsumWarning from
// the caller's line (raising when a warnings filter makes it an error); with
// `strict`, when there is one or `failed` says why the call failed without
// one, raises StrictError (rigidsum/_errors.py) instead, its text the warnings one a line, its
// `warnings` attribute their list and `name` set to `value` (the results or
// the reading the call made). `keeper` names where all of them are kept.
void Speak(const CallWarnings& w, const char* keeper, bool strict, const std::string& failed, const char* name,
           py::handle value);

// Sets `cls.__new__` to refuse: the module makes these objects itself
// (through pybind11's casts, which do not call __new__).
void MadeByTheModuleOnly(py::handle cls, const char* makers);

// ---- Components (component.cpp, components.cpp)

// The fields of a component that hold numbers, by number: 0 rho, 1 to 5 a
// to e, 6 to 8 P1's x, y, z, 9 to 11 P2's, 12 to 14 P3's.
constexpr int NUMBER_FIELDS = 15;
double& NumberField(Component& c, int field);
double NumberFieldValue(const Component& c, int field);
extern const char* const NUMBER_FIELD_NAMES[NUMBER_FIELDS];

// RhoKind by its Python name, 'rule', 'density' or 'weight', or a
// rigidsum.RhoKind; checked, `field` naming it in messages.
const char* RhoKindName(rigidsum::RhoKind kind);
rigidsum::RhoKind RhoKindValue(py::handle value, const std::string& field);

// ---- A table's columns from Python (columns.cpp), each checked with
// messages "Components.from_arrays(): NAME ...".

std::string ColumnField(const char* array);
// `value` as a C-ordered array of doubles of shape (n, width), width 0 for
// (n,); n is -1 until the first array sets it. NaN refused unless told not to.
py::array_t<double> RealColumn(py::handle value, const char* name, py::ssize_t& n, py::ssize_t width,
                               bool refuse_nan);
// Shape codes of 32 bits, of any integer array (or Python ints of any size);
// sets n.
py::array_t<std::int32_t> CodeColumn(py::handle value, py::ssize_t& n);
// n texts; with `broadcast` one str or bytes for every row, and an empty
// list when every one is empty; without it None for an empty list.
std::shared_ptr<const std::vector<std::string>> TextColumn(py::handle value, const char* name, py::ssize_t n,
                                                           bool broadcast);
// The unit of a column given as a quantity (an object with .magnitude and
// .units, as pint makes them): a length for the points, a mass or a density
// for rho, each one of a model file's.
struct ColumnUnit {
  enum Kind { None, Length, Mass, Density } kind = None;
  rigidsum::ModelUnits units;
  std::string text;  // str() of the quantity's units
};
// The magnitude of a quantity, its unit into `unit`, or `value` itself when
// it has no unit; a unit that no model file has, or a quantity where none
// can be taken (code, dims), raises ValueError naming the array.
py::object Magnitude(py::handle value, const char* name, ColumnUnit& unit);
// `values` in the library's units (in, lb, lb/in^3), each converted by
// InchesFrom, PoundsFrom or PoundsPerCubicInchFrom as a model's are.
py::array_t<double> Converted(const py::array_t<double>& values, const ColumnUnit& unit);

// n kinds, or one for every row; an empty list when every one is ByRule.
std::shared_ptr<const std::vector<rigidsum::RhoKind>> KindColumn(py::handle value, py::ssize_t n);

// The components of a call, shared and never changed once made: a
// Components table holds them, and a computation reads them with the GIL
// released.
using ComponentTable = std::shared_ptr<const std::vector<Component>>;

// The components of an argument: a Components table as it is; a Reading,
// a list, a tuple or any iterable of Component copied. `caller` names the
// function in the messages ("compute()").
ComponentTable ComponentsOf(py::handle components, const char* caller);

// The list of components of a Reading, or a null handle for anything else
// (reading.cpp).
py::handle ReadingComponents(py::handle value);

// A Components table's arrays, as it holds them (float64 and int32, C
// order), to be read with the GIL released while the table is alive.
struct TableArrays {
  std::size_t size = 0;
  const std::int32_t* code = nullptr;
  const double *rho = nullptr, *dims = nullptr, *p1 = nullptr, *p2 = nullptr, *p3 = nullptr;
  std::shared_ptr<const std::vector<std::string>> names;  // empty: every name ""
  std::shared_ptr<const std::vector<rigidsum::RhoKind>> kinds;  // empty: every one ByRule
  std::shared_ptr<const std::vector<std::string>> groups;       // empty: in no group

  // Components `begin` to `end` into `out`, with their kinds and groups,
  // without their names.
  void Fill(Component* out, std::size_t begin, std::size_t end) const;
};

// The arrays of `value` when it is a Components table; false for anything else.
bool TableArraysOf(py::handle value, TableArrays& out);

// ---- Results (results.cpp, component_results.cpp, results_state.cpp)

// A component's warning: its number from 1 and the cause, as the console
// program writes them ("component 3 (Fuel tank): P1 and P2 coincide").
struct ComponentWarningLine {
  long number;
  std::string cause;
};

// What a Results holds: the library's results; its warnings, made when they
// were computed (a component's causes need its input, which the results do
// not keep); and the names of the components, from the table they were
// computed from when it is shared, else kept on their own.
struct ResultsData {
  rigidsum::Results results;
  std::vector<ComponentWarningLine> component_warnings;
  std::vector<std::string> structure_warnings;  // StructureWarnings
  // The texts of the call that computed them, as the console writes them
  // (ComponentWarnings, then StructureWarnings); not kept in a pickle.
  CallWarnings spoken;
  std::shared_ptr<const std::vector<std::string>> shared_names;  // a table's, when computed from one
  std::vector<std::string> names;                                // or the call's own

  const std::string& Name(std::size_t k) const {
    static const std::string none;
    if (!shared_names) return names[k];
    return k < shared_names->size() ? (*shared_names)[k] : none;
  }
};

// The library's warnings on `data`'s results into `data`. A component's
// warnings need its input, which the results do not keep: each component
// that has a problem is taken from `inputs` (the others have none). `file`
// names the input of a run, empty for components built in code.
// Names come from `data.shared_names` when it is set.
void SetWarnings(ResultsData& data, const rigidsum::ComponentSource& inputs, std::string_view file);
// The same with parts[i] the input of result i.
void SetWarnings(ResultsData& data, const Component* parts, std::string_view file);

py::object ResultsOf(std::shared_ptr<const ResultsData> data);
// The results of a call, their warnings issued (or, with `strict`, raised
// as StrictError with a failed solver).
py::object SpokenResults(std::shared_ptr<ResultsData> data, bool strict);

// The pickled state of results, field by field, and back.
py::dict ResultsState(const ResultsData& data, bool si);
std::shared_ptr<const ResultsData> ResultsFromState(py::handle state, bool& si);

// Each component's results as a ComponentResults, in the library's units
// or, with `si`, in SI (component_results.cpp).
py::object ComponentResultsOf(std::shared_ptr<const ResultsData> data, bool si);

// The names of the results' units: "lb, in, slug*ft^2", or with `si`
// "kg, m, kg*m^2" (rigidsum::UnitName).
const char* UnitNames(bool si);

// ---- The parts of the module

void BindComponent(py::module_& m);
void BindComponents(py::module_& m);
void BindReading(py::module_& m);
void BindComponentResults(py::module_& m);
void BindResults(py::module_& m);
void BindCompute(py::module_& m);
void BindVariants(py::module_& m);

}  // namespace rigidsum_python
