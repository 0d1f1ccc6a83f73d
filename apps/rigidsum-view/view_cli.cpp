// The command line of rigidsum-view: see view_cli.h.
#include "view_cli.h"

#include <cerrno>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "common/arguments.h"
#include "common/named_input.h"
#include "common/program_messages.h"
#include "computed_structure.h"
#include "export.h"
#include "robot_export.h"
#include "svg_sheet.h"
#include "text_out.h"
#include "view_warnings.h"

namespace rigidsum_view {
namespace {

// Printed as it stands for --help. ParseArguments matches option names on its own, so a change to
// the options there has to be repeated in this text.
constexpr const char* USAGE =
    "Usage: rigidsum-view [--svg FILE] [--json FILE] [--csv FILE] [--urdf FILE]\n"
    "                     [--sdf FILE] [--jsbsim FILE] [--per-group] [--units U]\n"
    "                     [--strict] INPUT\n"
    "Reads a rigidsum component input file, computes the structure as rigidsum\n"
    "does, and writes a three-view drawing (SVG), the results (JSON, CSV) and the\n"
    "structure's mass properties for other tools (URDF, SDF, JSBSim). INPUT may\n"
    "be a model file (.toml, docs/model.md); its groups get their own totals in\n"
    "the JSON and the CSV and their own colours in the drawing. With no option\n"
    "naming a file, the drawing goes to INPUT's name with .svg in the working\n"
    "directory. rigidsum.out and rigidsum.dbg are not written.\n"
    "\n"
    "  --svg FILE     write the drawing to FILE\n"
    "  --json FILE    write the results as one JSON object to FILE\n"
    "  --csv FILE     write one CSV row per component and one for the system\n"
    "  --urdf FILE    write a URDF robot with one link: kg, m, kg*m^2 about the CG\n"
    "  --sdf FILE     write an SDF 1.9 model with one link, in the same units\n"
    "  --jsbsim FILE  write a JSBSim <mass_balance>: LBS, IN, true SLUG*FT2\n"
    "                 (a FILE of - is standard output; the axes are the input's)\n"
    "  --per-group    one URDF or SDF link for each top-level group of a model\n"
    "                 (\"wing\" for \"wing/left\"), in place of one for the whole\n"
    "  --units U      the units of the JSON and the CSV: report (in, lb and the\n"
    "                 report's slug*ft^2) or si (m, kg, kg*m^2); default: si for\n"
    "                 a model in metric units, else report; the drawing's\n"
    "                 numbers: as U says, else in a model's own units (the\n"
    "                 report's for inches and pounds)\n"
    "  --strict       exit with status 1 when there is a warning\n"
    "  --help         show this text and exit\n"
    "  --version      show the version and exit\n"
    "\n"
    "Warnings on standard error, the same as rigidsum's, tell what the reading\n"
    "left out and which components could not be computed; the JSON, the drawing\n"
    "and the URDF, SDF and JSBSim files list them too.\n"
    "\n"
    "Exit status: 0 when every file was written; 1 when they were but there were\n"
    "warnings (only with --strict); 2 on any error.\n";

// The values index OUTPUT_OPTIONS, FORMAT_NAMES, Options::output and the contents in
// RunViewCommand, so all of them must keep this order. It is also the order in which outputs are
// made and written. OUT_COUNT doubles as "no such output" in ParseArguments.
enum OutputKind { OUT_SVG = 0, OUT_JSON = 1, OUT_CSV = 2, OUT_URDF = 3, OUT_SDF = 4, OUT_JSBSIM = 5, OUT_COUNT = 6 };
constexpr const char* OUTPUT_OPTIONS[OUT_COUNT] = {"svg", "json", "csv", "urdf", "sdf", "jsbsim"};
// The formats' names in messages.
constexpr const char* FORMAT_NAMES[OUT_COUNT] = {"SVG", "JSON", "CSV", "URDF", "SDF", "JSBSim"};

struct Options {
  std::string output[OUT_COUNT];  // empty: not asked for
  std::string input;
  bool help = false, version = false, strict = false;
  bool per_group = false;  // --per-group: one URDF or SDF link a group
  std::string units;  // --units: "report", "si", or empty (the input's)
};

// --units: its value checked. Returns 0, or 2 with `message` set.
int ReadUnitsOption(std::string_view value, Options& o, std::string& message) {
  // An empty value is refused too, so an empty Options::units can mean that the option was not
  // given.
  if (value != "si" && value != "report") {
    message = rigidsum::OptionNeedsValueText("--units", "si or report");
    return 2;
  }
  o.units = value;
  return 0;
}

// Whether the exports go out in SI: as --units says, else as the model's units.
bool ExportsInSi(const Options& o, const ComputedStructure& computed) {
  if (!o.units.empty()) return o.units == "si";
  return MetricModel(computed);
}

// Returns 2, the exit status for errors, so that callers can report and leave in one statement.
// The message is split before cleaning because CleanText would turn its line breaks into
// replacement characters.
int Fail(std::FILE* err, const std::string& message) {
  std::size_t start = 0;  // each line of the message, on a line of its own
  while (true) {
    const std::size_t end = message.find('\n', start);
    // On the last line `end` is npos; the count is then larger than what is left, and substr stops
    // at the end of the message.
    std::fprintf(err, "rigidsum-view: %s\n", CleanText(message.substr(start, end - start)).c_str());
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return 2;
}

// What the messages that point to the usage add.
constexpr const char* SEE_HELP = " (see rigidsum-view --help)";

// An option's name and whether it carries a value after '='. The view's only
// short option, -h, takes no value, so a short option is named by its text
// up to an '=': "-hx" is an unknown option, not -h with the value "x".
void NameOf(const rigidsum::Argument& a, std::string_view& name, bool& has_value) {
  if (a.text[1] == '-') {
    name = a.name;
    has_value = a.has_value;
    return;
  }
  // Without an '=' substr gets npos and keeps the whole text: "-h" gives the name "-h" and no
  // value, while "-h=1" gives "-h" with a value, which ParseArguments then refuses.
  const std::size_t equals = a.text.find('=');
  name = a.text.substr(0, equals);
  has_value = equals != std::string_view::npos;
}

// Reads the arguments into `o`. Returns 0, or 2 with `message` set. --help
// and --version end the reading where they stand.
int ParseArguments(int argc, char** argv, Options& o, std::string& message) {
  rigidsum::ArgumentReader reader(argc, argv);
  for (rigidsum::Argument a; reader.Next(a);) {
    if (!a.is_option) {
      // An empty `input` stands for "none seen yet". An argument that is itself empty therefore
      // does not count as an input, and if no other follows, the check after the loop reports it
      // as missing.
      if (!o.input.empty()) {
        message = rigidsum::TwoInputsText(o.input, a.text);
        return 2;
      }
      o.input = a.text;
      continue;
    }
    std::string_view name;
    bool has_value = false;
    NameOf(a, name, has_value);
    if (name == "--help" || name == "-h" || name == "--version" || name == "--strict" || name == "--per-group") {
      if (has_value) {
        message = rigidsum::OptionTakesNoValueText(name);
        return 2;
      }
      if (name == "--strict" || name == "--per-group") {
        (name == "--strict" ? o.strict : o.per_group) = true;
        continue;
      }
      (name == "--version" ? o.version : o.help) = true;
      // Leaving here skips the check for an input, so "--help" alone is valid. Arguments after it
      // are not looked at.
      return 0;
    }
    // Looks the name up among the output options; `kind` ends as OUT_COUNT when none matches,
    // which the two tests below rely on.
    int kind = 0;
    while (kind < OUT_COUNT && name != std::string("--") + OUTPUT_OPTIONS[kind]) ++kind;
    if (kind == OUT_COUNT && name == "--units") {
      std::string_view value = a.value;
      // Without an '=' the value is the next argument. The outcome is not tested here: a value
      // that is still empty is refused by ReadUnitsOption.
      if (!has_value) reader.TakeValue(value);
      if (ReadUnitsOption(value, o, message) != 0) return 2;
      continue;
    }
    if (kind == OUT_COUNT) {
      message = rigidsum::UnknownOptionText(name) + SEE_HELP;
      return 2;
    }
    std::string_view value = a.value;
    if (!has_value) reader.TakeValue(value);
    // Catches both "--svg=" and an option with nothing after it. An empty name must not get
    // through, since an empty entry in `output` means that the format was not asked for.
    if (value.empty()) {
      message = rigidsum::OptionNeedsValueText(name, "a file name");
      return 2;
    }
    // Giving the same option twice keeps the later file name.
    o.output[kind] = value;
  }
  // Checked after the loop because options may stand before or after the input.
  if (o.input.empty()) {
    message = rigidsum::NoInputText() + SEE_HELP;
    return 2;
  }
  return 0;
}

// The input's file name with ".svg" in place of its extension, without the
// directories: "examples/aircraft.inp" -> "aircraft.svg".
std::string DefaultDrawingName(const std::string& input) {
  std::string base = input.substr(input.rfind('/') == std::string::npos ? 0 : input.rfind('/') + 1);
  const std::size_t dot = base.rfind('.');
  // A dot at the very start is part of the name, not an extension: ".model" becomes ".model.svg".
  // Only the last extension goes, so "wing.v2.toml" becomes "wing.v2.svg".
  if (dot != std::string::npos && dot > 0) base.erase(dot);
  return base + ".svg";
}

// "-" names standard output.
constexpr std::string_view STANDARD_OUTPUT = "-";

// Refuses an output that would replace the input or another output.
int CheckOutputs(const Options& o, const std::string& input, std::string& message) {
  for (int k = 0; k < OUT_COUNT; ++k) {
    if (o.output[k].empty()) continue;
    // "-" is a stream and not a file in the working directory, so it is not compared with the
    // input.
    if (o.output[k] != STANDARD_OUTPUT && rigidsum::SameFilePath(o.output[k], input)) {
      message = rigidsum::OutputIsInputText(o.output[k]);
      return 2;
    }
    // Comparing with the earlier kinds alone meets each pair once, and the message names the two
    // options in the order of OutputKind.
    for (int j = 0; j < k; ++j) {
      if (!o.output[j].empty() && rigidsum::SameFilePath(o.output[j], o.output[k])) {
        message = rigidsum::SameOutputText(std::string("--") + OUTPUT_OPTIONS[j],
                                           std::string("--") + OUTPUT_OPTIONS[k], o.output[k]);
        return 2;
      }
    }
  }
  return 0;
}

std::error_code SystemError(int error) { return {error, std::system_category()}; }

// Writes `content` to standard output `out`. Returns 0, or 2 with `message`.
int WriteToOutput(std::FILE* out, const std::string& content, std::string& message) {
  // Cleared first so that an error left by an earlier call is not reported as this one's. If the
  // failing call sets none, EIO stands in for it.
  errno = 0;
  // The flush belongs to the test: fwrite may merely fill the buffer, and a full disk or closed
  // pipe would then show up after success had been reported.
  if (std::fwrite(content.data(), 1, content.size(), out) == content.size() && std::fflush(out) == 0) return 0;
  message = rigidsum::CannotWriteOutputText("standard output", SystemError(errno != 0 ? errno : EIO));
  return 2;
}

// The content of output `kind`. The mass-property formats hold numbers only:
// without finite totals they are refused (returns 2 with `message`).
int Content(int kind, const ComputedStructure& computed, const ComputedStructure& tables,
            const SheetUnits& drawing_units, bool per_group,
            const std::vector<std::string>& warnings, const std::string& file, std::string& content,
            std::string& message) {
  // The drawing takes the structure as loaded and converts its numbers through `drawing_units`;
  // JSON and CSV take `tables`, which may be the SI copy. The mass-property formats below work
  // from `computed`, so --units does not change them.
  if (kind == OUT_SVG || kind == OUT_JSON || kind == OUT_CSV) {
    content = kind == OUT_SVG ? SvgSheet(computed, drawing_units) : kind == OUT_JSON ? JsonExport(tables) : CsvExport(tables);
    return 0;
  }
  // The number, counted from 1, of a component that keeps GroupParts from giving one link a group;
  // 0 means there is none. Hence the -1 when it is used as an index.
  long outside = 0;
  // JSBSim gets the whole structure even with --per-group, which is what lets the export below
  // take just parts.front().
  const std::vector<ExportPart> parts =
      per_group && kind != OUT_JSBSIM ? GroupParts(computed, outside) : StructureParts(computed);
  if (outside != 0) {
    const rigidsum::Component& c = computed.reading.components[static_cast<std::size_t>(outside - 1)];
    message = rigidsum::NotOneLinkAGroupText(outside, c.name);
    return 2;
  }
  // An empty name means that there is nothing to refuse. The test is made just when the parts are
  // groups, under the same condition as above.
  if (const std::string group = per_group && kind != OUT_JSBSIM ? ImplausibleGroupPart(computed) : "";
      !group.empty()) {
    message = rigidsum::ImplausibleBodyText(group);
    return 2;
  }
  // Comes after the two group checks so that their more specific messages, which name the
  // component or group, win over this general one.
  if (!PartsExportable(parts)) {
    message = rigidsum::NotExportableText(FORMAT_NAMES[kind], file == STANDARD_OUTPUT ? "standard output" : file);
    return 2;
  }
  const ExportSource source{computed.input_name, warnings};
  content = kind == OUT_URDF  ? UrdfExport(source, parts)
            : kind == OUT_SDF ? SdfExport(source, parts)
                              : JsbsimExport(source, parts.front());
  return 0;
}

// Creates or replaces `name` with `content`. Returns 0, or 2 with `message`.
int WriteWhole(const std::string& name, const std::string& content, std::string& message) {
  rigidsum::FileFailure failure;
  failure.file = name;
  std::FILE* f = std::fopen(name.c_str(), "wb");
  if (f == nullptr) {
    failure.step = rigidsum::FileFailure::Create;
    failure.error = SystemError(errno);
    message = rigidsum::FileFailureText(failure);
    return 2;
  }
  const bool written = std::fwrite(content.data(), 1, content.size(), f) == content.size();
  // Saved before fclose, which may overwrite errno.
  int error = written ? 0 : errno;
  // Closing writes out what is still buffered, so it can be the first call to fail, for instance
  // on a full disk. An error from the write itself is kept in preference to this one.
  if (std::fclose(f) != 0 && error == 0) error = errno;
  if (!written || error != 0) {
    failure.step = rigidsum::FileFailure::Write;
    // A short write may leave errno at 0; EIO then keeps the message from reporting success as its
    // cause.
    failure.error = SystemError(error != 0 ? error : EIO);
    message = rigidsum::FileFailureText(failure);
    return 2;
  }
  return 0;
}

}  // namespace

int RunViewCommand(int argc, char** argv, std::FILE* out, std::FILE* err) {
  Options o;
  std::string message;
  // Covers every mistake in the arguments before the input is opened.
  if (ParseArguments(argc, argv, o, message) != 0) return Fail(err, message);
  if (o.help) {
    std::fputs(USAGE, out);
    // Flushing here makes a failed write of the help count as an error in the exit status.
    return std::fflush(out) == 0 ? 0 : 2;
  }
  if (o.version) {
    std::fputs((std::string("rigidsum-view ") + rigidsum::Version() + "\n").c_str(), out);
    return std::fflush(out) == 0 ? 0 : 2;
  }

  auto computed = std::make_unique<ComputedStructure>();
  if (LoadStructure(o.input, *computed, message) != LOAD_OK) return Fail(err, message);
  bool any_output = false;
  for (const std::string& name : o.output) any_output = any_output || !name.empty();
  // Options that name no file, such as --strict or --units, still lead to the default drawing. The
  // name is set before CheckOutputs so that it is checked as well: an input "plan.svg" in the
  // working directory would give "plan.svg" again and is refused.
  if (!any_output) o.output[OUT_SVG] = DefaultDrawingName(computed->input_name);
  if (CheckOutputs(o, computed->input_name, message) != 0) return Fail(err, message);

  // Gathered once and used three times: printed here, listed in the mass-property files, and
  // tested for --strict at the end.
  const std::vector<std::string> warnings = RunWarnings(*computed);
  for (const std::string& warning : warnings)
    std::fprintf(err, "rigidsum-view: warning: %s\n", CleanText(warning).c_str());
  // Every file's content first, so that an output that cannot be made is
  // refused before any file is written.
  std::unique_ptr<ComputedStructure> si;
  if (ExportsInSi(o, *computed)) si = std::make_unique<ComputedStructure>(InSiUnits(*computed));
  // Refers to the SI copy when there is one, else to the loaded structure itself, so `si` and
  // `computed` must both outlive the loop that makes the contents.
  const ComputedStructure& tables = si != nullptr ? *si : *computed;
  std::string contents[OUT_COUNT];
  for (int k = 0; k < OUT_COUNT; ++k) {
    if (o.output[k].empty()) continue;
    if (Content(k, *computed, tables, SheetUnitsOf(*computed, o.units), o.per_group, warnings, o.output[k], contents[k], message) != 0)
      return Fail(err, message);
  }
  // Writes in the order of OutputKind and stops at the first failure; outputs written before it
  // stay in place.
  for (int k = 0; k < OUT_COUNT; ++k) {
    if (o.output[k].empty()) continue;
    const int written = o.output[k] == STANDARD_OUTPUT ? WriteToOutput(out, contents[k], message)
                                                       : WriteWhole(o.output[k], contents[k], message);
    if (written != 0) return Fail(err, message);
  }
  // --strict changes nothing but the exit status: by now every output has been written, and errors
  // have already returned 2.
  return o.strict && !warnings.empty() ? 1 : 0;
}

}  // namespace rigidsum_view
