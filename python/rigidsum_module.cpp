// The Python module `rigidsum`: the library's reading, computing and runs,
// with NumPy arrays for the results. Every number comes from the C++ API;
// this file only moves values between Python objects and the library's
// structs, checks what Python hands in, and turns failures into Python
// exceptions (pybind11 raises them by throwing its own exception types,
// which is the one use of C++ exceptions here).
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "rigidsum/rigidsum.h"

namespace py = pybind11;
using namespace rigidsum;

namespace {

// ---------------------------------------------------------------------------
// Units of the results. The library gives lb, in and slug*ft^2; si() gives
// kg, m and kg*m^2, each value multiplied once by one of the library's
// factors (rigidsum/units.h).

struct Units {
  // The flag, not the factors, decides whether Scaled() multiplies: with it false the factors are
  // ignored, so a value in the library's units comes through with its bits unchanged. si() and the
  // pickled state use the same flag to tell the two sets of units apart.
  bool si;
  // Factors from the library's lb, in and slug*ft^2 to these units. They belong to the library's
  // values alone; applied to a number that is already scaled they would convert it twice.
  double weight, length, inertia;
  const char* names;
};
// The default of ResultsObject and ComponentArrays. It is also passed with a factor of 1 for
// values that have no unit, such as direction cosines, and for the NaN fillers.
constexpr Units US_UNITS{false, 1, 1, 1, "lb, in, slug*ft^2"};
constexpr Units SI_UNITS{true, KG_PER_LB, M_PER_IN, KG_M2_PER_SLUG_FT2, "kg, m, kg*m^2"};

// The library's values are passed through untouched in its own units.
double Scaled(double value, double factor, const Units& units) { return units.si ? value * factor : value; }

// ---------------------------------------------------------------------------
// Values handed in from Python, checked with messages that name the field.

std::string TypeName(py::handle value) { return Py_TYPE(value.ptr())->tp_name; }

// A real number: a float, an int, a NumPy scalar, anything with __float__
// or __index__; not a string, and not NaN (no input file can give NaN: "nan"
// is not a number there). Infinities pass, as an overflowing value in a file
// reads as one.
double RealValue(py::handle value, const std::string& field) {
  // An exact float is read directly; other types go through Python's own conversion, and both
  // routes meet at the NaN test below. `field` serves only the messages, so callers pass the full
  // name, such as "Component.p1[2]".
  PyObject* o = value.ptr();
  double d;
  if (PyFloat_CheckExact(o)) {
    d = PyFloat_AS_DOUBLE(o);
  } else if (PyUnicode_Check(o) || PyBytes_Check(o) || PyByteArray_Check(o)) {
    // Text is refused before the conversion is tried, so that even a str subclass with its own
    // __float__ gets this message and is not taken as a number.
    throw py::type_error(field + " must be a real number, not " + TypeName(value));
  } else {
    // -1.0 is both the error value of this call and a legitimate result. The error indicator tells
    // them apart: a plain int -1 gives -1.0 with no error set and goes on to the NaN test.
    d = PyFloat_AsDouble(o);
    if (d == -1.0 && PyErr_Occurred()) {
      // Our own messages for a wrong type and an int too large; anything
      // else that a __float__ raised goes on as it is.
      const bool wrong_type = PyErr_ExceptionMatches(PyExc_TypeError);
      // The kind of error has to be looked at while the indicator is still set, since clearing it
      // loses that information. Whatever is neither a TypeError nor an OverflowError, say a
      // ZeroDivisionError raised inside a __float__, leaves here with its own type and message.
      if (!wrong_type && !PyErr_ExceptionMatches(PyExc_OverflowError)) throw py::error_already_set();
      // The old error must be gone before repr() below runs Python code, and before a new
      // exception takes its place. An int such as 10**400 comes this way: its OverflowError is
      // replaced by a ValueError that quotes the value.
      PyErr_Clear();
      if (wrong_type) throw py::type_error(field + " must be a real number, not " + TypeName(value));
      throw py::value_error(field + " = " + std::string(py::repr(value)) + " does not fit in a double");
    }
  }
  // Tested after both routes, so that a float, a NumPy scalar and the result of a __float__ meet
  // the same rule. Infinity is not NaN and passes.
  if (std::isnan(d)) throw py::value_error(field + " is NaN: not a number");
  return d;
}

// A whole number of 32 bits, as a shape code must be: an int or anything
// with __index__, not a float (a file's "10.0" is no shape code either).
std::int32_t CodeValue(py::handle value) {
  // The value is first brought to a Python int, then to 64 bits, then checked against 32, so that
  // a number too large is reported and not cut down. A bool is an int to Python: True gives code
  // 1.
  PyObject* o = value.ptr();
  // An int passes on the first test. The float test comes before the index test, so a float
  // subclass that defines __index__ is refused as well.
  if (!PyLong_Check(o) && (PyFloat_Check(o) || !PyIndex_Check(o)))
    throw py::type_error("Component.code must be a whole number (int), not " + TypeName(value));
  // PyNumber_Index returns a new reference, or null with an error set when an __index__ raises;
  // that error goes to the caller unchanged.
  py::object index = py::reinterpret_steal<py::object>(PyNumber_Index(o));
  if (!index) throw py::error_already_set();
  int overflow = 0;
  // This call reports a value beyond 64 bits through `overflow` instead of raising. Two tests are
  // therefore needed: 2**70 sets the flag, while 2**31 = 2147483648 fits in 64 bits, leaves the
  // flag at 0 and fails the comparison with 2147483647.
  const long long v = PyLong_AsLongLongAndOverflow(index.ptr(), &overflow);
  if (overflow != 0 || v < std::numeric_limits<std::int32_t>::min() ||
      v > std::numeric_limits<std::int32_t>::max())
    throw py::value_error("Component.code = " + std::string(py::repr(index)) + " does not fit in 32 bits");
  return static_cast<std::int32_t>(v);
}

// Three real numbers: a tuple, a list, a NumPy array of shape (3,).
Vec3 PointValue(py::handle value, const std::string& field) {
  // The container is checked first, then its length, then its items through RealValue(), so a
  // message names either the point or the one coordinate that is wrong, such as "Component.p2[1]".
  PyObject* o = value.ptr();
  // Text and bytes are sequences to Python and have to be turned away by name: b"abc" has length 3
  // and its items are the ints 97, 98 and 99, which would pass as coordinates. A set or a
  // generator fails the sequence test.
  if (PyUnicode_Check(o) || PyBytes_Check(o) || !PySequence_Check(o))
    throw py::type_error(field + " must be a sequence of 3 real numbers (x, y, z), not " + TypeName(value));
  py::sequence seq = py::reinterpret_borrow<py::sequence>(value);
  // The size can fail even for an object that passed the sequence test, as a NumPy array with no
  // dimensions does. The size is then -1 and Python's own error is passed on, before the
  // comparison with 3 could hide it.
  const py::ssize_t n = PySequence_Size(o);
  if (n < 0) throw py::error_already_set();
  if (n != 3)
    throw py::value_error(field + " must hold 3 numbers (x, y, z), not " + std::to_string(n));
  // Brace initialisation evaluates from left to right, so with several bad coordinates the first
  // one is reported.
  return Vec3{RealValue(seq[0], field + "[0]"), RealValue(seq[1], field + "[1]"),
               RealValue(seq[2], field + "[2]")};
}

// Names and file contents are bytes to the library. Text goes over as UTF-8;
// bytes that are not UTF-8 come back as lone surrogates and go back unchanged
// (the "surrogateescape" error handler), so that any name survives a round trip.
std::string TextBytes(py::handle value, const std::string& field) {
  // Returns a copy that owns its bytes. Callers depend on this: parse() releases the GIL while the
  // library reads the text, and the Python object may change or go away meanwhile.
  PyObject* o = value.ptr();
  if (PyUnicode_Check(o)) {
    // The surrogates U+DC80 to U+DCFF turn back into the bytes 0x80 to 0xFF. A surrogate outside
    // that range, such as U+D800, stands for no byte, and its UnicodeEncodeError is passed on.
    py::object b = py::reinterpret_steal<py::object>(PyUnicode_AsEncodedString(o, "utf-8", "surrogateescape"));
    if (!b) throw py::error_already_set();
    // The length is given explicitly, since text may hold null bytes and a C string would end at
    // the first one.
    return std::string(PyBytes_AS_STRING(b.ptr()), static_cast<std::size_t>(PyBytes_GET_SIZE(b.ptr())));
  }
  if (PyBytes_Check(o)) return std::string(PyBytes_AS_STRING(o), static_cast<std::size_t>(PyBytes_GET_SIZE(o)));
  if (PyByteArray_Check(o) || PyMemoryView_Check(o)) {
    // The buffer stays exported until `info` goes out of scope, which keeps a bytearray from being
    // resized while its bytes are copied.
    py::buffer_info info = py::reinterpret_borrow<py::buffer>(value).request();
    // The copy below reads `size` consecutive bytes from `ptr`, which is right only for a flat run
    // of single bytes. A slice such as memoryview(b)[::2] has a stride of 2 and is refused, as is
    // a view of wider items.
    if (info.itemsize != 1 || info.ndim != 1 || info.strides[0] != 1)
      throw py::type_error(field + " must be str or bytes-like of single bytes");
    return std::string(static_cast<const char*>(info.ptr), static_cast<std::size_t>(info.size));
  }
  throw py::type_error(field + " must be str or bytes, not " + TypeName(value));
}

// The inverse of TextBytes() for text from the library: a lone byte 0xE9 becomes U+DCE9, and
// TextBytes() makes it 0xE9 again. Bytes that are not UTF-8 thus raise no error here, which lets
// names, warnings and messages be shown whatever a file holds.
py::str TextObject(const std::string& bytes) {
  PyObject* s = PyUnicode_DecodeUTF8(bytes.data(), static_cast<py::ssize_t>(bytes.size()), "surrogateescape");
  if (s == nullptr) throw py::error_already_set();
  return py::reinterpret_steal<py::str>(s);
}

// A path as the file system takes it: str (encoded as os.fsencode does),
// bytes or os.PathLike.
std::string PathBytes(py::handle path) {
  // PyOS_FSPath gives str or bytes, or raises TypeError. That is why the other branch below may
  // use the bytes macros with no check of its own.
  py::object p = py::reinterpret_steal<py::object>(PyOS_FSPath(path.ptr()));
  if (!p) throw py::error_already_set();
  std::string bytes;
  if (PyUnicode_Check(p.ptr())) {
    // The file system's encoding and error handler are used here, not the UTF-8 of TextBytes(), so
    // a name from os.listdir() finds the same file again.
    py::object b = py::reinterpret_steal<py::object>(PyUnicode_EncodeFSDefault(p.ptr()));
    if (!b) throw py::error_already_set();
    bytes.assign(PyBytes_AS_STRING(b.ptr()), static_cast<std::size_t>(PyBytes_GET_SIZE(b.ptr())));
  } else {
    bytes.assign(PyBytes_AS_STRING(p.ptr()), static_cast<std::size_t>(PyBytes_GET_SIZE(p.ptr())));
  }
  // A system call takes a path as a C string and ends it at the first null: "a\0b" would name the
  // file "a". Refusing it here keeps the name that is opened equal to the name that was given.
  if (bytes.find('\0') != std::string::npos) throw py::value_error("embedded null byte in path");
  return bytes;
}

// The inverse of the str branch of PathBytes(). It is also used for whole messages that quote a
// file name, so that the name inside them is decoded by the same rule as the file name itself.
py::object PathObject(const std::string& bytes) {
  PyObject* s = PyUnicode_DecodeFSDefaultAndSize(bytes.data(), static_cast<py::ssize_t>(bytes.size()));
  if (s == nullptr) throw py::error_already_set();
  return py::reinterpret_steal<py::object>(s);
}

// Raises `type` with one of the library's messages (rigidsum/describe.h),
// whose file names are bytes as the file system has them: decoded as
// os.fsdecode() decodes a name.
[[noreturn]] void RaiseMessage(PyObject* type, const std::string& message) {
  // PyErr_SetObject takes its own reference, so the temporary string may go at the end of the
  // statement. error_already_set then picks up the error just set, so the two lines have to stay
  // in this order.
  PyErr_SetObject(type, PathObject(message).ptr());
  throw py::error_already_set();
}

// Raises OSError(errno, message, filename) for an error of the system, so
// that Python picks the subclass (FileNotFoundError, PermissionError,
// IsADirectoryError, ...); an error of the library's own (a file that is not
// a regular one) has no errno: OSError(message).
[[noreturn]] void RaiseFileError(std::error_code error, const std::string& message, py::handle filename) {
  // Only the system and generic categories carry errno numbers. A value from another category
  // would be looked up as an errno and could pick an unrelated subclass, so such an error goes out
  // with its message alone.
  if (error.category() != std::system_category() && error.category() != std::generic_category())
    RaiseMessage(PyExc_OSError, message);
  // Calling OSError with an errno makes Python return the matching subclass: ENOENT gives a
  // FileNotFoundError. The object is made first so that its actual type can be set below; setting
  // plain OSError as the type would not state the class that was chosen.
  py::object exc =
      py::reinterpret_borrow<py::object>(PyExc_OSError)(error.value(), PathObject(message), filename);
  PyErr_SetObject(reinterpret_cast<PyObject*>(Py_TYPE(exc.ptr())), exc.ptr());
  throw py::error_already_set();
}

// A file that ReadFile or OpenInput could not open, `name` as the file system has it.
[[noreturn]] void RaiseOpenError(std::error_code error, const std::string& name, py::handle filename) {
  // Shared by read() and run(), so both word a failed opening alike. `name` goes into the message
  // as bytes, while `filename` is the object the caller passed and becomes the exception's
  // filename attribute.
  RaiseFileError(error, CannotOpenFileText(name, error), filename);
}

// The module makes these objects; Python code gets them from it. A type
// with no __new__ of its own would give an instance with no C++ value.
extern "C" PyObject* MadeByTheModule(PyTypeObject* type, PyObject*, PyObject*) {
  // A tp_new reports failure as Python's C API asks: an error set and a null result. No C++
  // exception may leave this function, since its caller is C code.
  PyErr_Format(PyExc_TypeError, "cannot create '%s' objects: read(), parse(), compute() and run() make them",
               type->tp_name);
  return nullptr;
}

// Replaces the slot that pybind11 filled, so it must run after the class is bound. Results handed
// out with py::cast are not affected, as pybind11 allocates those instances without calling
// tp_new.
void OnlyTheModuleMakes(py::handle cls) { reinterpret_cast<PyTypeObject*>(cls.ptr())->tp_new = &MadeByTheModule; }

// ---------------------------------------------------------------------------
// Component

constexpr const char* COMPONENT_DOC = R"doc(One component of a structure, as three lines of an input file give it.

Component(name="", code=0, rho=0.0, a=0.0, b=0.0, c=0.0, d=0.0, e=0.0,
          p1=(0, 0, 0), p2=(0, 0, 0), p3=(0, 0, 0))

Lengths are in inches, weights in pounds, densities in lb/in^3. What rho and
a to e mean depends on the shape code (docs/shapes.md). Every field can be
read and set; each value is checked when it is set: a wrong type raises
TypeError, a NaN or a value out of range ValueError. Points are tuples
(x, y, z); give any sequence of three numbers. Components pickle and copy,
and compare equal when every field is equal.)doc";

// A field's Python name and its docstring. The two tables of these run parallel to tables of
// member pointers, and an index joins them: the entry at i must describe the member at i.
struct FieldDoc {
  const char* name;
  const char* doc;
};

// Same order as DIMENSIONS and as the arguments of the constructor. If one table were reordered
// alone, a property would read and write another field under its name, with no error from the
// compiler, since the members have the same type.
constexpr FieldDoc DIMENSION_DOCS[] = {
    {"rho", "Density (lb/in^3) or, for some codes, the weight (lb): the shape code says which (float)."},
    {"a", "First dimension, in (or a section property), as the shape code says (float)."},
    {"b", "Second dimension, in, as the shape code says (float)."},
    {"c", "Third dimension, in, as the shape code says (float)."},
    {"d", "Fourth dimension, in, as the shape code says (float)."},
    {"e", "Fifth dimension, in, as the shape code says (float)."},
};

// Member pointers let construction, comparison and the properties walk the six numbers in a loop.
// The loops that pair this with DIMENSION_DOCS run to a fixed 6, so a new dimension means changing
// both tables and those bounds.
double Component::*const DIMENSIONS[] = {&Component::rho, &Component::a, &Component::b,
                                         &Component::c,   &Component::d, &Component::e};

constexpr FieldDoc POINT_DOCS[] = {
    {"p1", "P1, (x, y, z) in inches in the structure's axes: the shape's reference point."},
    {"p2", "P2, (x, y, z) in inches: the element's x axis runs from P1 towards P2."},
    {"p3", "P3, (x, y, z) in inches: with P1 and P2 fixes the element's x-y plane; "
           "(0, 0, 0) asks for the default third point."},
};

// Parallel to POINT_DOCS, as DIMENSIONS is to DIMENSION_DOCS; the loops that pair them run to a
// fixed 3.
Vec3 Component::*const POINTS[] = {&Component::p1, &Component::p2, &Component::p3};

// A new tuple on each call, holding copies. A point therefore cannot be changed through what the
// getter returns: code has to assign a whole new point, which passes the checks of PointValue().
py::tuple PointTuple(const Vec3& p) { return py::make_tuple(p.x, p.y, p.z); }

// The arguments come as plain handles, so pybind11 converts nothing and the checks here decide
// what is accepted and how a refusal reads. They run in the order of the arguments, so the first
// bad one is reported.
Component MakeComponent(py::handle name, py::handle code, py::handle rho, py::handle a, py::handle b,
                        py::handle c, py::handle d, py::handle e, py::handle p1, py::handle p2,
                        py::handle p3) {
  Component cp;
  cp.name = TextBytes(name, "Component.name");
  cp.code = CodeValue(code);
  const py::handle dims[] = {rho, a, b, c, d, e};
  // The label is put together from the same table that names the properties, so the constructor
  // and a later assignment give the same message for the same mistake.
  for (int i = 0; i < 6; ++i) cp.*DIMENSIONS[i] = RealValue(dims[i], std::string("Component.") + DIMENSION_DOCS[i].name);
  const py::handle points[] = {p1, p2, p3};
  for (int i = 0; i < 3; ++i) cp.*POINTS[i] = PointValue(points[i], std::string("Component.") + POINT_DOCS[i].name);
  return cp;
}

// Compares as numbers, not as bits: 0.0 and -0.0 are equal, and an infinity equals itself.
bool SamePoint(const Vec3& p, const Vec3& q) { return p.x == q.x && p.y == q.y && p.z == q.z; }

// Names are compared as the bytes the library holds, with no decoding. The range loops take in the
// members listed in DIMENSIONS and POINTS, so a field added to those tables is compared without a
// change here.
bool SameComponent(const Component& x, const Component& y) {
  bool same = x.name == y.name && x.code == y.code;
  for (auto field : DIMENSIONS) same = same && x.*field == y.*field;
  for (auto field : POINTS) same = same && SamePoint(x.*field, y.*field);
  return same;
}

py::str ComponentRepr(const Component& cp) {
  // {!r} writes a float with the shortest digits that read back as the same double, so 0.1 shows
  // as 0.1 and loses nothing. The name passes through TextObject() first, so a name that is not
  // UTF-8 can still be shown.
  return py::str("Component(name={!r}, code={}, rho={!r}, a={!r}, b={!r}, c={!r}, d={!r}, e={!r}, "
                 "p1={!r}, p2={!r}, p3={!r})")
      .format(TextObject(cp.name), cp.code, cp.rho, cp.a, cp.b, cp.c, cp.d, cp.e, PointTuple(cp.p1),
              PointTuple(cp.p2), PointTuple(cp.p3));
}

// An instance made by __new__ without __init__ holds no Component yet, and
// pybind11 would hand a method its raw memory: every method takes its
// Component from here.
Component& HeldValue(py::handle self) {  // self is known to be a Component
  // Looked up once and kept for later calls, since this function runs on each access to a field
  // and on each component given to compute().
  static const py::detail::type_info* const type = py::detail::get_type_info(typeid(Component));
  auto* inst = reinterpret_cast<py::detail::instance*>(self.ptr());
  py::detail::value_and_holder held = inst->get_value_and_holder(type);
  // The holder is built together with the C++ value, by __init__ or by py::cast, so its flag tells
  // whether there is a value to read. Component.__new__(Component) gives an instance that stops
  // here.
  if (!held.holder_constructed())
    throw py::type_error("this rigidsum.Component was made by __new__ without __init__");
  // A reference into the Python object, not a copy: the setters write through it. It stays valid
  // only as long as that object lives, so whoever keeps the value longer must copy it.
  return *held.value_ptr<Component>();
}

// Needed because the properties and methods take a bare handle, for which pybind11 checks no type.
// A call such as Component.name.fget(5) reaches this line and gets a TypeError; without the test
// its memory would be read as an instance of Component.
Component& Held(py::handle self) {
  if (!py::isinstance<Component>(self)) throw py::type_error("expected rigidsum.Component, not " + TypeName(self));
  return HeldValue(self);
}

// Pickles as a call of the class: the name as bytes, so that every byte comes back.
py::tuple ComponentReduce(py::handle self) {
  // Gives the pair (class, arguments) that pickle calls again, so unpickling runs through
  // MakeComponent() and its checks. The arguments are positional and must keep the constructor's
  // order. The class is taken from the object, so an instance of a Python subclass comes back as
  // that subclass.
  const Component& cp = Held(self);
  return py::make_tuple(py::type::handle_of(self),
                        py::make_tuple(py::bytes(cp.name), cp.code, cp.rho, cp.a, cp.b, cp.c, cp.d, cp.e,
                                       PointTuple(cp.p1), PointTuple(cp.p2), PointTuple(cp.p3)));
}

// The fields that replace() accepts. "shape" is an attribute too, but it follows from the code and
// cannot be set, so it is not listed and gets the message for an unknown field.
constexpr const char* const FIELD_NAMES[] = {"name", "code", "rho", "a", "b", "c", "d", "e", "p1", "p2", "p3"};

py::object ComponentReplace(py::handle self, const py::kwargs& changes) {
  // The C++ value is copied into a new Python object and the changes are made there. If one of
  // them is refused, the copy is dropped and the component it came from is as it was. The result
  // is a plain Component even when self is of a Python subclass.
  py::object copy = py::cast(Component(Held(self)));
  for (auto [key, value] : changes) {
    const std::string k = py::str(key);
    bool known = false;
    for (const char* f : FIELD_NAMES) known = known || k == f;
    if (!known) throw py::type_error("Component.replace() got an unknown field '" + k + "'");
    // Assigning through the attribute runs the property's setter, so a replaced field is checked
    // exactly as an assigned one, with the same message.
    copy.attr(key) = value;
  }
  return copy;
}

void BindComponent(py::module_& m) {
  py::class_<Component> cls(m, "Component", COMPONENT_DOC);
  // The defaults become Python objects once, when the class is bound, and later calls share them.
  // That works because strings, numbers and tuples cannot change.
  cls.def(py::init(&MakeComponent), py::arg("name") = "", py::arg("code") = 0, py::arg("rho") = 0.0,
          py::arg("a") = 0.0, py::arg("b") = 0.0, py::arg("c") = 0.0, py::arg("d") = 0.0, py::arg("e") = 0.0,
          py::arg("p1") = py::make_tuple(0, 0, 0), py::arg("p2") = py::make_tuple(0, 0, 0),
          py::arg("p3") = py::make_tuple(0, 0, 0),
          "Component(name, code, rho, a, b, c, d, e, p1, p2, p3): every argument optional, by position "
          "or by name.");
  // Getter and setter are a pair: TextObject() on the way out and TextBytes() on the way in, so
  // c.name = c.name leaves the bytes as they were.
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
  // One property for each entry of the tables. The lambdas outlive this loop by far, so they
  // capture the member pointer and the label by value; a reference to either would dangle after
  // the first pass.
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
  // Worked out from the code at each access, so it follows a change of code at once and needs no
  // setter.
  cls.def_property_readonly(
      "shape", [](py::handle self) { return std::string(ShapeName(Held(self).code)); },
      "The name of the shape code, e.g. 'tube' ('no shape' outside 1 to 13).");
  cls.def("replace", &ComponentReplace,
          "replace(**fields) -> Component: a copy with the given fields changed, e.g. "
          "tank.replace(rho=65.0).");
  cls.def(
      "__eq__",
      [](py::handle self, py::handle other) -> py::object {
        // NotImplemented is not a result but tells Python to ask the other operand, and then to
        // fall back on identity. So Component() == 5 is False and raises nothing.
        if (!py::isinstance<Component>(other)) return py::reinterpret_borrow<py::object>(Py_NotImplemented);
        return py::bool_(SameComponent(Held(self), Held(other)));
      },
      "Equal when the names and codes are equal and every number compares equal.");
  // Equality goes by value and the fields can be set, so a hash of the fields would change while
  // the object sits in a dict or a set. With None here, hash(c) raises TypeError.
  cls.attr("__hash__") = py::none();  // mutable
  cls.def(
      "__repr__", [](py::handle self) { return ComponentRepr(Held(self)); },
      "Component(...) with every field, as code that makes it again.");
  cls.def(
      "__copy__", [](py::handle self) { return Component(Held(self)); }, "A new Component with the same fields.");
  // The second argument is the memo of copy.deepcopy. It can be ignored, because a Component holds
  // a string and numbers and refers to no other Python object that would need copying.
  cls.def(
      "__deepcopy__", [](py::handle self, py::handle) { return Component(Held(self)); },
      "A new Component with the same fields.");
  cls.def("__reduce__", &ComponentReduce, "Pickles as Component(name as bytes, code, ..., p3).");
}

// ---------------------------------------------------------------------------
// Reading

constexpr const char* READING_DOC = R"doc(The components of an input file, as read() and parse() return them.

components: a list of Component, in file order (yours to change);
count: the complete components found; lines: the lines read;
stop: None when the file ended after a complete component (or was empty),
      otherwise a ReadStop saying where and why reading stopped early
      (the components before that point are kept, as the program does).
warnings: the console program's warnings on the reading (list of str).
compute() takes a Reading as it takes a list of components.)doc";

// Holds Python objects, so it may be made, copied and destroyed only with the GIL held. The
// readers therefore fill a library Reading while the GIL is released and build this afterwards, in
// ReadingOf().
struct ReadingObject {
  py::list components;
  // Taken from the reading once. The list above belongs to the caller, so after an append or a
  // deletion its length and this count differ.
  long count = 0;
  long lines = 0;
  py::object stop;      // None or a ReadStop
  py::list warnings;    // the console program's warnings on the reading, str
};

// These strings are what Python code compares ReadStop.reason with, so changing one breaks
// callers. The last return covers a value that is none of the enumerators, since the switch has no
// default.
const char* StopReasonName(StopReason reason) {
  switch (reason) {
    case StopReason::None: return "none";
    case StopReason::NotANumber: return "not_a_number";
    case StopReason::CodeNotWhole: return "code_not_whole";
    case StopReason::TooFewValues: return "too_few_values";
    case StopReason::EndsInComponent: return "ends_in_component";
    case StopReason::ReadError: return "read_error";
  }
  return "unknown";
}

// The stop as the console's warning words it: 'line 5: item 2, "abc", is not a number'.
py::str StopMessage(const ReadStop& s) { return TextObject(ReadStopText(s)); }

void BindReading(py::module_& m) {
  py::class_<ReadStop>(m, "ReadStop",
                       "Where and why reading stopped before the end of the file. str() gives a message.")
      .def_property_readonly(
          "reason", [](const ReadStop& s) { return StopReasonName(s.reason); },
          "'not_a_number', 'code_not_whole', 'too_few_values', 'ends_in_component' or 'read_error'.")
      .def_readonly("line", &ReadStop::line, "The 1-based number of the line that stopped the reading.")
      .def_readonly("item", &ReadStop::item, "The 1-based position of the item on that line.")
      .def_property_readonly(
          "text", [](const ReadStop& s) { return TextObject(s.text); },
          "That item's text as it stands on the line ('' for an empty value).")
      .def_readonly("values", &ReadStop::values, "'too_few_values': the values the line holds.")
      .def_readonly("needed", &ReadStop::needed, "The values the line needs: 7 on a code line, 9 on a point line.")
      .def_readonly("past_column_80", &ReadStop::past_column_80,
                    "The line has text past column 80, which is not read.")
      .def_readonly("blank_tail", &ReadStop::blank_tail,
                    "That record and every line after it hold only blanks and tabs: a file ending in blank lines.")
      .def_property_readonly(
          "error", [](const ReadStop& s) { return s.error.value(); }, "'read_error': the errno.")
      .def_property_readonly("message", &StopMessage, "The stop as a sentence.")
      .def("__str__", &StopMessage, "The stop as a sentence.")
      .def("__repr__", [](const ReadStop& s) {
        return TextObject("<rigidsum.ReadStop " + std::string(StopReasonName(s.reason)) + ": " + ReadStopText(s) + ">");
      }, "The reason and the sentence.");

  // The `components` attribute gives the list object itself, not a copy:
  // reading.components.append(c) changes what len(), iteration and compute() see. "Read-only" here
  // means that another list cannot be put in its place.
  py::class_<ReadingObject>(m, "Reading", READING_DOC)
      .def_readonly("components", &ReadingObject::components, "The complete components, a list of Component.")
      .def_readonly("count", &ReadingObject::count, "The complete components found (int).")
      .def_readonly("lines", &ReadingObject::lines, "The lines read, the line that stopped the reading included.")
      .def_readonly("stop", &ReadingObject::stop, "None, or a ReadStop when reading stopped early.")
      .def_readonly("warnings", &ReadingObject::warnings,
                    "The console program's warnings on the reading, a list of str: each line holding "
                    "values to spare (a decimal comma reads as two values), then where and why the "
                    "reading stopped unless only blank lines follow. They begin with the path as given "
                    "to read(), or '<text>' for parse().")
      .def("__len__", [](const ReadingObject& r) { return py::len(r.components); },
           "The number of components in the list.")
      .def("__iter__", [](const ReadingObject& r) { return r.components.attr("__iter__")(); },
           "Iterates over the components.")
      .def("__repr__", [](const ReadingObject& r) {
        // Counts the list as it is now, not the count taken at reading, so the text agrees with
        // len() after the caller has changed the list.
        std::string s = "<rigidsum.Reading: " + std::to_string(py::len(r.components)) + " components";
        if (!r.stop.is_none()) s += ", stopped at " + ReadStopText(r.stop.cast<const ReadStop&>());
        return TextObject(s + ">");
      }, "The number of components and where reading stopped.");
}

py::object ReadingOf(Reading&& reading, const std::string& name) {
  ReadingObject r;
  // The warnings come first because their texts are made from the whole reading; further down the
  // stop and the components are moved out of it, and texts made after that would describe emptied
  // values.
  for (const std::string& w : ReadingWarnings(name, reading)) r.warnings.append(TextObject(w));
  // The console writes this one after its other warnings.
  if (const std::string none = NoCompleteComponentText(name, reading); !none.empty())
    r.warnings.append(TextObject(none));
  r.count = reading.count;
  r.lines = reading.line_count;
  // None stands for a reading that ended normally, so Python code can test `reading.stop is None`
  // without knowing the reasons.
  r.stop = reading.stop.reason == StopReason::None ? py::none() : py::cast(std::move(reading.stop));
  // The list is made at its full length with empty slots, which the loop fills one by one. It must
  // not be handed to Python code before the last slot is set.
  r.components = py::list(reading.components.size());
  for (std::size_t i = 0; i < reading.components.size(); ++i)
    r.components[i] = py::cast(std::move(reading.components[i]));
  // Swapping with an empty vector gives its memory back now; clear() would keep the capacity. For
  // a large file this avoids holding the moved-from components next to the Python list.
  std::vector<Component>().swap(reading.components);
  return py::cast(std::move(r));
}

// read() and parse() keep no copy of the input lines (ReadOptions'
// default): nothing here writes a report.
py::object Read(py::handle path) {
  // The path is converted while the GIL is held, since that uses Python objects. The block below
  // works on this C++ string alone.
  const std::string name = PathBytes(path);
  Reading reading;
  std::error_code error;
  {
    // Other Python threads run while the file is read. Nothing in this block may touch a Python
    // object or raise a Python exception, which is why the error is kept in a variable and raised
    // after the block.
    py::gil_scoped_release nogil;
    error = ReadFile(name, reading);
  }
  if (error) RaiseOpenError(error, name, path);
  // Unlike a stop in the text, a failed read is not something the file says about itself.
  if (reading.stop.reason == StopReason::ReadError)
    RaiseFileError(reading.stop.error, ReadStopText(reading.stop), path);
  return ReadingOf(std::move(reading), name);
}

py::object Parse(py::handle text) {
  // A private copy of the text, so another thread may change a bytearray it came from while the
  // GIL is released below.
  const std::string bytes = TextBytes(text, "parse(): text");
  Reading reading;
  {
    py::gil_scoped_release nogil;
    reading = ParseText(bytes);
  }
  return ReadingOf(std::move(reading), "<text>");
}

// `type` is looked up once by the caller and passed in, which spares a lookup per item. The type
// test accepts subclasses, and since it has been done here HeldValue() can be used without the
// second test in Held(). The index in the message counts from 0, as Python does.
void AppendComponent(std::vector<Component>& out, py::handle item, std::size_t index, PyTypeObject* type) {
  if (!PyObject_TypeCheck(item.ptr(), type))
    throw py::type_error("compute(): item " + std::to_string(index) + " is " + TypeName(item) +
                         ", not rigidsum.Component");
  out.push_back(HeldValue(item));
}

// The components of a compute() argument, copied: a Reading, a list or
// tuple, or any iterable of Component.
std::vector<Component> ComponentsOf(py::handle components) {
  // Copies are taken because compute() goes on with the GIL released, when another thread may set
  // a field or change the list. What is computed is the state at the time of the call.
  PyTypeObject* type = reinterpret_cast<PyTypeObject*>(py::type::of<Component>().ptr());
  py::handle source = components;
  // The handle borrows the list from the Reading, which the caller's argument keeps alive for the
  // length of the call.
  if (py::isinstance<ReadingObject>(components)) source = components.cast<const ReadingObject&>().components;
  std::vector<Component> out;
  if (PyList_Check(source.ptr()) || PyTuple_Check(source.ptr())) {
    // For a list or a tuple this returns the same object with one more reference and copies
    // nothing. The empty message would go with a TypeError for something that cannot be iterated,
    // which the test above has ruled out.
    py::object fast = py::reinterpret_steal<py::object>(PySequence_Fast(source.ptr(), ""));
    const py::ssize_t n = PySequence_Fast_GET_SIZE(fast.ptr());
    // Reserves room but fixes no length: the loop below goes by the list's size at each step, and
    // push_back grows the vector if there are more items.
    out.reserve(static_cast<std::size_t>(n));
    // A list may change while its items are cast; re-read its size each time.
    for (py::ssize_t i = 0; i < PySequence_Fast_GET_SIZE(fast.ptr()); ++i)
      AppendComponent(out, PySequence_Fast_GET_ITEM(fast.ptr(), i), static_cast<std::size_t>(i), type);
    return out;
  }
  // A lone Component gets the message about sequences instead of one about iteration. Text passes
  // this test, as it is iterable, and is refused at its first character by AppendComponent(); an
  // empty iterable gives an empty vector.
  if (py::isinstance<Component>(source) || !py::isinstance<py::iterable>(source))
    throw py::type_error("compute() takes a Reading or a sequence of Component, not " + TypeName(source));
  std::size_t i = 0;
  for (py::handle item : py::reinterpret_borrow<py::iterable>(source)) AppendComponent(out, item, i++, type);
  return out;
}

// ---------------------------------------------------------------------------
// Results

constexpr const char* RESULTS_DOC = R"doc(The results of a computation, as compute() and run() return them.

In the library's units unless si() made them: weights in lb, lengths in in,
inertias in slug*ft^2 (lb*in^2 / 4632, as the report prints them).
Off-diagonal inertia terms are elements of the inertia tensor, that is minus
the product integrals: Ixy = -integral of (x - xbar)(y - ybar) dm.

weight             float, the structure's weight
cg                 (3,) the centre of gravity (x, y, z); NaN for a weight of 0
inertia_origin     (3, 3) the inertia tensor about the axes through the origin
inertia_cg         (3, 3) the inertia tensor about the CG
principal_moments  (3,) ascending; NaN unless ierr is 0
principal_axes     (3, 3) direction cosines, column k the axis of moment k;
                   NaN unless ierr is 0
ierr               0, or the 1-based index of the eigenvalue whose iteration
                   reached the limit
components         per component: weight (n,), cg (n, 3), inertia (n, 3, 3)
                   about each one's own CG
warnings           list of (component number from 1, cause): the console
                   program's warnings on the components (a shape code
                   outside 1 to 13; why results are not all finite)
system_warnings    list of str: the console program's warnings on the
                   structure (no component; totals that are not finite
                   numbers; totals no real structure has)
fp_exceptions      tuple of the floating-point exceptions the computation
                   raised: 'invalid', 'divide_by_zero', 'overflow',
                   'underflow', 'denormal' (inexact is not kept; nor are
                   flags raised while reading, e.g. by 1e999)

Arrays are read-only and built once, on first use, from the library's values
with no arithmetic (si() multiplies each value once by its factor). Results
pickle, so that a task on another process or machine can return them.)doc";

struct ResultsObject;

struct ComponentArrays {
  // Shares ownership of the results, so `c = compute(parts).components` goes on working after the
  // Results object is gone. There is no reference back to that object, hence no cycle.
  std::shared_ptr<const Results> data;
  Units units = US_UNITS;
  py::object weight, cg, inertia;  // built on first use
};

// A component's warning: its number from 1 and the cause, as the console
// program writes them ("component 3 (Fuel tank): P1 and P2 coincide").
struct ComponentWarningLine {
  // Counted from 1, unlike the index in compute()'s TypeError. A component with several causes has
  // several of these entries, with the same number.
  long number;
  std::string cause;
};

// The library's warnings on the results, made when they were computed (the
// causes of a component need its input, which the results do not keep).
struct WarningLines {
  std::vector<ComponentWarningLine> components;
  std::vector<std::string> structure;  // StructureWarnings
};

struct ResultsObject {
  // Pointers to const, shared between a Results, its component view and the Results that si()
  // makes from it. Nothing changes these values after they are made, so the objects can share them
  // and differ only in their units.
  std::shared_ptr<const Results> data;
  std::shared_ptr<const WarningLines> warnings;
  Units units = US_UNITS;
  // Null until first asked for; Cached() fills them. A new ResultsObject starts with them null, so
  // arrays in one set of units cannot turn up in an object with another.
  py::object cg, inertia_origin, inertia_cg, principal_moments, principal_axes, components;
};

// Sets the array read-only: it is shared by every use of the results.
py::array Frozen(py::array a) {
  // `a` is a counted reference to the array, so the flag is set on the very array that the caller
  // goes on to return. It has to come after the values are written.
  a.attr("setflags")(py::arg("write") = false);
  return a;
}

// Fills a row-major 3x3 array from a tensor, element by element.
void FillTensor(double* t, const Mat3& m, double f, const Units& u) {
  // Row by row, as NumPy lays out an array by default: row 1, column 2 goes to t[3 * 1 + 2] =
  // t[5].
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) t[3 * row + col] = Scaled(At(m, row, col), f, u);
}

py::array Vector3(const Vec3& v, double f, const Units& u) {
  py::array_t<double> a(3);
  double* p = a.mutable_data();
  p[0] = Scaled(v.x, f, u), p[1] = Scaled(v.y, f, u), p[2] = Scaled(v.z, f, u);
  return Frozen(a);
}

py::array Tensor(const Mat3& m, double f, const Units& u) {
  py::array_t<double> a({3, 3});
  FillTensor(a.mutable_data(), m, f, u);
  return Frozen(a);
}

constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();

// The report's "ierr": 0, or the eigenvalue that did not converge.
int Ierr(const PrincipalAxes& p) { return p.status == SolverStatus::IterationLimit ? p.unconverged : 0; }

py::array PrincipalMoments(const PrincipalAxes& p, const Units& u) {
  // With no convergence the moments are not given out: three NaN stand in their place, while
  // weight, CG and inertia tensors are still returned. Factor 1 with US_UNITS stores them with no
  // multiplication, also after si().
  if (Ierr(p) != 0) return Vector3({NOT_A_NUMBER, NOT_A_NUMBER, NOT_A_NUMBER}, 1, US_UNITS);
  return Vector3(p.moments, u.inertia, u);
}

py::array PrincipalAxesArray(const PrincipalAxes& p) {
  // Follows the same test as PrincipalMoments(), so moments and axes are either both given or both
  // NaN.
  if (Ierr(p) != 0) {
    const Mat3 none{NOT_A_NUMBER, NOT_A_NUMBER, NOT_A_NUMBER, NOT_A_NUMBER, NOT_A_NUMBER,
                    NOT_A_NUMBER, NOT_A_NUMBER, NOT_A_NUMBER, NOT_A_NUMBER};
    return Tensor(none, 1, US_UNITS);
  }
  return Tensor(p.axes, 1, US_UNITS);  // direction cosines: no unit
}

// Like the two functions after it, this makes one flat array over the components in their given
// order, so row i belongs to component i + 1 of the warnings. With no components the array has
// length 0 and the loop does not run.
py::array ComponentWeights(const ComponentArrays& c) {
  const std::vector<ComponentResult>& r = c.data->components;
  py::array_t<double> a(static_cast<py::ssize_t>(r.size()));
  double* p = a.mutable_data();
  for (std::size_t i = 0; i < r.size(); ++i) p[i] = Scaled(r[i].weight, c.units.weight, c.units);
  return Frozen(a);
}

// Row i starts at p[3 * i]: the y of the third component, i = 2, is p[7].
py::array ComponentCGs(const ComponentArrays& c) {
  const std::vector<ComponentResult>& r = c.data->components;
  py::array_t<double> a({static_cast<py::ssize_t>(r.size()), py::ssize_t{3}});
  double* p = a.mutable_data();
  const double f = c.units.length;
  for (std::size_t i = 0; i < r.size(); ++i) {
    p[3 * i] = Scaled(r[i].cg.x, f, c.units);
    p[3 * i + 1] = Scaled(r[i].cg.y, f, c.units);
    p[3 * i + 2] = Scaled(r[i].cg.z, f, c.units);
  }
  return Frozen(a);
}

// Each tensor takes 9 consecutive numbers. The second component, i = 1, starts at p + 9, and its
// row 2, column 0 is at p[9 + 6] = p[15].
py::array ComponentInertias(const ComponentArrays& c) {
  const std::vector<ComponentResult>& r = c.data->components;
  py::array_t<double> a({static_cast<py::ssize_t>(r.size()), py::ssize_t{3}, py::ssize_t{3}});
  double* p = a.mutable_data();
  for (std::size_t i = 0; i < r.size(); ++i) FillTensor(p + 9 * i, r[i].inertia, c.units.inertia, c.units);
  return Frozen(a);
}

// Builds a result array on first use and keeps it.
template <typename Owner, typename Build>
py::object Cached(Owner& owner, py::object Owner::*slot, Build build) {
  // A reference to the owner's own slot, so that the assignment below is kept. The test asks
  // whether the slot holds an object at all, not whether that object is true in Python. If the
  // build throws, the slot stays null and the next access tries again; after a success, later
  // accesses get the same array object.
  py::object& value = owner.*slot;
  if (!value) value = build(owner);
  return value;
}

// The library's warnings on the results of `parts`: each component's number
// and causes, and the structure's (`file` names the input of a run, empty
// for components built in code).
WarningLines WarningLinesOf(const std::vector<Component>& parts, const Results& results, std::string_view file) {
  // Uses C++ values only, because both callers run it with the GIL released. It needs the
  // components as well as the results, so it must run before the components are freed.
  WarningLines out;
  for (std::size_t i = 0; i < parts.size() && i < results.components.size(); ++i)
    for (std::string& cause : ComponentProblemTexts(parts[i], results.components[i]))
      out.components.push_back({static_cast<long>(i) + 1, std::move(cause)});
  out.structure = StructureWarnings(results, file);
  return out;
}

// A new list on each access: a caller may sort or change it without touching the warnings that
// other objects share.
py::list Warnings(const WarningLines& lines) {
  py::list out;
  for (const ComponentWarningLine& w : lines.components) out.append(py::make_tuple(w.number, TextObject(w.cause)));
  return out;
}

py::list StructureWarningList(const WarningLines& lines) {
  py::list out;
  for (const std::string& w : lines.structure) out.append(TextObject(w));
  return out;
}

// The order of the names is that of the list below, not the order in which the exceptions were
// raised, which a set of flags does not record.
py::tuple FpExceptionNames(Flags<FpException> raised) {
  py::list names;
  for (FpException e : {FpException::Invalid, FpException::DivideByZero, FpException::Overflow,
                        FpException::Underflow, FpException::Denormal})
    if (raised.Has(e)) names.append(FpExceptionName(e));
  return py::tuple(names);
}

// The view is itself kept in a slot, so results.components is one object and the arrays cached in
// it survive between accesses. A new view each time would build its arrays anew.
py::object ComponentsView(ResultsObject& r) {
  return Cached(r, &ResultsObject::components, [](ResultsObject& o) {
    ComponentArrays c;
    c.data = o.data;
    c.units = o.units;
    return py::cast(std::move(c));
  });
}

// Reads through the Python attributes and not the C++ values, so the units and the NaN rules of
// the getters hold here without being repeated. As a side effect the arrays are built and cached.
py::dict ToDict(py::object self) {
  py::dict d;
  d["units"] = self.attr("units");
  d["weight"] = self.attr("weight");
  for (const char* key : {"cg", "inertia_origin", "inertia_cg", "principal_moments", "principal_axes"})
    d[key] = py::getattr(self, key).attr("tolist")();
  d["ierr"] = self.attr("ierr");
  py::object c = self.attr("components");
  py::dict parts;
  for (const char* key : {"weight", "cg", "inertia"}) parts[key] = py::getattr(c, key).attr("tolist")();
  d["components"] = parts;
  d["warnings"] = self.attr("warnings");
  d["system_warnings"] = self.attr("system_warnings");
  d["fp_exceptions"] = py::list(self.attr("fp_exceptions"));
  return d;
}

// The pickled state: a layout tag, the units, the library's structs as bytes
// (they hold only numbers and sets of flags), so that they come back bit for
// bit, the floating-point exceptions, and the warnings as bytes.
static_assert(std::is_trivially_copyable_v<ComponentResult> && std::is_trivially_copyable_v<StructureResult>,
              "Results pickle as the bytes of the library's structs");

// Compared as a whole before any bytes are used. The two sizes reveal a struct that has grown or
// shrunk; a change that keeps the sizes, such as two fields of one type trading places, is noticed
// only if the leading number is raised with it.
py::tuple StateLayout() { return py::make_tuple(1, sizeof(ComponentResult), sizeof(StructureResult)); }

// Seven items whose order ResultsFromState() relies on: layout, units flag, structure, components,
// exception bits, component warnings, structure warnings. The numbers are stored in the library's
// units even after si(), with the flag beside them. The cached arrays are left out and are built
// again on demand.
py::tuple ResultsState(const ResultsObject& r) {
  const Results& d = *r.data;
  py::list components, structure;
  for (const ComponentWarningLine& w : r.warnings->components)
    components.append(py::make_tuple(w.number, py::bytes(w.cause)));
  for (const std::string& w : r.warnings->structure) structure.append(py::bytes(w));
  return py::make_tuple(
      StateLayout(), r.units.si, py::bytes(reinterpret_cast<const char*>(&d.structure), sizeof d.structure),
      py::bytes(reinterpret_cast<const char*>(d.components.data()), d.components.size() * sizeof(ComponentResult)),
      d.fp_exceptions.bits, py::tuple(components), py::tuple(structure));
}

ResultsObject ResultsFromState(const py::tuple& t) {
  // The layout is compared before the other items are read, since their meaning depends on it. The
  // length test stands first, so that t[0] exists when it is used.
  if (t.size() != 7 || !StateLayout().equal(t[0]))
    throw py::value_error("Results state comes from another build of rigidsum");
  const std::string structure = t[2].cast<std::string>(), parts = t[3].cast<std::string>();
  // The structure has one fixed size; the components may be any number of whole structs. An empty
  // string passes with 0 % size = 0 and stands for no components.
  if (structure.size() != sizeof(StructureResult) || parts.size() % sizeof(ComponentResult) != 0)
    throw py::value_error("Results state is damaged");
  auto data = std::make_shared<Results>();
  std::memcpy(&data->structure, structure.data(), sizeof(StructureResult));
  // Resized before the copy, so that memcpy writes into existing elements. The test for emptiness
  // below keeps memcpy from being called with the null pointer that an empty vector may give.
  data->components.resize(parts.size() / sizeof(ComponentResult));
  if (!parts.empty()) std::memcpy(data->components.data(), parts.data(), parts.size());
  data->fp_exceptions.bits = t[4].cast<std::uint32_t>();
  auto warnings = std::make_shared<WarningLines>();
  for (py::handle w : t[5].cast<py::tuple>())
    warnings->components.push_back({w.cast<py::tuple>()[0].cast<long>(), w.cast<py::tuple>()[1].cast<std::string>()});
  for (py::handle w : t[6].cast<py::tuple>()) warnings->structure.push_back(w.cast<std::string>());
  ResultsObject r;
  r.data = std::move(data);
  r.warnings = std::move(warnings);
  // The flag picks one of the two constants, so the factors are those of the running module and
  // are not taken from the pickle.
  r.units = t[1].cast<bool>() ? SI_UNITS : US_UNITS;
  return r;
}

void BindResults(py::module_& m) {
  // The getters take a non-const reference because reading a property may fill its slot.
  py::class_<ComponentArrays>(m, "ComponentResults",
                              "Each component's results, in the order given, as arrays (read-only).")
      .def_property_readonly(
          "weight", [](ComponentArrays& c) { return Cached(c, &ComponentArrays::weight, ComponentWeights); },
          "(n,) each component's weight (lb, or kg after si()).")
      .def_property_readonly(
          "cg", [](ComponentArrays& c) { return Cached(c, &ComponentArrays::cg, ComponentCGs); },
          "(n, 3) each component's CG in the structure's axes (in, or m after si()).")
      .def_property_readonly(
          "inertia", [](ComponentArrays& c) { return Cached(c, &ComponentArrays::inertia, ComponentInertias); },
          "(n, 3, 3) each component's inertia tensor about its own CG in the structure's axes "
          "(slug*ft^2, or kg*m^2 after si()); off-diagonal terms are tensor elements (minus the product integrals).")
      .def("__len__", [](const ComponentArrays& c) { return c.data->components.size(); },
           "The number of components.")
      .def("__repr__", [](const ComponentArrays& c) {
        return "<rigidsum.ComponentResults: " + std::to_string(c.data->components.size()) + " components>";
      }, "The number of components.");

  py::class_<ResultsObject>(m, "Results", RESULTS_DOC)
      .def_property_readonly(
          "weight", [](const ResultsObject& r) { return Scaled(r.data->structure.weight, r.units.weight, r.units); },
          "The structure's weight (float; lb, or kg after si()).")
      .def_property_readonly(
          "cg",
          [](ResultsObject& r) {
            // The lambda is handed the owner by Cached() and captures nothing. The same form
            // serves the other array properties; the weight is a single float, so it is scaled
            // anew at each access and has no slot.
            return Cached(r, &ResultsObject::cg, [](ResultsObject& o) {
              return Vector3(o.data->structure.cg, o.units.length, o.units);
            });
          },
          "(3,) the structure's CG (in, or m after si()); NaN for a weight of 0.")
      .def_property_readonly(
          "inertia_origin",
          [](ResultsObject& r) {
            return Cached(r, &ResultsObject::inertia_origin,
                          [](ResultsObject& o) {
                            return Tensor(o.data->structure.inertia_origin, o.units.inertia, o.units);
                          });
          },
          "(3, 3) the inertia tensor about the axes through the origin (slug*ft^2, or kg*m^2 after "
          "si()); tensor convention, as inertia_cg.")
      .def_property_readonly(
          "inertia_cg",
          [](ResultsObject& r) {
            return Cached(r, &ResultsObject::inertia_cg,
                          [](ResultsObject& o) {
                            return Tensor(o.data->structure.inertia_cg, o.units.inertia, o.units);
                          });
          },
          "(3, 3) the inertia tensor about the CG (slug*ft^2, or kg*m^2 after si()): "
          "[[Ixx, Ixy, Ixz], [Ixy, Iyy, Iyz], [Ixz, Iyz, Izz]], off-diagonal terms as tensor elements.")
      .def_property_readonly(
          "principal_moments",
          [](ResultsObject& r) {
            return Cached(r, &ResultsObject::principal_moments,
                          [](ResultsObject& o) { return PrincipalMoments(o.data->structure.principal, o.units); });
          },
          "(3,) the principal moments about the CG in ascending order (slug*ft^2, or kg*m^2 after "
          "si()); NaN unless ierr is 0.")
      .def_property_readonly(
          "principal_axes",
          [](ResultsObject& r) {
            return Cached(r, &ResultsObject::principal_axes,
                          [](ResultsObject& o) { return PrincipalAxesArray(o.data->structure.principal); });
          },
          "(3, 3) direction cosines of the principal axes: column k is the unit vector of the axis of "
          "principal_moments[k] in the structure's axes (its sign is not chosen); NaN unless ierr is 0.")
      .def_property_readonly(
          "ierr", [](const ResultsObject& r) { return Ierr(r.data->structure.principal); },
          "0, or the 1-based index of the eigenvalue whose iteration reached the limit.")
      .def_property_readonly("components", &ComponentsView, "Each component's results (ComponentResults).")
      .def_property_readonly(
          "warnings", [](const ResultsObject& r) { return Warnings(*r.warnings); },
          "A list of (component number from 1, cause), the console program's warnings on the "
          "components: a shape code outside 1 to 13, and why results are not all finite numbers, "
          "e.g. (3, 'P1 and P2 coincide').")
      .def_property_readonly(
          "system_warnings",
          [](const ResultsObject& r) { return StructureWarningList(*r.warnings); },
          "A list of the console program's warnings on the structure (str): that it has no "
          "component, that its totals are not finite numbers (unless a component's warning says "
          "why), or totals that no real structure has, e.g. a weight that is not positive (a hole "
          "larger than what it is cut from).")
      .def_property_readonly(
          "fp_exceptions", [](const ResultsObject& r) { return FpExceptionNames(r.data->fp_exceptions); },
          "The floating-point exceptions the computation raised, a tuple of 'invalid', "
          "'divide_by_zero', 'overflow', 'underflow', 'denormal' (the note the program prints "
          "names them IEEE_INVALID_FLAG, ...; its note covers the reading too, where a value "
          "such as 1e999 raises 'overflow').")
      .def_property_readonly(
          "units", [](const ResultsObject& r) { return r.units.names; },
          "'lb, in, slug*ft^2', or 'kg, m, kg*m^2' after si().")
      .def(
          "si",
          [](py::object self) -> py::object {
            const ResultsObject& r = self.cast<const ResultsObject&>();
            // Values already in SI come back as the same object, so r.si().si() multiplies once
            // and not twice.
            if (r.units.si) return self;
            ResultsObject s;
            // The library's values are shared, not converted: the new object has empty slots and
            // its own units, and its arrays are built later from lb, in and slug*ft^2. The object
            // si() was called on keeps its arrays and units.
            s.data = r.data;
            s.warnings = r.warnings;
            s.units = SI_UNITS;
            return py::cast(std::move(s));
          },
          "si() -> Results: the same results in kg, m and kg*m^2 (the principal axes, ierr, warnings "
          "and fp_exceptions unchanged). Each value is multiplied once by its factor:\n"
          "  weight  lb -> kg:             0.45359237 (exact)\n"
          "  length  in -> m:              0.0254 (exact)\n"
          "  inertia slug*ft^2 -> kg*m^2:  1.3558179483314004 = 0.45359237 * 9.80665 * 0.3048 (exact;\n"
          "          = 14.593902937206364 kg * 0.09290304 m^2)\n"
          "The inertias are converted from slug*ft^2 as the report gives them, that is lb*in^2 / 4632\n"
          "(the program's factor; the exact one is 4633.06), so they are 0.023 % above an exact\n"
          "conversion of lb*in^2.")
      .def("to_dict", &ToDict,
           "to_dict() -> dict: every result as plain Python values (floats, nested lists, str), "
           "ready for json.dumps; the keys are the attribute names, with 'components' a dict of "
           "'weight', 'cg' and 'inertia'.")
      .def("__repr__",
           [](py::object self) {
             const ResultsObject& r = self.cast<const ResultsObject&>();
             // The CG is taken through the attribute, so it shows in the current units; this
             // builds and caches the array if it was not there yet.
             return py::str("<rigidsum.Results: {} components, weight {:.6g}, cg {} ({})>")
                 .format(r.data->components.size(), self.attr("weight"), self.attr("cg").attr("tolist")(),
                         r.units.names);
           }, "The number of components, the weight, the CG and the units.")
      .def(
          "__reduce__",
          [](py::handle self) {
            // The inner tuple is the argument list, with the state as its single item. Without it
            // pickle would pass the seven items as seven arguments, which ResultsNew() refuses.
            return py::make_tuple(py::type::handle_of(self),
                                  py::make_tuple(ResultsState(self.cast<const ResultsObject&>())));
          },
          "Pickles as Results(state), every bit kept; only unpickling makes Results that way.");
}

// Results(state) is how an unpickled Results is made; it is whole when
// made, so there is nothing left for __init__.
extern "C" PyObject* ResultsNew(PyTypeObject* type, PyObject* args, PyObject* kwargs) {
  // A call that is not Results(one tuple) gets the same message as the other types the module
  // makes. The size is tested before the item is fetched, since the macro checks no bounds.
  if (kwargs != nullptr || PyTuple_GET_SIZE(args) != 1 || !PyTuple_Check(PyTuple_GET_ITEM(args, 0)))
    return MadeByTheModule(type, args, kwargs);
  // Python's C code calls this function, and a C++ exception must not pass through it. Whatever is
  // thrown is turned into a Python error here, followed by the null result. The last handler must
  // stay last, as the pybind11 types before it derive from std::exception.
  try {
    // py::cast allocates the instance without going through tp_new, so this does not call itself.
    // release() gives up the reference without dropping it, and it passes to the caller.
    return py::cast(ResultsFromState(py::reinterpret_borrow<py::tuple>(PyTuple_GET_ITEM(args, 0)))).release().ptr();
  } catch (py::error_already_set& e) {
    e.restore();
  } catch (py::builtin_exception& e) {
    e.set_error();
  } catch (const std::exception& e) {
    PyErr_SetString(PyExc_ValueError, e.what());
  }
  return nullptr;
}

// Python calls this right after ResultsNew() with the same arguments. Returning 0 accepts them;
// the slot that pybind11 sets for a class without a constructor would raise a TypeError, and no
// pickle could be loaded.
extern "C" int ResultsInit(PyObject*, PyObject*, PyObject*) { return 0; }

// The common end of compute() and run(). It needs the GIL, leaves the units at the library's own
// and the array slots empty.
py::object ResultsOf(std::shared_ptr<const Results> data, std::shared_ptr<const WarningLines> warnings) {
  ResultsObject r;
  r.data = std::move(data);
  r.warnings = std::move(warnings);
  return py::cast(std::move(r));
}

// ---------------------------------------------------------------------------
// compute() and run()

py::object ComputeComponents(py::handle components, int ql_iteration_limit) {
  // Checked before the components are copied, so a bad limit is reported without that work. Zero
  // is let through.
  if (ql_iteration_limit < 0) throw py::value_error("compute(): ql_iteration_limit must not be negative");
  ComputeOptions options;
  options.ql_iteration_limit = ql_iteration_limit;
  std::vector<Component> parts = ComponentsOf(components);
  std::shared_ptr<Results> data;
  std::shared_ptr<WarningLines> warnings;
  {
    // From here to the end of the block only C++ values are used: the copied components, the
    // options and the two shared pointers. The Python objects are made after the block.
    py::gil_scoped_release nogil;
    data = std::make_shared<Results>(Compute(parts, options));
    // Comes after the computation, whose results it describes, and before the components are
    // freed, whose fields it reads. The empty file name marks components that come from no input
    // file.
    warnings = std::make_shared<WarningLines>(WarningLinesOf(parts, *data, {}));
    // Frees the copies while other threads can still run, instead of at the end of the function
    // with the GIL held.
    std::vector<Component>().swap(parts);
  }
  return ResultsOf(std::move(data), std::move(warnings));
}

// A run as the console program makes it (apps/rigidsum/console_run.cpp),
// in one pass over the input: the input checked against both outputs,
// rigidsum.out and rigidsum.dbg created under temporary names, the input
// copied into the report as it is read, the count, the table's limit, the
// computation and its trace, the results, and both files put in place. A run
// that does not get that far leaves the earlier files as they were.
enum class RunEnd {
  Completed,
  CannotOpen,     // the input cannot be opened (`open_error`)
  InputIsOutput,  // the input is `output`, which the run would empty before reading it
  FileFailed,     // an output cannot be created, written or put in place (`file_failure`)
  TooMany,        // more complete components than rigidsum's table holds
};

// What RunInput() hands back in place of an exception, which it could not raise with the GIL
// released. `end` says which of the other fields has a meaning; Run() reads it once the GIL is
// held again.
struct ModuleRun {
  RunEnd end = RunEnd::Completed;
  std::error_code open_error;
  std::string output;
  FileFailure file_failure;
  Reading reading;
  Results results;
};

// An output of the run in `directory`, named as the run names it.
std::string InDirectory(const std::string& directory, const char* name) {
  // An empty directory gives the bare name, that is, the working directory. "out" and "out/" both
  // give "out/rigidsum.out", and "/" gives "/rigidsum.out" with a single slash.
  if (directory.empty()) return name;
  return directory.back() == '/' ? directory + name : directory + "/" + name;
}

void RunInput(const std::string& path, const std::string& directory, ModuleRun& run) {
  {
    // The block limits the life of this opening to the comparison with the two outputs. The
    // reading further down opens the path anew, which is why CannotOpen can be set in two places.
    InputFile input;
    if ((run.open_error = OpenInput(path, input))) {
      run.end = RunEnd::CannotOpen;
      return;
    }
    // Must come before the outputs are touched. The comparison is of files and not of names, so it
    // takes the opened input and the path of an output. The path that matched is kept for the
    // message.
    for (const char* name : {"rigidsum.out", "rigidsum.dbg"}) {
      if (SameFile(input, InDirectory(directory, name))) {
        run.end = RunEnd::InputIsOutput;
        run.output = InDirectory(directory, name);
        return;
      }
    }
  }
  ReportFiles files;
  // Records a failure and tells whether there was one, so that each step on the outputs is a
  // single test. A value without an error leaves `run` as it is.
  auto failed = [&run](FileFailure f) {
    if (!f.error) return false;
    run.end = RunEnd::FileFailed;
    run.file_failure = std::move(f);
    return true;
  };
  if (failed(CreateReportFiles(files, directory))) return;
  ReadOptions options;
  // The input is copied into the report while it is read, so the report files have to exist before
  // ReadFile() is called.
  options.echo = files.echo;
  // Limits what is kept, not what is counted: the count still tells how many components the file
  // has, and the test and the message for too many rely on that.
  options.keep_at_most = RIGIDSUM_TABLE_SIZE;  // a run of more computes nothing
  if ((run.open_error = ReadFile(path, run.reading, options))) {
    run.end = RunEnd::CannotOpen;
    return;
  }
  // Written before the limit is tested, as the count belongs to the report in both cases.
  WriteCount(files, run.reading.count);
  if (failed(FlushReportFiles(files))) return;  // a failed file first, as the console names it first
  // Exactly RIGIDSUM_TABLE_SIZE components are accepted; one more ends the run. Past this test the
  // kept components are the complete set, so the computation below misses none.
  if (run.reading.count > RIGIDSUM_TABLE_SIZE) {
    run.end = RunEnd::TooMany;
    return;
  }
  ComputeOptions compute;
  compute.trace = files.trace;
  Compute(run.reading.components.data(), run.reading.components.size(), run.results, compute);
  WriteResults(files, run.reading.components, run.results);
  // The answer is not needed: a failure has been recorded in `run` by then, and no step follows.
  // Until this call succeeds, the end is not a completed run.
  failed(CommitReportFiles(files));
}

py::object Run(py::handle path, py::handle directory) {
  // Both paths are turned into C++ strings while the GIL is held. None becomes the empty string,
  // which InDirectory() takes as the working directory.
  const std::string name = PathBytes(path);
  const std::string where = directory.is_none() ? std::string() : PathBytes(directory);
  ModuleRun run;
  std::shared_ptr<const WarningLines> warnings;
  {
    py::gil_scoped_release nogil;
    RunInput(name, where, run);
    // The warnings describe results, and only a completed run has them. They are made here, before
    // the results are moved out below, and still without the GIL.
    if (run.end == RunEnd::Completed)
      warnings = std::make_shared<const WarningLines>(WarningLinesOf(run.reading.components, run.results, name));
  }
  // The cases after the first have no break because the functions they call do not return: they
  // throw. Control therefore gets past the switch for a completed run alone.
  switch (run.end) {
    case RunEnd::Completed: break;
    case RunEnd::CannotOpen: RaiseOpenError(run.open_error, name, path);
    case RunEnd::InputIsOutput: RaiseMessage(PyExc_OSError, InputIsOutputText(name, run.output));
    case RunEnd::FileFailed: {
      const FileFailure& f = run.file_failure;
      // The exception's filename is the output that failed, not the input the caller named.
      RaiseFileError(f.error, FileFailureText(f), PathObject(f.file));
    }
    case RunEnd::TooMany: RaiseMessage(PyExc_ValueError, TooManyComponentsText(name, run.reading.count));
  }
  return ResultsOf(std::make_shared<const Results>(std::move(run.results)), std::move(warnings));
}

constexpr const char* MODULE_DOC = R"doc(rigidsum: weight, centre of gravity, inertia tensor and principal axes of
a rigid structure built from simple components, computed by the rigidsum
library (the same code as the console program).

  read(path) / parse(text)   the components of an input file -> Reading
  Component(...)             one component, to build or change structures
  compute(components)        -> Results, with NumPy arrays
  run(path, directory=None)  rigidsum.out and rigidsum.dbg, as the program writes them

Units: lengths in inches, weights in pounds, inertias in slug*ft^2;
Results.si() gives kg, m and kg*m^2. See docs/python.md.)doc";

}  // namespace

PYBIND11_MODULE(rigidsum, m) {
  // Every docstring starts with its own signature, in Python's terms.
  py::options options;
  // Holds for the functions bound while `options` exists, so it has to come before the Bind calls
  // and the definitions below.
  options.disable_function_signatures();
  m.doc() = MODULE_DOC;
  m.attr("__version__") = RIGIDSUM_VERSION;
  m.attr("MAX_COMPONENTS") = RIGIDSUM_TABLE_SIZE;
  m.attr("SLUG_FT2_FACTOR") = SLUG_FT2_FACTOR;
  m.attr("LB_TO_KG") = KG_PER_LB;
  m.attr("IN_TO_M") = M_PER_IN;
  m.attr("SLUG_FT2_TO_KG_M2") = KG_M2_PER_SLUG_FT2;
  m.attr("QL_MAX_ITERATIONS") = QL_ITERATION_LIMIT;

  BindComponent(m);
  BindReading(m);
  BindResults(m);
  // Replaces slots of classes that exist by now, so the Bind calls must come first. Component is
  // not in the list, since Python code may create one.
  for (const char* name : {"ReadStop", "Reading", "ComponentResults"}) OnlyTheModuleMakes(m.attr(name));
  auto* results_type = reinterpret_cast<PyTypeObject*>(m.attr("Results").ptr());
  // Results has a tp_new of its own because unpickling calls the class; other calls end in the
  // same TypeError as for the three types above. The two slots go together: with ResultsNew alone,
  // Python would still run pybind11's __init__ on the finished object and fail.
  results_type->tp_new = &ResultsNew;
  results_type->tp_init = &ResultsInit;

  m.def("read", &Read, py::arg("path"),
        "read(path) -> Reading: the components of the input file at path (str, bytes or "
        "os.PathLike), read as the program reads them (80 columns, free format). Reading stops "
        "quietly at the first incomplete or unreadable component: see Reading.stop. Raises "
        "OSError (FileNotFoundError, IsADirectoryError, ...) naming the file when it cannot be "
        "opened or read, or is not a regular file.");
  m.def("parse", &Parse, py::arg("text"),
        "parse(text) -> Reading: the components of an input file's text (str, encoded as UTF-8, "
        "or bytes), read as read() reads a file.");
  // The arguments after py::kw_only() must be named, so compute(parts, 50) is a TypeError and
  // compute(parts, ql_iteration_limit=50) is the way to set the limit.
  m.def("compute", &ComputeComponents, py::arg("components"), py::kw_only(),
        py::arg("ql_iteration_limit") = QL_ITERATION_LIMIT,
        "compute(components, *, ql_iteration_limit=30) -> Results: the structure made of the "
        "components (a Reading, or a sequence or iterable of Component; any number). The "
        "computation runs with the GIL released, so that threads can compute at once. "
        "ql_iteration_limit is the eigen solver's limit of iterations per eigenvalue. Raises "
        "TypeError for anything that is not a Component.");
  m.def("run", &Run, py::arg("path"), py::arg("directory") = py::none(),
        "run(path, directory=None) -> Results: a run of the console program on the input file "
        "at path: writes rigidsum.out and rigidsum.dbg into directory (the working directory "
        "when None), byte for byte what the program writes, and returns the results it "
        "reported. Both files replace the earlier ones, the trace first, only once both are "
        "written in full: a run that raises before that leaves them as they were. As the program, it takes at most MAX_COMPONENTS (200) "
        "components: beyond that it raises ValueError. Raises OSError naming the file that "
        "cannot be opened, created, written or put in place, or when the input is one of the two "
        "outputs. Runs with the GIL released.");
  // Here pybind11 converts the code itself, so a float or an int beyond 32 bits gives pybind11's
  // TypeError and not the messages of CodeValue().
  m.def(
      "shape_name", [](std::int32_t code) { return std::string(ShapeName(code)); }, py::arg("code"),
      "shape_name(code) -> str: the name of a shape code, e.g. 'tube' for 2; 'no shape' outside 1 to 13.");
}
