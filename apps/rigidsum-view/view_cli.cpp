// The command line of rigidsum-view: see view_cli.h.
#include "view/view_cli.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "view/export.h"
#include "view/svg_sheet.h"
#include "view/text_out.h"
#include "view/view_model.h"

namespace rigidsum_view {
namespace {

constexpr const char* USAGE =
    "Usage: rigidsum-view [--svg FILE] [--json FILE] [--csv FILE] [--strict] INPUT\n"
    "Reads a rigidsum component input file, computes the structure as rigidsum\n"
    "does, and writes a three-view drawing (SVG) and the results (JSON, CSV).\n"
    "With none of --svg, --json and --csv, the drawing goes to INPUT's name with\n"
    ".svg in the working directory. rigidsum.out and rigidsum.dbg are not written.\n"
    "\n"
    "  --svg FILE    write the drawing to FILE\n"
    "  --json FILE   write the results as one JSON object to FILE\n"
    "  --csv FILE    write one CSV row per component and one for the system\n"
    "                (a FILE of - is standard output)\n"
    "  --strict      exit with status 1 when there is a warning\n"
    "  --help        show this text and exit\n"
    "  --version     show the version and exit\n"
    "\n"
    "Warnings on standard error, the same as rigidsum's, tell what the reading\n"
    "left out and which components could not be computed; the JSON and the\n"
    "drawing list them too.\n"
    "\n"
    "Exit status: 0 when every file was written; 1 when they were but there were\n"
    "warnings (only with --strict); 2 on any error.\n";

enum OutputKind { OUT_SVG = 0, OUT_JSON = 1, OUT_CSV = 2, OUT_COUNT = 3 };
constexpr const char* OUTPUT_OPTIONS[OUT_COUNT] = {"svg", "json", "csv"};

struct Options {
  std::string output[OUT_COUNT];  // empty: not asked for
  std::string input;
  bool help = false, version = false, strict = false;
};

int Fail(std::FILE* err, const std::string& message) {
  std::fprintf(err, "rigidsum-view: %s\n", CleanText(message).c_str());
  return 2;
}

// Reads the arguments into `o`. Returns 0, or 2 with `message` set. --help
// and --version end the reading where they stand.
int ParseArguments(int argc, char** argv, Options& o, std::string& message) {
  bool options_done = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (!options_done && arg == "--") {
      options_done = true;
      continue;
    }
    if (options_done || arg.size() < 2 || arg[0] != '-') {
      if (!o.input.empty()) {
        message = "more than one input file: " + o.input + " and " + std::string(arg);
        return 2;
      }
      o.input = arg;
      continue;
    }
    const std::size_t equals = arg.find('=');
    const std::string_view name = arg.substr(0, equals);
    if (name == "--help" || name == "-h" || name == "--version") {
      if (equals != std::string_view::npos) {
        message = "option " + std::string(name) + " takes no value";
        return 2;
      }
      (name == "--version" ? o.version : o.help) = true;
      return 0;
    }
    if (name == "--strict") {
      if (equals != std::string_view::npos) {
        message = "option --strict takes no value";
        return 2;
      }
      o.strict = true;
      continue;
    }
    int kind = 0;
    while (kind < OUT_COUNT && name != std::string("--") + OUTPUT_OPTIONS[kind]) ++kind;
    if (kind == OUT_COUNT) {
      message = "unknown option " + std::string(name) + " (see rigidsum-view --help)";
      return 2;
    }
    std::string_view value;
    if (equals != std::string_view::npos) {
      value = arg.substr(equals + 1);
    } else if (i + 1 < argc) {
      value = argv[++i];
    }
    if (value.empty()) {
      message = "option " + std::string(name) + " needs a file name";
      return 2;
    }
    o.output[kind] = value;
  }
  if (o.input.empty()) {
    message = "no input file given (see rigidsum-view --help)";
    return 2;
  }
  return 0;
}

// The input's file name with ".svg" in place of its extension, without the
// directories: "examples/aircraft.inp" -> "aircraft.svg".
std::string DefaultDrawingName(const std::string& input) {
  std::string base = input.substr(input.rfind('/') == std::string::npos ? 0 : input.rfind('/') + 1);
  const std::size_t dot = base.rfind('.');
  if (dot != std::string::npos && dot > 0) base.erase(dot);
  return base + ".svg";
}

// "-" names standard output.
constexpr std::string_view STANDARD_OUTPUT = "-";

// True when both names reach one existing file, or are the same name.
bool SameFile(const std::string& a, const std::string& b) {
  if (a == b) return true;
  struct stat sa, sb;
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

// Refuses an output that would replace the input or another output.
int CheckOutputs(const Options& o, const std::string& input, std::string& message) {
  for (int k = 0; k < OUT_COUNT; ++k) {
    if (o.output[k].empty()) continue;
    if (o.output[k] != STANDARD_OUTPUT && SameFile(o.output[k], input)) {
      message = o.output[k] + " is the input file: not overwriting it";
      return 2;
    }
    for (int j = 0; j < k; ++j) {
      if (!o.output[j].empty() && SameFile(o.output[j], o.output[k])) {
        message = std::string("--") + OUTPUT_OPTIONS[j] + " and --" + OUTPUT_OPTIONS[k] +
                  " name the same file " + o.output[k];
        return 2;
      }
    }
  }
  return 0;
}

// Writes `content` to standard output `out`. Returns 0, or 2 with `message`.
int WriteToOutput(std::FILE* out, const std::string& content, std::string& message) {
  errno = 0;
  if (std::fwrite(content.data(), 1, content.size(), out) == content.size() && std::fflush(out) == 0) return 0;
  message = std::string("cannot write standard output: ") + std::strerror(errno != 0 ? errno : EIO);
  return 2;
}

// Creates or replaces `name` with `content`. Returns 0, or 2 with `message`.
int WriteWhole(const std::string& name, const std::string& content, std::string& message) {
  std::FILE* f = std::fopen(name.c_str(), "wb");
  if (f == nullptr) {
    message = "cannot create " + name + ": " + std::strerror(errno);
    return 2;
  }
  const bool written = std::fwrite(content.data(), 1, content.size(), f) == content.size();
  int error = written ? 0 : errno;
  if (std::fclose(f) != 0 && error == 0) error = errno;
  if (!written || error != 0) {
    message = "cannot write " + name + ": " + std::strerror(error != 0 ? error : EIO);
    return 2;
  }
  return 0;
}

}  // namespace

int RunViewCommand(int argc, char** argv, std::FILE* out, std::FILE* err) {
  Options o;
  std::string message;
  if (ParseArguments(argc, argv, o, message) != 0) return Fail(err, message);
  if (o.help) {
    std::fputs(USAGE, out);
    return std::fflush(out) == 0 ? 0 : 2;
  }
  if (o.version) {
    std::fputs("rigidsum-view " RIGIDSUM_VERSION "\n", out);
    return std::fflush(out) == 0 ? 0 : 2;
  }

  auto model = std::make_unique<ViewModel>();
  if (LoadModel(o.input, *model, message) != LOAD_OK) return Fail(err, message);
  if (o.output[OUT_SVG].empty() && o.output[OUT_JSON].empty() && o.output[OUT_CSV].empty())
    o.output[OUT_SVG] = DefaultDrawingName(model->input_name);
  if (CheckOutputs(o, model->input_name, message) != 0) return Fail(err, message);

  const std::vector<std::string> warnings = RunWarnings(*model);
  for (const std::string& warning : warnings)
    std::fprintf(err, "rigidsum-view: warning: %s\n", CleanText(warning).c_str());
  for (int k = 0; k < OUT_COUNT; ++k) {
    if (o.output[k].empty()) continue;
    const std::string content = k == OUT_SVG    ? SvgSheet(*model)
                                : k == OUT_JSON ? JsonExport(*model)
                                                : CsvExport(*model);
    const int written = o.output[k] == STANDARD_OUTPUT ? WriteToOutput(out, content, message)
                                                       : WriteWhole(o.output[k], content, message);
    if (written != 0) return Fail(err, message);
  }
  return o.strict && !warnings.empty() ? 1 : 0;
}

}  // namespace rigidsum_view
