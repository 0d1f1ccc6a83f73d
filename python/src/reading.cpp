// Reading input files: read(path) and parse(text) give a Reading, with a
// ReadStop saying where and why reading stopped early.
#include "common.h"

namespace rigidsum_python {

using rigidsum::ReadStop;
using rigidsum::StopReason;

namespace {

// The first line, the line of dashes and the blank line after it are the form in which CPython
// looks for a text signature, so they must stay at the very start of the string. PYBIND11_MODULE
// switches off pybind11's own signatures, which would otherwise be written before them.
constexpr const char* READING_DOC = R"doc(Reading()
--

The components of an input file, as read() and parse() return them.

components: a list of Component, in file order (yours to change);
count: the complete components found; lines: the lines read;
stop: None when the file ended after a complete component (or was empty),
      otherwise a ReadStop saying where and why reading stopped early
      (the components before that point are kept, as the program does).
warnings: the console program's warnings on the reading (list of str).
compute() takes a Reading as it takes a list of components.)doc";

// What a Python Reading holds. The components are Python objects in a Python list, and the
// attribute hands out that same list, so a caller's changes to it stay in the Reading. count and
// lines are plain numbers set once by ReadingOf: after a file of 3 components and one
// components.pop(), len() gives 2 and count still gives 3.
struct ReadingObject {
  py::list components;
  long count = 0;
  long lines = 0;
  py::object stop;    // None or a ReadStop
  py::list warnings;  // the console program's warnings on the reading, str
};

// These words are what ReadStop.reason gives to Python, so changing one changes what callers
// compare with. ReadingOf turns a stop of reason None into Python's None, so "none" does not come
// from the ReadStop of a Reading.
const char* StopReasonName(StopReason reason) {
  switch (reason) {
    case StopReason::None: return "none";
    case StopReason::NotANumber: return "not_a_number";
    case StopReason::CodeNotWhole: return "code_not_whole";
    case StopReason::TooFewValues: return "too_few_values";
    case StopReason::EndsInComponent: return "ends_in_component";
    case StopReason::ReadError: return "read_error";
  }
  // Reached only by a value that is none of the enumerators. With no default in the switch, a
  // compiler can still warn when a new StopReason has no case.
  return "unknown";
}

// The stop as the console's warning words it: 'line 5: item 2, "abc", is not a number'.
py::str StopMessage(const ReadStop& s) { return TextObject(rigidsum::ReadStopText(s)); }

// Turns the library's reading into the Python object and speaks its warnings; read(), model files
// and parse() all end here. The order matters: the warning texts are made from the whole reading
// first, and only then are its stop and components moved out. It works on Python objects
// throughout, so the caller must hold the GIL again.
py::object ReadingOf(rigidsum::Reading&& reading, const std::string& name, bool strict) {
  ReadingObject r;
  for (const std::string& w : rigidsum::ReadingWarnings(name, reading)) r.warnings.append(TextObject(w));
  // The console writes this one after its other warnings.
  if (const std::string none = rigidsum::NoCompleteComponentText(name, reading); !none.empty())
    r.warnings.append(TextObject(none));
  r.count = reading.count;
  r.lines = reading.line_count;
  // Moves the stop out, so nothing after this line may use reading.stop. Python sees None for a
  // reading that ran to its end, and a ReadStop otherwise.
  r.stop = reading.stop.reason == StopReason::None ? py::none() : py::cast(std::move(reading.stop));
  // The list is made at its full length and its slots are filled by index. No Python code can
  // reach it before the cast of r below, so the unfilled slots are not seen.
  r.components = py::list(reading.components.size());
  for (std::size_t i = 0; i < reading.components.size(); ++i)
    r.components[i] = py::cast(std::move(reading.components[i]));
  // Swapping with an empty vector gives the memory back at once, where clear() would keep the
  // capacity. The components now live in the Python list, and a large file would otherwise hold
  // both until the caller's reading goes away.
  std::vector<Component>().swap(reading.components);
  CallWarnings spoken;
  // Reading.warnings keeps every text, while the call speaks only as many as there is room for and
  // counts the others. With more at 5, Speak ends with "... and 5 more warnings, kept with the
  // others in Reading.warnings".
  for (py::handle w : r.warnings) {
    if (!spoken.Room()) {
      ++spoken.more;
      continue;
    }
    spoken.Add(TextBytes(w, "warning"));
  }
  // The cast moves r into the new Python object, so r.warnings must have been walked before it.
  py::object out = py::cast(std::move(r));
  // Comes last because Speak may raise: with strict=True, or when the caller's warning filters
  // turn a warning into an error. The StrictError carries the finished Reading as its "reading"
  // argument, so the components are not lost with it. The empty text says that a reading has no
  // failure beyond its warnings.
  Speak(spoken, "Reading.warnings", strict, "", "reading", out);
  return out;
}

// read() and parse() keep no copy of the input lines (ReadOptions'
// default): nothing here writes a report.
// A model file, read through the library: its components in the library's
// units, with their rho_kind and group; a fault in it raises ValueError with
// the programs' message (file, line, column and component).
py::object ReadModel(const std::string& name, py::handle path, bool strict) {
  rigidsum::Model model;
  rigidsum::ModelError fault;
  std::error_code error;
  {
    // Other Python threads run while the file is read. The block touches C++ values only, and it
    // closes before the checks below, which make Python exceptions and need the GIL.
    py::gil_scoped_release nogil;
    error = rigidsum::ReadModelFile(name, model, fault);
  }
  if (error) RaiseOpenError(error, name, path);
  // A fault raises before a Reading is made, so a model file gives all its components or none,
  // unlike a plain input file that stops part way.
  if (fault.kind != rigidsum::ModelErrorKind::None) {
    std::string message;  // each fault on a line of its own
    for (const std::string& line : rigidsum::ModelErrorLines(name, fault))
      message += (message.empty() ? "" : "\n") + line;
    throw py::value_error(message);
  }
  rigidsum::Reading reading;
  // Counted before the move on the next line, which takes the components out of the model.
  reading.count = static_cast<long>(model.components.size());
  reading.components = std::move(model.components);
  return ReadingOf(std::move(reading), name, strict);
}

py::object Read(py::handle path, bool strict) {
  // The name is copied into a C++ string while the GIL is held. The read below can then run
  // without touching the path object, which is kept for the filename of an OSError.
  const std::string name = PathBytes(path);
  if (rigidsum::IsModelFile(name)) return ReadModel(name, path, strict);
  rigidsum::Reading reading;
  std::error_code error;
  {
    // Released for the read alone: the raising calls and ReadingOf below need the GIL back.
    py::gil_scoped_release nogil;
    error = rigidsum::ReadFile(name, reading);
  }
  if (error) RaiseOpenError(error, name, path);
  // Unlike a stop in the text, a failed read is not something the file says about itself.
  if (reading.stop.reason == StopReason::ReadError)
    RaiseFileError(reading.stop.error, rigidsum::ReadStopText(reading.stop), path);
  return ReadingOf(std::move(reading), name, strict);
}

py::object Parse(py::handle text, bool strict) {
  // An own copy of the text, so that parsing without the GIL does not depend on the Python object.
  const std::string bytes = TextBytes(text, "parse(): text");
  rigidsum::Reading reading;
  {
    py::gil_scoped_release nogil;
    reading = rigidsum::ParseText(bytes);
  }
  // There is no file to name or to fail, so "<text>" stands where the warnings would begin with a
  // path.
  return ReadingOf(std::move(reading), "<text>", strict);
}

}  // namespace

// Gives the list inside a Reading, or a null handle for any other object, which the caller must
// test for. The handle is borrowed: it holds no reference of its own and is good only while the
// Reading lives. The list is the caller's to change, so its items need not be Components any more.
py::handle ReadingComponents(py::handle value) {
  if (!py::isinstance<ReadingObject>(value)) return py::handle();
  return value.cast<const ReadingObject&>().components;
}

void BindReading(py::module_& m) {
  // The class must be registered before a reading that stopped early is converted, since py::cast
  // in ReadingOf throws for a type pybind11 does not know.
  py::class_<ReadStop> stop(m, "ReadStop", py::is_final(),
                            "ReadStop()\n--\n\nWhere and why reading stopped before the end of the file. str() gives a message.");
  stop.def_property_readonly(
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
      .def("__str__", &StopMessage, "__str__(self, /)\n--\n\nThe stop as a sentence.")
      .def(
          "__repr__",
          [](const ReadStop& s) {
            return TextObject("<rigidsum.ReadStop " + std::string(StopReasonName(s.reason)) + ": " +
                              rigidsum::ReadStopText(s) + ">");
          },
          "__repr__(self, /)\n--\n\nThe reason and the sentence.");
  MadeByTheModuleOnly(stop, "read() and parse()");

  py::class_<ReadingObject> reading(m, "Reading", py::is_final(), READING_DOC);
  reading.def_readonly("components", &ReadingObject::components, "The complete components, a list of Component.")
      .def_readonly("count", &ReadingObject::count, "The complete components found (int).")
      .def_readonly("lines", &ReadingObject::lines, "The lines read, the line that stopped the reading included.")
      .def_readonly("stop", &ReadingObject::stop, "None, or a ReadStop when reading stopped early.")
      .def_readonly("warnings", &ReadingObject::warnings,
                    "The console program's warnings on the reading, a list of str: each line holding "
                    "values to spare (a decimal comma reads as two values), then where and why the "
                    "reading stopped unless only blank lines follow. They begin with the path as given "
                    "to read(), or '<text>' for parse().")
      .def(
          "__len__", [](const ReadingObject& r) { return py::len(r.components); },
          "__len__(self, /)\n--\n\nThe number of components in the list.")
      .def(
          "__iter__", [](const ReadingObject& r) { return r.components.attr("__iter__")(); },
          "__iter__(self, /)\n--\n\nIterates over the components.")
      .def(
          "__repr__",
          [](const ReadingObject& r) {
            // Counts the list as it is now, not r.count, so the text agrees with len() after a
            // caller has changed the list.
            std::string s = "<rigidsum.Reading: " + std::to_string(py::len(r.components)) + " components";
            if (!r.stop.is_none()) s += ", stopped at " + rigidsum::ReadStopText(r.stop.cast<const ReadStop&>());
            return TextObject(s + ">");
          },
          "__repr__(self, /)\n--\n\nThe number of components and where reading stopped.");
  MadeByTheModuleOnly(reading, "read() and parse()");

  m.def("read", &Read, py::arg("path"), py::kw_only(), py::arg("strict") = false,
        "read(path, *, strict=False)\n--\n\nThe components of the input file at path (str, bytes or os.PathLike) as a "
        "Reading, read as the program reads them (80 columns, free format). Reading stops quietly at the "
        "first incomplete or unreadable component: see Reading.stop. Raises OSError (FileNotFoundError, "
        "IsADirectoryError, ...) naming the file when it cannot be opened or read, or is not a regular file. "
        "A model file (a name ending in .toml, or a [[component]] or [units] line; docs/model.md) is read "
        "through the library as rigidsum reads it: its components in inches, pounds and lb/in^3, with their "
        "rho_kind and group (lines is 0, stop None); a fault in it raises ValueError naming the file, line, "
        "column and component. Each of Reading.warnings is issued as a RigidsumWarning; with strict=True, "
        "a warning raises StrictError instead.");
  m.def("parse", &Parse, py::arg("text"), py::kw_only(), py::arg("strict") = false,
        "parse(text, *, strict=False)\n--\n\nThe components of an input file's text (str, encoded as UTF-8, or "
        "bytes) as a Reading, read as read() reads a file, its warnings issued as read() issues them.");
}

}  // namespace rigidsum_python
