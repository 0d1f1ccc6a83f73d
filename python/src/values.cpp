// Values handed in from Python, checked with messages that name the field,
// and text and paths between Python's str and the library's bytes.
#include <cmath>
#include <limits>

#include "common.h"

namespace rigidsum_python {

// The type's name as Python code writes it: "float", "rigidsum.Component".
std::string TypeName(py::handle value) {
  py::handle type = reinterpret_cast<PyObject*>(Py_TYPE(value.ptr()));
  const std::string module = py::str(type.attr("__module__"));
  const std::string name = py::str(type.attr("__qualname__"));
  return module == "builtins" ? name : module + "." + name;
}

// A real number: a float, an int, a NumPy scalar, anything with __float__
// or __index__; not a string, and not NaN (no input file can give NaN: "nan"
// is not a number there). Infinities pass, as an overflowing value in a file
// reads as one.
double RealValue(py::handle value, const std::string& field) {
  PyObject* o = value.ptr();
  double d;
  if (PyFloat_CheckExact(o)) {
    d = PyFloat_AS_DOUBLE(o);
  } else if (PyUnicode_Check(o) || PyBytes_Check(o) || PyByteArray_Check(o)) {
    throw py::type_error(field + " must be a real number, not " + TypeName(value));
  } else {
    d = PyFloat_AsDouble(o);
    if (d == -1.0 && PyErr_Occurred()) {
      // Our own messages for a wrong type and an int too large; anything
      // else that a __float__ raised goes on as it is.
      const bool wrong_type = PyErr_ExceptionMatches(PyExc_TypeError);
      if (!wrong_type && !PyErr_ExceptionMatches(PyExc_OverflowError)) throw py::error_already_set();
      PyErr_Clear();
      if (wrong_type) throw py::type_error(field + " must be a real number, not " + TypeName(value));
      throw py::value_error(field + " = " + std::string(py::repr(value)) + " does not fit in a double");
    }
  }
  if (std::isnan(d)) throw py::value_error(field + " is NaN: not a number");
  return d;
}

// A whole number of 32 bits, as a shape code must be: an int or anything
// with __index__, not a float (a file's "10.0" is no shape code either).
std::int32_t CodeValue(py::handle value) {
  PyObject* o = value.ptr();
  if (!PyLong_Check(o) && (PyFloat_Check(o) || !PyIndex_Check(o)))
    throw py::type_error("Component.code must be a whole number (int), not " + TypeName(value));
  py::object index = py::reinterpret_steal<py::object>(PyNumber_Index(o));
  if (!index) throw py::error_already_set();
  int overflow = 0;
  const long long v = PyLong_AsLongLongAndOverflow(index.ptr(), &overflow);
  if (overflow != 0 || v < std::numeric_limits<std::int32_t>::min() ||
      v > std::numeric_limits<std::int32_t>::max())
    throw py::value_error("Component.code = " + std::string(py::repr(index)) + " does not fit in 32 bits");
  return static_cast<std::int32_t>(v);
}

// Three real numbers: a tuple, a list, a NumPy array of shape (3,).
Vec3 PointValue(py::handle value, const std::string& field) {
  PyObject* o = value.ptr();
  if (PyUnicode_Check(o) || PyBytes_Check(o) || !PySequence_Check(o))
    throw py::type_error(field + " must be a sequence of 3 real numbers (x, y, z), not " + TypeName(value));
  py::sequence seq = py::reinterpret_borrow<py::sequence>(value);
  const py::ssize_t n = PySequence_Size(o);
  if (n < 0) throw py::error_already_set();
  if (n != 3) throw py::value_error(field + " must hold 3 numbers (x, y, z), not " + std::to_string(n));
  return Vec3{RealValue(seq[0], field + "[0]"), RealValue(seq[1], field + "[1]"), RealValue(seq[2], field + "[2]")};
}

// Names and file contents are bytes to the library. Text goes over as UTF-8;
// bytes that are not UTF-8 come back as lone surrogates and go back unchanged
// (the "surrogateescape" error handler), so that any name survives a round trip.
std::string TextBytes(py::handle value, const std::string& field) {
  PyObject* o = value.ptr();
  if (PyUnicode_Check(o)) {
    py::object b = py::reinterpret_steal<py::object>(PyUnicode_AsEncodedString(o, "utf-8", "surrogateescape"));
    if (!b) throw py::error_already_set();
    return std::string(PyBytes_AS_STRING(b.ptr()), static_cast<std::size_t>(PyBytes_GET_SIZE(b.ptr())));
  }
  if (PyBytes_Check(o)) return std::string(PyBytes_AS_STRING(o), static_cast<std::size_t>(PyBytes_GET_SIZE(o)));
  if (PyByteArray_Check(o) || PyMemoryView_Check(o)) {
    py::buffer_info info = py::reinterpret_borrow<py::buffer>(value).request();
    if (info.itemsize != 1 || info.ndim != 1 || info.strides[0] != 1)
      throw py::type_error(field + " must be str or bytes-like of single bytes");
    return std::string(static_cast<const char*>(info.ptr), static_cast<std::size_t>(info.size));
  }
  throw py::type_error(field + " must be str or bytes, not " + TypeName(value));
}

py::str TextObject(const std::string& bytes) {
  PyObject* s = PyUnicode_DecodeUTF8(bytes.data(), static_cast<py::ssize_t>(bytes.size()), "surrogateescape");
  if (s == nullptr) throw py::error_already_set();
  return py::reinterpret_steal<py::str>(s);
}

// A path as the file system takes it: str (encoded as os.fsencode does),
// bytes or os.PathLike.
std::string PathBytes(py::handle path) {
  py::object p = py::reinterpret_steal<py::object>(PyOS_FSPath(path.ptr()));
  if (!p) throw py::error_already_set();
  std::string bytes;
  if (PyUnicode_Check(p.ptr())) {
    py::object b = py::reinterpret_steal<py::object>(PyUnicode_EncodeFSDefault(p.ptr()));
    if (!b) throw py::error_already_set();
    bytes.assign(PyBytes_AS_STRING(b.ptr()), static_cast<std::size_t>(PyBytes_GET_SIZE(b.ptr())));
  } else {
    bytes.assign(PyBytes_AS_STRING(p.ptr()), static_cast<std::size_t>(PyBytes_GET_SIZE(p.ptr())));
  }
  if (bytes.find('\0') != std::string::npos) throw py::value_error("embedded null byte in path");
  return bytes;
}

py::object PathObject(const std::string& bytes) {
  PyObject* s = PyUnicode_DecodeFSDefaultAndSize(bytes.data(), static_cast<py::ssize_t>(bytes.size()));
  if (s == nullptr) throw py::error_already_set();
  return py::reinterpret_steal<py::object>(s);
}

}  // namespace rigidsum_python
