// rigidsum: computes a structure's weight, centre of gravity, inertias and
// principal axes from a component input file, named on the command line or
// asked for on the console, and writes the report "rigidsum.out" and the
// trace "rigidsum.dbg". Exit status 0 after a normal run, a blank file name
// or a solver failure; 1 instead with --strict when the run wrote a warning
// or the solver failed; 2 when a file cannot be opened, created or written,
// the console input ends at the prompt, the input cannot be read, standard
// output fails before the files are in place, or the command line is wrong
// (the earlier report and trace are then kept).
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "command_line.h"
#include "common/named_input.h"
#include "common/program_messages.h"
#include "common/standard_streams.h"
#include "console_run.h"
#include "dialogue.h"
#include "summary.h"
#include "report/out_file.h"
#include "report/report_writer.h"
#include "rigidsum/rigidsum.h"

using namespace rigidsum;

namespace {

OutFile console, errors;
bool quiet = false;
bool strict = false;
bool summary = false;  // --summary
bool warned = false;  // a warning was written (or would have been, on a closed stream)

void WriteError(const std::string& text) { WriteErrorLine(errors, text); }

void WriteWarnings(const std::vector<std::string>& warnings) {
  for (const std::string& w : warnings) WriteError("warning: " + w);
  if (!warnings.empty()) warned = true;
}

std::error_code SystemError(int error) { return {error, std::system_category()}; }

int ConsoleFailure() {
  WriteError(CannotWriteOutputText("standard output", SystemError(console.error)));
  return 2;
}

// The note, then the status of a run that ended normally: 1 with --strict
// after a warning or a solver failure.
int EndWithNote() {
  const std::string note = FloatingPointNote(RaisedFpExceptions());  // of the whole run, reading included
  if (!note.empty()) WriteText(errors, note);
  return strict && warned ? 1 : 0;
}

// The console's lines; none with --quiet.
void Say(const char* text) {
  if (!quiet) WriteFree(console, text);
}

// Reports a run once it has ended: each component's warnings, the solver's
// error line, the closing message or the failure, and the structure's
// warnings before the note.
int ReportRun(const ConsoleRun& run, const std::string& input_name, const SummaryUnits& units = {}) {
  if (run.end == RunEnd::Stopped) return ConsoleFailure();
  for (std::size_t i = 0; i < run.results.components.size(); ++i)
    WriteWarnings(ComponentWarnings(static_cast<long>(i) + 1, run.reading.components[i], run.results.components[i]));
  const PrincipalAxes& principal = run.results.structure.principal;
  if (run.solved && principal.status == SolverStatus::IterationLimit) {
    warned = true;
    if (!quiet) WriteSolverError(console, principal.unconverged);
  }
  if (run.end != RunEnd::Completed) {
    WriteError(RunFailureText(run, input_name));
    return 2;
  }
  Say("Normal stop. File rigidsum.out added to your directory.");
  if (summary)
    for (const std::string& line : SummaryLines(run.results, units)) WriteText(console, line);
  // Both files are in place: a console line that fails now is said, and the
  // status stays the run's, which tells what is on disk.
  if (console.error != 0) WriteError(CannotWriteOutputText("standard output", SystemError(console.error)));
  WriteWarnings(StructureWarnings(run.results, input_name));
  return EndWithNote();
}

// Runs the open input and reports it: the count line and the reading's
// warnings once the scan has counted, then the rest as ReportRun says.
int RunAndReport(InputFile& input, const std::string& input_name, const std::string& directory) {
  RunOptions options;
  options.directory = directory;
  options.close_at_exit = true;  // the process ends right after
  options.renames_outlive_the_process = true;
  options.after_scan = [&input_name](const Reading& scanned) {
    if (!quiet) WriteCountRecord(console, scanned.count);
    WriteWarnings(ReadingWarnings(input_name, scanned));
    return console.error == 0;
  };
  return ReportRun(RunInput(input, options), input_name);
}

// A model, read whole, or the reason it cannot be: status 2 and the message
// written (nothing else is).
bool ReadModel(const std::string& name, Model& model) {
  ModelError error;
  if (const std::error_code e = ReadModelFile(name, model, error)) {
    WriteError(CannotOpenFileText(name, e));
    return false;
  }
  if (error.kind != ModelErrorKind::None) {
    for (const std::string& line : ModelErrorLines(name, error)) WriteError(line);
    return false;
  }
  return true;
}

// The input file of a model's components, or false with the component whose
// name does not fit said.
bool ModelAsInput(const Model& model, InputConversion& conversion) {
  conversion = InputText(model.components);
  if (conversion.problem == NameProblem::None) return true;
  WriteError(NameProblemText(conversion, model.components));
  return false;
}

// That the report's copy of a model's input rounds values to fit the input
// format, once for the run: the first component so written, as --to-input
// notes it, and how many more there are (the run computes the model's own
// values).
std::vector<std::string> RoundedCopyWarnings(const Model& model, const InputConversion& conversion) {
  const InputNote* first = nullptr;
  long more = 0;
  for (const InputNote& note : conversion.notes) {
    if (!note.changes.Has(InputChange::Rounded)) continue;
    if (first == nullptr) first = &note;
    else ++more;
  }
  if (first == nullptr) return {};
  InputNote rounded;
  rounded.component = first->component;
  rounded.changes.Add(InputChange::Rounded);
  rounded.rounded = first->rounded;
  return {RoundedCopyText(InputNoteText(rounded, model.components), more)};
}

// Runs a model file as an input file runs: the report's copy of the input
// is the model's input file. A model that cannot be read writes nothing.
int RunModel(const std::string& name, const std::string& directory) {
  // A model that is the report or the trace (by name or by a hard link) is
  // refused as such an input file is: the run would write over it.
  if (InputFile file; !OpenInput(name, file)) {
    if (const std::string output = OutputSameAs(file, directory); !output.empty()) {
      WriteError(InputIsOutputText(name, output));
      return 2;
    }
  }
  Model model;
  InputConversion conversion;
  if (!ReadModel(name, model) || !ModelAsInput(model, conversion)) return 2;
  RunOptions options;
  options.directory = directory;
  options.close_at_exit = true;
  options.renames_outlive_the_process = true;
  options.after_scan = [&model, &conversion](const Reading& scanned) {
    if (!quiet) WriteCountRecord(console, scanned.count);
    WriteWarnings(RoundedCopyWarnings(model, conversion));
    return console.error == 0;
  };
  SummaryUnits units;
  units.report = false;
  units.length = model.units.length;
  units.mass = model.units.mass;
  return ReportRun(RunComponents(model.components, Lines(conversion.text), options), name, units);
}

int WriteStandardOutput(const std::string& text) {
  const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0;
  if (!written) WriteError(CannotWriteOutputText("standard output", SystemError(errno)));
  return written ? 0 : 2;
}

// --to-model: the model of an input file (or of a model, rewritten).
int ToModel(const std::string& given) {
  std::vector<Component> components;
  std::string name = given;
  if (IsModelFile(given)) {
    Model model;
    if (!ReadModel(given, model)) return 2;
    components = std::move(model.components);
  } else {
    Reading reading;
    const NamedInput opened = OpenNamed(given, [&reading](const std::string& n) { return ReadFile(n, reading); });
    if (!opened.opened) {
      WriteError(CannotOpenText(given, opened.error, opened.inp_error));
      return 2;
    }
    name = opened.name;
    WriteWarnings(ReadingWarnings(name, reading));
    components = std::move(reading.components);
    for (const long n : RhoTakenAsWeight(components)) WriteError("note: " + RhoTakenAsWeightText(n, components));
  }
  std::string text;
  const ModelWriteError error = ModelText(components, text);
  if (error.problem != ModelWriteProblem::None) {
    WriteError(ModelWriteErrorText(error, components));
    return 2;
  }
  if (const int status = WriteStandardOutput(text); status != 0) return status;
  return strict && warned ? 1 : 0;
}

// --to-input: the input file of a model, with a warning for each component
// it cannot give exactly.
int ToInput(const std::string& name) {
  if (!IsModelFile(name)) {
    Reading reading;  // an input file, when it opens
    const NamedInput opened = OpenNamed(name, [&reading](const std::string& n) { return ReadFile(n, reading); });
    if (opened.opened) {
      WriteError(AlreadyInputFileText(opened.name));
      return 2;
    }
  }
  Model model;
  InputConversion conversion;
  if (!ReadModel(name, model) || !ModelAsInput(model, conversion)) return 2;
  for (const InputNote& note : conversion.notes) WriteWarnings({InputNoteText(note, model.components)});
  if (conversion.groups_dropped) WriteWarnings({GroupsDroppedText()});
  if (const int status = WriteStandardOutput(conversion.text); status != 0) return status;
  return strict && warned ? 1 : 0;
}

// The dialogue: asks for the input file, then runs it.
int RunDialogue(const std::string& directory) {
  auto keyboard = std::make_unique<LineReader>();
  keyboard->file = stdin;
  keyboard->at_start = false;  // a typed name keeps whatever it starts with
  InputFile input;
  std::string input_name;
  const Dialogue dialogue{*keyboard, console, errors, directory, quiet, ::isatty(0) == 1};
  switch (AskForInputFile(dialogue, input, input_name)) {
    case INPUT_OPENED:
      // The name that opened is the last line read: its first 80 characters.
      if (keyboard->past_width) WriteWarnings({TypedNameCutText(input_name)});
      break;
    case BLANK_NAME: return EndWithNote();
    case CONSOLE_ENDED:
      WriteError(ConsoleEndedText());
      return 2;
    case CONSOLE_UNREADABLE:
      WriteError(ConsoleUnreadableText(SystemError(keyboard->error)));
      return 2;
    case CONSOLE_UNWRITABLE: return ConsoleFailure();
  }
  if (IsModelFile(input_name)) return RunModel(input_name, directory);  // a model's name typed
  return RunAndReport(input, input_name, directory);
}

}  // namespace

int main(int argc, char** argv) {
  HoldClosedStandardStreams();
  HandleSignals();
  AttachOutFile(console, "standard output", 1, /*crlf=*/false, /*flush_each_record=*/true);
  AttachOutFile(errors, "standard error", 2, /*crlf=*/false, /*flush_each_record=*/true);

  CommandLine line;
  std::string problem;
  if (!ParseCommandLine(argc, argv, line, problem)) {
    WriteError(problem + " (see rigidsum --help)");
    return 2;
  }
  if (line.help || line.version) {
    const std::string text = line.help ? UsageText() : std::string("rigidsum ") + Version() + "\n";
    const bool written = std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0;
    if (!written) WriteError(CannotWriteOutputText("standard output", SystemError(errno)));
    return written ? 0 : 2;
  }
  quiet = line.quiet;
  strict = line.strict;
  summary = line.summary;
  if (line.to_model) return ToModel(line.input);
  if (line.to_input) return ToInput(line.input);
  if (line.input.empty()) return RunDialogue(line.output_dir);
  if (IsModelFile(line.input)) return RunModel(line.input, line.output_dir);

  InputFile input;
  const NamedInput opened = OpenNamed(line.input, [&input](const std::string& n) { return OpenInput(n, input); });
  if (!opened.opened) {
    WriteError(CannotOpenText(line.input, opened.error, opened.inp_error));
    return 2;
  }
  return RunAndReport(input, opened.name, line.output_dir);
}
