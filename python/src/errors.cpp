// Failures as Python exceptions: the library's messages (rigidsum/describe.h)
// with the system's errno where there is one, and the types whose objects
// only the module makes; and the warnings of a call, issued or, with
// strict=True, raised.
#include "common.h"

namespace rigidsum_python {

// The library's messages name files as the file system has them: decoded
// as os.fsdecode() decodes a name.
[[noreturn]] void RaiseMessage(PyObject* type, const std::string& message) {
  PyErr_SetObject(type, PathObject(message).ptr());
  throw py::error_already_set();
}

// OSError(errno, message, filename) makes the subclass of the errno
// (FileNotFoundError, PermissionError, IsADirectoryError, ...); an error of
// the library's own (a file that is not a regular one) has no errno.
[[noreturn]] void RaiseFileError(std::error_code error, const std::string& message, py::handle filename) {
  if (error.category() != std::system_category() && error.category() != std::generic_category())
    RaiseMessage(PyExc_OSError, message);
  py::object exc =
      py::reinterpret_borrow<py::object>(PyExc_OSError)(error.value(), PathObject(message), filename);
  PyErr_SetObject(reinterpret_cast<PyObject*>(Py_TYPE(exc.ptr())), exc.ptr());
  throw py::error_already_set();
}

[[noreturn]] void RaiseOpenError(std::error_code error, const std::string& name, py::handle filename) {
  RaiseFileError(error, rigidsum::CannotOpenFileText(name, error), filename);
}

void Speak(const CallWarnings& w, const char* keeper, bool strict, const std::string& failed, const char* name,
           py::handle value) {
  std::vector<std::string> texts = w.head;
  if (w.more > 0)
    texts.push_back("... and " + std::to_string(w.more) + " more warning" + (w.more == 1 ? "" : "s") +
                    ", kept with the others in " + keeper);
  texts.insert(texts.end(), w.tail.begin(), w.tail.end());
  if (strict && (!texts.empty() || !failed.empty())) {
    if (!failed.empty()) texts.push_back(failed);
    std::string message;
    py::list list;
    for (const std::string& text : texts) {
      message += (message.empty() ? "" : "\n") + text;
      list.append(PathObject(text));
    }
    py::object type = py::module_::import("rigidsum._errors").attr("StrictError");
    py::dict made;
    made[name] = value;
    py::object error = type(PathObject(message), list, **made);
    PyErr_SetObject(type.ptr(), error.ptr());
    throw py::error_already_set();
  }
  if (texts.empty()) return;
  py::object warn = py::module_::import("warnings").attr("warn");
  py::object category = py::module_::import("rigidsum._errors").attr("RigidsumWarning");
  // stacklevel 1 is the frame that called into the module (which has none).
  for (const std::string& text : texts) warn(PathObject(text), category, 1);
}

// The class's own __new__, which Python calls for Cls() and Cls.__new__(Cls):
// an object made that way would hold no C++ value. The module's own objects
// come from pybind11's casts, which allocate them without __new__.
void MadeByTheModuleOnly(py::handle cls, const char* makers) {
  const std::string message = "cannot create 'rigidsum." + std::string(py::str(cls.attr("__name__"))) +
                              "' objects: " + makers + " make them";
  py::cpp_function refuse(
      [message](py::args, py::kwargs) -> py::object { throw py::type_error(message); }, py::name("__new__"),
      py::doc("__new__(cls)\n--\n\nRefuses: the module makes these objects."));
  py::setattr(cls, "__new__", py::staticmethod(refuse));
  py::cpp_function nothing([](py::args, py::kwargs) {}, py::name("__init__"), py::is_method(cls),
                           py::doc("__init__(self)\n--\n\nNothing: the object was made whole."));
  py::setattr(cls, "__init__", nothing);
}

}  // namespace rigidsum_python
