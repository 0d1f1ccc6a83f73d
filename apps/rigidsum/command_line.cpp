// The command line: see command_line.h.
#include "command_line.h"

#include <string_view>

#include "common/arguments.h"
#include "rigidsum/describe.h"

namespace rigidsum {
namespace {

constexpr const char* USAGE =
    "Usage: rigidsum [OPTIONS] [FILE]\n"
    "Computes the weight, centre of gravity, inertias and principal axes of a\n"
    "structure described in FILE, a component input file, and writes the report\n"
    "rigidsum.out and the trace rigidsum.dbg. FILE is opened as given or with\n"
    "\".inp\" added. Without FILE the program asks for it on the console.\n"
    "\n"
    "  -o, --output-dir DIR  write rigidsum.out and rigidsum.dbg into DIR\n"
    "                        (default: the working directory)\n"
    "  -q, --quiet           no console lines; warnings, the floating-point note\n"
    "                        and errors still go to standard error\n"
    "      --strict          exit with status 1 when the run writes a warning or\n"
    "                        the eigen solver fails (both files are written)\n"
    "  -h, --help            show this text and exit\n"
    "      --version         show the version and exit\n"
    "\n"
    "FILE must be a regular file, since it is read twice; standard input (\"-\")\n"
    "will not do. Warnings on standard error tell what the reading left out and\n"
    "which components could not be computed.\n"
    "\n"
    "Exit status:\n"
    "  0  the run completed (also when the eigen solver fails, without --strict),\n"
    "     or a blank file name at the prompt\n"
    "  1  the run completed, with a warning or a solver failure (only with\n"
    "     --strict)\n"
    "  2  the run failed: a file cannot be opened, created or written, the input\n"
    "     holds more than 200 components or changed while it was read, the\n"
    "     console input ended, or the command line is wrong; rigidsum.out and\n"
    "     rigidsum.dbg are then left as they were\n";

}  // namespace

std::string UsageText() { return USAGE; }

bool ParseCommandLine(int argc, char** argv, CommandLine& line, std::string& problem) {
  ArgumentReader reader(argc, argv);
  for (Argument a; reader.Next(a);) {
    if (!a.is_option) {
      if (a.text.empty()) {
        problem = EmptyInputNameText();
        return false;
      }
      if (a.text == "-") {
        problem = InputNotStandardInputText();
        return false;
      }
      if (!line.input.empty()) {
        problem = TwoInputsText(line.input, a.text);
        return false;
      }
      line.input = a.text;
      continue;
    }
    const bool flag = !a.has_value;
    if (flag && (a.name == "-h" || a.name == "--help")) {
      line.help = true;
      return true;
    }
    if (flag && a.name == "--version") {
      line.version = true;
      return true;
    }
    if (flag && (a.name == "-q" || a.name == "--quiet")) {
      line.quiet = true;
      continue;
    }
    if (flag && (a.name == "--to-model" || a.name == "--to-input")) {
      bool& mode = a.name == "--to-model" ? line.to_model : line.to_input;
      mode = true;
      if (line.to_model && line.to_input) {
        problem = ConversionsTogetherText();
        return false;
      }
      continue;
    }
    if (flag && a.name == "--strict") {
      line.strict = true;
      continue;
    }
    if (a.name != "-o" && a.name != "--output-dir") {
      problem = UnknownOptionText(a.text);
      return false;
    }
    std::string_view value = a.value;
    if (!a.has_value) reader.TakeValue(value);
    if (value.empty()) {
      problem = OptionNeedsValueText(a.name, "a directory");
      return false;
    }
    line.output_dir = value;
  }
  if ((line.to_model || line.to_input) && line.input.empty()) {
    problem = ConversionNeedsFileText(line.to_model ? "--to-model" : "--to-input");
    return false;
  }
  return true;
}

}  // namespace rigidsum
