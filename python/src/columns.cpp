// The columns of a Components table as Python hands them in, each checked
// with a message that names the array and the place: the shape codes, the
// real numbers, and the columns of text (names, groups) and of rho's kind.
#include <cmath>
#include <cstdint>

#include "common.h"

namespace rigidsum_python {

namespace {

// Written as Python prints a tuple: one dimension gives "(5,)" with its trailing comma, two give
// "(5, 3)", and an array with no dimensions gives "()".
std::string ShapeText(const py::array& a) {
  std::string shape = "(";
  for (py::ssize_t k = 0; k < a.ndim(); ++k) shape += (k ? ", " : "") + std::to_string(a.shape(k));
  return shape + (a.ndim() == 1 ? ",)" : ")");
}

// Python does the comparison, so `x` may be an int of any width or a NumPy scalar and is never
// narrowed first. A result of -1 means that the comparison itself raised, and that Python
// exception is passed on.
bool Less(py::handle x, long long bound) {
  const int r = PyObject_RichCompareBool(x.ptr(), py::int_(bound).ptr(), Py_LT);
  if (r < 0) throw py::error_already_set();
  return r == 1;
}

bool Greater(py::handle x, long long bound) {
  const int r = PyObject_RichCompareBool(x.ptr(), py::int_(bound).ptr(), Py_GT);
  if (r < 0) throw py::error_already_set();
  return r == 1;
}

// Both bounds are themselves allowed: -2147483648 and 2147483647 fit, 2147483648 does not.
bool OutOfRange(py::handle x) { return Less(x, INT32_MIN) || Greater(x, INT32_MAX); }

// The value is printed by Python's own str, so one too wide for any C++ integer still appears in
// full in the message.
[[noreturn]] void CodeTooLarge(const std::string& field, py::ssize_t k, py::handle value) {
  throw py::value_error(field + "[" + std::to_string(k) + "] = " + std::string(py::str(value)) +
                        " does not fit in 32 bits");
}

}  // namespace

std::string ColumnField(const char* array) { return std::string("Components.from_arrays(): ") + array; }

// `n` works both ways: negative on entry, it accepts any number of rows; otherwise the rows must
// equal it. On success it holds the row count, so one column can fix the length the next ones are
// held to. A `width` of 0 asks for the shape (N,), any other for (N, width).
py::array_t<double> RealColumn(py::handle value, const char* name, py::ssize_t& n, py::ssize_t width,
                               bool refuse_nan) {
  py::array a = py::array::ensure(value);
  if (!a) {
    PyErr_Clear();
    throw py::type_error(ColumnField(name) + " must be an array of real numbers, not " + TypeName(value));
  }
  // Tested on the array's own type before the conversion below, whose forcecast would otherwise
  // accept more than real numbers, for instance by dropping the imaginary part of complex values.
  // Floats, signed and unsigned integers and booleans pass.
  const char kind = a.dtype().kind();
  if (kind != 'f' && kind != 'i' && kind != 'u' && kind != 'b')
    throw py::type_error(ColumnField(name) + " must hold real numbers, not " + std::string(py::str(a.dtype())));
  // c_style makes the values contiguous in row order, which the NaN search below relies on when it
  // walks them through one pointer.
  auto d = Aligned<double>(py::array_t<double, py::array::c_style | py::array::forcecast>(a));
  const bool shaped = width == 0 ? d.ndim() == 1 : d.ndim() == 2 && d.shape(1) == width;
  if (!shaped || (n >= 0 && d.shape(0) != n)) {
    const std::string rows = n >= 0 ? std::to_string(n) : std::string("N");
    throw py::value_error(ColumnField(name) + " has the shape " + ShapeText(d) + ", not (" + rows +
                          (width == 0 ? ",)" : ", " + std::to_string(width) + ")"));
  }
  // Set only once the shape is accepted, so a column of the wrong shape leaves the caller's count
  // as it was.
  n = d.shape(0);
  const double* p = d.data();
  const py::ssize_t count = d.size();
  // The flat position is turned back into a row and a column for the message: with a width of 3, k
  // = 7 is reported as [2, 1]. Infinities are let through; only NaN is refused.
  for (py::ssize_t k = 0; refuse_nan && k < count; ++k) {
    if (std::isnan(p[k])) {
      std::string where = width == 0 ? std::to_string(k) : std::to_string(k / width) + ", " + std::to_string(k % width);
      throw py::value_error(ColumnField(name) + "[" + where + "] is NaN: not a number");
    }
  }
  return ReadOnly<double>(d);
}

// Unlike RealColumn this takes no expected length: `n` is overwritten with the number of codes.
// Arrays of floats or booleans are refused even when their values are whole.
py::array_t<std::int32_t> CodeColumn(py::handle value, py::ssize_t& n) {
  const std::string field = ColumnField("code");
  py::array a = py::array::ensure(value);
  if (!a) {
    PyErr_Clear();
    throw py::type_error(field + " must be an array of whole numbers, not " + TypeName(value));
  }
  const char kind = a.dtype().kind();
  // An object array is what NumPy makes of Python ints beyond 64 bits: each
  // must be an int, and is checked as one.
  if (kind != 'i' && kind != 'u' && kind != 'O')
    throw py::type_error(field + " must hold whole numbers (an integer array), not " + std::string(py::str(a.dtype())));
  if (a.ndim() != 1) throw py::value_error(field + " has the shape " + ShapeText(a) + ", not (N,)");
  n = a.shape(0);
  if (kind == 'O') {
    py::list items = a.attr("tolist")();
    for (py::ssize_t k = 0; k < n; ++k) {
      py::handle item = items[static_cast<std::size_t>(k)];
      // Python's bool is a subclass of int, so True would pass the first test alone; the second
      // refuses it.
      if (!PyLong_Check(item.ptr()) || PyBool_Check(item.ptr()))
        throw py::type_error(field + " must hold whole numbers (an integer array), not " + TypeName(item) +
                             " (item " + std::to_string(k) + ")");
      if (OutOfRange(item)) CodeTooLarge(field, k, item);
    }
    py::array_t<std::int32_t> codes(n);
    std::int32_t* out = codes.mutable_data();
    // Every item has passed the type and range checks by now, so no cast here can overflow.
    for (py::ssize_t k = 0; k < n; ++k) out[k] = items[static_cast<std::size_t>(k)].cast<std::int32_t>();
    return ReadOnly<std::int32_t>(codes);
  }
  // Whole numbers of 32 bits, checked before they are converted (compared
  // as Python ints, which hold any width).
  if (n > 0) {
    // NumPy raises an error for the min or max of an empty array, hence the test on `n` around
    // this block.
    py::object low = a.attr("min")(), high = a.attr("max")();
    const bool too_low = Less(low, INT32_MIN);
    if (too_low || Greater(high, INT32_MAX)) {
      // The place reported is that of the most extreme value, not of the first one out of range:
      // for [1, 3000000000, 5000000000] it is item 2. When codes are out of range on both sides,
      // the lowest is the one named.
      const py::ssize_t k = py::int_(a.attr(too_low ? "argmin" : "argmax")()).cast<py::ssize_t>();
      CodeTooLarge(field, k, a[py::int_(k)]);
    }
  }
  // forcecast wraps a value that is too wide without any error (an unsigned 4294967295 would
  // become -1), so this conversion has to stay after the range check.
  return ReadOnly<std::int32_t>(
      Aligned<std::int32_t>(py::array_t<std::int32_t, py::array::c_style | py::array::forcecast>(a)));
}

// An empty vector stands for a column with no text at all, and None gives one; otherwise the
// vector has one entry per row. With `broadcast`, a single text is repeated for every row.
std::shared_ptr<const std::vector<std::string>> TextColumn(py::handle value, const char* name, py::ssize_t n,
                                                           bool broadcast) {
  auto list = std::make_shared<std::vector<std::string>>();
  if (value.is_none()) return list;
  const bool single = PyUnicode_Check(value.ptr()) || PyBytes_Check(value.ptr());
  if (single && broadcast) {
    std::string text = TextBytes(value, ColumnField(name));
    if (!text.empty()) list->assign(static_cast<std::size_t>(n), text);
    return list;
  }
  // A str is itself a sequence, so without the test on `single` the text "abc" given for three
  // rows would be split into 'a', 'b' and 'c'.
  if (single || !PySequence_Check(value.ptr()))
    throw py::type_error(ColumnField(name) + (broadcast ? " must be a str or a sequence of str, not "
                                                        : " must be None or a sequence of str, not ") +
                         TypeName(value));
  py::sequence seq = py::reinterpret_borrow<py::sequence>(value);
  if (static_cast<py::ssize_t>(seq.size()) != n)
    throw py::value_error(ColumnField(name) + " holds " + std::to_string(seq.size()) + " " +
                          (broadcast ? "items" : "names") + ", not " + std::to_string(n));
  list->reserve(static_cast<std::size_t>(n));
  bool any = false;
  for (py::ssize_t k = 0; k < n; ++k) {
    list->push_back(TextBytes(seq[k], ColumnField(name) + "[" + std::to_string(k) + "]"));
    any = any || !list->back().empty();
  }
  // Without `broadcast` the list keeps its `n` entries even if all are empty.
  if (broadcast && !any) list->clear();  // every one '': none
  return list;
}

// An empty vector means ByRule for every row, whether it came from one value or from a sequence
// holding nothing else; any other result has exactly `n` entries.
std::shared_ptr<const std::vector<rigidsum::RhoKind>> KindColumn(py::handle value, py::ssize_t n) {
  auto kinds = std::make_shared<std::vector<rigidsum::RhoKind>>();
  const std::string field = ColumnField("rho_kind");
  // A str, or an object that is no sequence, is taken as one value for the whole column, and
  // RhoKindValue judges it. Bytes count as a sequence in Python, so they are kept out here and
  // refused by the next test.
  if (PyUnicode_Check(value.ptr()) || (!PyBytes_Check(value.ptr()) && !PySequence_Check(value.ptr()))) {
    const rigidsum::RhoKind kind = RhoKindValue(value, field);  // one for every row
    if (kind != rigidsum::RhoKind::ByRule) kinds->assign(static_cast<std::size_t>(n), kind);
    return kinds;
  }
  if (PyBytes_Check(value.ptr()))
    throw py::type_error(field + " must be 'rule', 'density', 'weight' or a sequence of them, not " +
                         TypeName(value));
  py::sequence seq = py::reinterpret_borrow<py::sequence>(value);
  if (static_cast<py::ssize_t>(seq.size()) != n)
    throw py::value_error(field + " holds " + std::to_string(seq.size()) + " items, not " + std::to_string(n));
  kinds->reserve(static_cast<std::size_t>(n));
  bool any = false;
  for (py::ssize_t k = 0; k < n; ++k) {
    kinds->push_back(RhoKindValue(seq[k], field + "[" + std::to_string(k) + "]"));
    any = any || kinds->back() != rigidsum::RhoKind::ByRule;
  }
  if (!any) kinds->clear();  // every one 'rule': none
  return kinds;
}

}  // namespace rigidsum_python

namespace rigidsum_python {

namespace {

// Lets the unit names be compared in one spelling: "kilogram / meter ** 3" becomes
// "kilogram/meter**3". Only the space character is dropped.
std::string WithoutSpaces(std::string text) {
  std::string out;
  for (char c : text)
    if (c != ' ') out += c;
  return out;
}

// The match is exact and case-sensitive, so "meters" or "MM" is not found. `unit` is written only
// on a match.
bool LengthNamed(const std::string& name, rigidsum::LengthUnit& unit) {
  using rigidsum::LengthUnit;
  static const std::pair<const char*, LengthUnit> NAMES[] = {
      {"inch", LengthUnit::Inch},       {"in", LengthUnit::Inch},          {"foot", LengthUnit::Foot},
      {"ft", LengthUnit::Foot},         {"millimeter", LengthUnit::Millimetre}, {"millimetre", LengthUnit::Millimetre},
      {"mm", LengthUnit::Millimetre},   {"centimeter", LengthUnit::Centimetre}, {"centimetre", LengthUnit::Centimetre},
      {"cm", LengthUnit::Centimetre},   {"meter", LengthUnit::Metre},      {"metre", LengthUnit::Metre},
      {"m", LengthUnit::Metre}};
  for (const auto& [text, u] : NAMES)
    if (name == text) return unit = u, true;
  return false;
}

bool MassNamed(const std::string& name, rigidsum::MassUnit& unit) {
  using rigidsum::MassUnit;
  static const std::pair<const char*, MassUnit> NAMES[] = {
      {"pound", MassUnit::Pound}, {"lb", MassUnit::Pound}, {"kilogram", MassUnit::Kilogram},
      {"kg", MassUnit::Kilogram}, {"gram", MassUnit::Gram}, {"g", MassUnit::Gram}};
  for (const auto& [text, u] : NAMES)
    if (name == text) return unit = u, true;
  return false;
}

// A density's unit, MASS/LENGTH**3 (pint: "kilogram / meter ** 3"; a
// model: "kg/m3").
bool DensityNamed(const std::string& name, rigidsum::ModelUnits& units) {
  const std::size_t slash = name.find('/');
  if (slash == std::string::npos) return false;
  std::string length = name.substr(slash + 1);
  // The longest endings come first: were "3" tried before "**3", "meter**3" would be cut to
  // "meter**", which names no length.
  for (const char* cube : {"**3", "^3", "3"}) {
    const std::string tail = cube;
    // The strict comparison of sizes leaves at least one character for the name of the length.
    if (length.size() > tail.size() && length.compare(length.size() - tail.size(), tail.size(), tail) == 0) {
      length.resize(length.size() - tail.size());
      // Written before the two names are looked up, so `units` may be partly changed when this
      // returns false; Magnitude throws in that case.
      units.density = rigidsum::DensityUnit::MassPerCubicLength;
      return MassNamed(name.substr(0, slash), units.mass) && LengthNamed(length, units.length);
    }
  }
  return false;
}

}  // namespace

// A quantity is recognised by having both attributes, whatever its class. Anything else is
// returned as it is with `unit` untouched. For a quantity the bare numbers are returned, still in
// their own unit, and `unit` records what Converted needs to bring them to inches, pounds or
// pounds per cubic inch.
py::object Magnitude(py::handle value, const char* name, ColumnUnit& unit) {
  if (!py::hasattr(value, "magnitude") || !py::hasattr(value, "units")) return py::reinterpret_borrow<py::object>(value);
  unit.text = py::str(value.attr("units"));
  const std::string text = WithoutSpaces(unit.text);
  const std::string array = name;
  if (array == "p1" || array == "p2" || array == "p3") {
    if (!LengthNamed(text, unit.units.length))
      throw py::value_error(ColumnField(name) + " is in " + unit.text +
                            ", which is not a length unit of a model file: in, ft, mm, cm or m");
    unit.kind = ColumnUnit::Length;
  } else if (array == "rho") {
    // MassNamed compares the whole text, so "kg" is settled here, while "kg/m3" fails and goes on
    // to DensityNamed to be split at the slash.
    if (MassNamed(text, unit.units.mass)) unit.kind = ColumnUnit::Mass;
    else if (DensityNamed(text, unit.units)) unit.kind = ColumnUnit::Density;
    else
      throw py::value_error(ColumnField(name) + " is in " + unit.text +
                            ", which is neither a mass unit of a model file (lb, kg, g) nor one of them per cubic "
                            "in, ft, mm, cm or m");
  } else {
    throw py::value_error(ColumnField(name) + " is a quantity (in " + unit.text +
                          "): its values' units are the shape code's (docs/shapes.md), so give them as plain "
                          "numbers in those units");
  }
  return value.attr("magnitude");
}

// With no unit the same array is returned and nothing is copied; otherwise a new array of the same
// shape is filled, so p1 given as 2 ft becomes 24. The values are read in one flat walk, so they
// must be contiguous in row order, as RealColumn lays them out.
py::array_t<double> Converted(const py::array_t<double>& values, const ColumnUnit& unit) {
  if (unit.kind == ColumnUnit::None) return values;
  std::vector<py::ssize_t> shape(values.shape(), values.shape() + values.ndim());
  py::array_t<double> out(shape);
  const double* in = values.data();
  double* o = out.mutable_data();
  for (py::ssize_t k = 0; k < values.size(); ++k) {
    switch (unit.kind) {
      case ColumnUnit::Length: o[k] = rigidsum::InchesFrom(in[k], unit.units.length); break;
      case ColumnUnit::Mass: o[k] = rigidsum::PoundsFrom(in[k], unit.units.mass); break;
      case ColumnUnit::Density: o[k] = rigidsum::PoundsPerCubicInchFrom(in[k], unit.units); break;
      case ColumnUnit::None: o[k] = in[k]; break;
    }
  }
  return ReadOnly<double>(out);
}

}  // namespace rigidsum_python
