// compute() and run(): a structure's results from its components, and a
// run of the console program on an input file.
#include "common.h"

namespace rigidsum_python {

using namespace rigidsum;

namespace {

// A table's columns handed to the library a batch of components at a time:
// a million components are never expanded at once.
struct TableSource final : ComponentSource {
  explicit TableSource(const TableArrays& t) : table(t) {}
  void Fill(std::size_t first, std::size_t count, Component* out) const override {
    table.Fill(out, first, first + count);
  }
  const TableArrays& table;
};

py::object ComputeComponents(py::handle components, int ql_iteration_limit, bool strict) {
  if (ql_iteration_limit < 0) throw py::value_error("compute(): ql_iteration_limit must not be negative");
  ComputeOptions options;
  options.ql_iteration_limit = ql_iteration_limit;
  auto data = std::make_shared<ResultsData>();
  TableArrays table;
  if (TableArraysOf(components, table)) {
    {
      py::gil_scoped_release nogil;
      const TableSource source(table);
      Compute(source, table.size, data->results, options);
      data->shared_names = table.names;
      SetWarnings(*data, source, {});
    }
    return SpokenResults(std::move(data), strict);
  }
  ComponentTable copy = ComponentsOf(components, "compute()");
  {
    py::gil_scoped_release nogil;
    data->results = Compute(copy->data(), copy->size(), options);
    SetWarnings(*data, copy->data(), {});
    // The call's own copy: its names are kept, the rest is freed.
    auto& own = const_cast<std::vector<Component>&>(*copy);
    data->names.reserve(own.size());
    for (Component& c : own) data->names.push_back(std::move(c.name));
    copy.reset();
  }
  return SpokenResults(std::move(data), strict);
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
  Interrupted,    // a signal's handler raised (`interruption`)
};

// What Python's handler of a signal raised (KeyboardInterrupt for SIGINT)
// while a run was in progress, looked for with the GIL taken back for the
// check alone: every few tens of thousands of lines of input and between
// the steps. A run that sees one stops there, its temporaries removed.
// Python runs its handlers in the main thread only, so only a run there
// looks.
class Interruption {
 public:
  explicit Interruption(bool in_main_thread) : looks_(in_main_thread) {}
  Interruption(const Interruption&) = delete;
  Interruption& operator=(const Interruption&) = delete;
  // Called with the GIL released: true once a handler raised.
  bool Raised() {
    if (raised_ || !looks_) return raised_;
    py::gil_scoped_acquire gil;
    if (PyErr_CheckSignals() != 0) {
      PyErr_Fetch(&type_, &value_, &traceback_);
      raised_ = true;
    }
    return raised_;
  }
  // Called with the GIL held: raises what the handler raised, if it did.
  void RaiseIfRaised() {
    if (!raised_) return;
    raised_ = false;
    PyErr_Restore(type_, value_, traceback_);
    throw py::error_already_set();
  }
  ~Interruption() {  // only where an exception unwinds before the raise
    if (raised_) {
      py::gil_scoped_acquire gil;
      Py_XDECREF(type_), Py_XDECREF(value_), Py_XDECREF(traceback_);
    }
  }

 private:
  bool looks_;
  bool raised_ = false;
  PyObject *type_ = nullptr, *value_ = nullptr, *traceback_ = nullptr;
};

// The report's copy of the input, looking for a signal every CHECK_LINES
// lines (a few milliseconds of reading: each look waits for the GIL, which
// other threads may hold for their switch interval); once one is raised,
// the rest of the input is read without a copy.
struct CheckedEcho final : LineSink {
  static constexpr unsigned CHECK_LINES = 1U << 16;
  CheckedEcho(LineSink* e, Interruption& i) : echo(e), interruption(i) {}
  void Line(std::string_view text) override {
    if (stopped) return;
    if (echo) echo->Line(text);
    if (++lines % CHECK_LINES == 0) stopped = interruption.Raised();
  }
  LineSink* echo;
  Interruption& interruption;
  unsigned lines = 0;
  bool stopped = false;
};

struct ModuleRun {
  explicit ModuleRun(bool in_main_thread) : interruption(in_main_thread) {}
  Interruption interruption;
  RunEnd end = RunEnd::Completed;
  std::error_code open_error;
  std::string output;
  FileFailure file_failure;
  Reading reading;
  Results results;
};

// An output of the run in `directory`, named as the run names it.
std::string InDirectory(const std::string& directory, const char* name) {
  if (directory.empty()) return name;
  return directory.back() == '/' ? directory + name : directory + "/" + name;
}

void RunInput(const std::string& path, const std::string& directory, ModuleRun& run) {
  {
    InputFile input;
    if ((run.open_error = OpenInput(path, input))) {
      run.end = RunEnd::CannotOpen;
      return;
    }
    for (const char* name : {"rigidsum.out", "rigidsum.dbg"}) {
      if (SameFile(input, InDirectory(directory, name))) {
        run.end = RunEnd::InputIsOutput;
        run.output = InDirectory(directory, name);
        return;
      }
    }
  }
  ReportFiles files;
  auto failed = [&run](FileFailure f) {
    if (!f.error) return false;
    run.end = RunEnd::FileFailed;
    run.file_failure = std::move(f);
    return true;
  };
  if (failed(CreateReportFiles(files, directory))) return;
  // Stops the run where a signal's handler raised; `files` removes its temporaries.
  auto interrupted = [&run] {
    if (!run.interruption.Raised()) return false;
    run.end = RunEnd::Interrupted;
    return true;
  };
  CheckedEcho echo(files.echo, run.interruption);
  ReadOptions options;
  options.echo = &echo;
  options.keep_at_most = RIGIDSUM_TABLE_SIZE;  // a run of more computes nothing
  if ((run.open_error = ReadFile(path, run.reading, options))) {
    run.end = RunEnd::CannotOpen;
    return;
  }
  if (interrupted()) return;
  WriteCount(files, run.reading.count);
  if (failed(FlushReportFiles(files))) return;  // a failed file first, as the console names it first
  if (run.reading.count > RIGIDSUM_TABLE_SIZE) {
    run.end = RunEnd::TooMany;
    return;
  }
  ComputeOptions compute;
  compute.trace = files.trace;
  Compute(run.reading.components.data(), run.reading.components.size(), run.results, compute);
  WriteResults(files, run.reading.components, run.results);
  if (interrupted()) return;
  // A signal interrupts the commit's wait for the directory's lock (EINTR):
  // the handler's exception is the run's end then.
  if (failed(CommitReportFiles(files)) && run.file_failure.error == std::errc::interrupted && interrupted()) return;
}

py::object Run(py::handle path, py::handle directory, bool strict) {
  const std::string name = PathBytes(path);
  const std::string where = directory.is_none() ? std::string() : PathBytes(directory);
  const py::module_ threading = py::module_::import("threading");
  ModuleRun run(threading.attr("current_thread")().is(threading.attr("main_thread")()));
  auto data = std::make_shared<ResultsData>();
  {
    py::gil_scoped_release nogil;
    RunInput(name, where, run);
    if (run.end == RunEnd::Completed) {
      data->results = std::move(run.results);
      // The console writes the reading's warnings first.
      for (std::string& w : ReadingWarnings(name, run.reading)) data->spoken.Add(std::move(w));
      SetWarnings(*data, run.reading.components.data(), name);
      for (Component& c : run.reading.components) data->names.push_back(std::move(c.name));
    }
  }
  run.interruption.RaiseIfRaised();  // whatever else ended the run
  switch (run.end) {
    case RunEnd::Completed:
    case RunEnd::Interrupted: break;
    case RunEnd::CannotOpen: RaiseOpenError(run.open_error, name, path);
    case RunEnd::InputIsOutput: RaiseMessage(PyExc_OSError, InputIsOutputText(name, run.output));
    case RunEnd::FileFailed: {
      const FileFailure& f = run.file_failure;
      RaiseFileError(f.error, FileFailureText(f), PathObject(f.file));
    }
    case RunEnd::TooMany: RaiseMessage(PyExc_ValueError, TooManyComponentsText(name, run.reading.count));
  }
  return SpokenResults(std::move(data), strict);
}

}  // namespace

void BindCompute(py::module_& m) {
  m.def("compute", &ComputeComponents, py::arg("components"), py::kw_only(),
        py::arg("ql_iteration_limit") = QL_ITERATION_LIMIT, py::arg("strict") = false,
        "compute(components, *, ql_iteration_limit=30, strict=False)\n--\n\nThe Results of the structure made of the "
        "components: a Components table (read where it lies), a Reading, or a sequence or iterable of "
        "Component (copied); any number. The computation runs with the GIL released, so that threads can "
        "compute at once. ql_iteration_limit is the eigen solver's limit of iterations per eigenvalue. "
        "Raises TypeError for anything that is not a Component. Each warning of the console program's on "
        "the components and the structure is issued as a RigidsumWarning (and kept in Results.warnings and "
        "system_warnings); with strict=True, a warning or a failed eigen solver raises StrictError instead.");
  m.def("run", &Run, py::arg("path"), py::arg("directory") = py::none(), py::kw_only(), py::arg("strict") = false,
        "run(path, directory=None, *, strict=False)\n--\n\nA run of the console program on the input file at path: writes "
        "rigidsum.out and rigidsum.dbg into directory (the working directory when None), byte for byte what "
        "the program writes, and returns the Results it reported. Both files replace the earlier ones, the "
        "trace first, only once both are written in full: a run that raises before that leaves them as they "
        "were. As the program, it takes at most MAX_COMPONENTS (200) components: beyond that it raises "
        "ValueError. Raises OSError naming the file that cannot be opened, created, written or put in place, "
        "or when the input is one of the two outputs. Runs with the GIL released; in the main thread a "
        "KeyboardInterrupt (Ctrl-C, or any exception a signal's handler raises) ends it as it reads, before it "
        "writes the results or while it waits to put the files in place, the earlier files as they were and "
        "no temporary left. The warnings the program "
        "writes (the reading's, the components', the structure's) are issued as RigidsumWarning; with "
        "strict=True, a warning or a failed eigen solver raises StrictError once both files are written, as "
        "--strict exits with status 1.");
}

}  // namespace rigidsum_python
