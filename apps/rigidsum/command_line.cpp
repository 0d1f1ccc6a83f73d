// The command line: see command_line.h.
#include "command_line.h"

#include <string_view>

#include "common/arguments.h"
#include "common/program_messages.h"

namespace rigidsum {
namespace {

// The limit of 200 and the 0.4 rule are written out as plain text here, so they do not follow a
// change of RIGIDSUM_TABLE_SIZE or of the rule.
constexpr const char* USAGE =
    "Usage: rigidsum [OPTIONS] [FILE]\n"
    "       rigidsum --to-model FILE | --to-input MODEL\n"
    "Computes the weight, centre of gravity, inertias and principal axes of a\n"
    "structure described in FILE, a component input file, and writes the report\n"
    "rigidsum.out and the trace rigidsum.dbg. FILE is opened as given or with\n"
    "\".inp\" added. Without FILE the program asks for it on the console.\n"
    "FILE may also be a model file (TOML, docs/model.md): one whose name ends in\n"
    "\".toml\" or that holds a line \"[[component]]\" or \"[units]\". Its report\n"
    "copies the model's input file as its input.\n"
    "\n"
    "  -o, --output-dir DIR  write rigidsum.out and rigidsum.dbg into DIR\n"
    "                        (default: the working directory); refused with\n"
    "                        --to-model and --to-input, which write to standard\n"
    "                        output (redirect it: > DIR/NAME)\n"
    "  -q, --quiet           no console lines; warnings, the floating-point note\n"
    "                        and errors still go to standard error\n"
    "      --strict          exit with status 1 when the run writes a warning or\n"
    "                        the eigen solver fails (both files are written)\n"
    "      --summary         after the closing line, also with -q, write the\n"
    "                        weight, CG and inertia about the CG of the structure\n"
    "                        and of each group to standard output, in the\n"
    "                        model's units (the report's for an input file)\n"
    "      --to-model        write the model of the input file FILE to standard\n"
    "                        output, each number read back to the same double;\n"
    "                        a note for each rho above 0.4 it takes as a weight\n"
    "      --to-input        write the input file of the model FILE to standard\n"
    "                        output; a warning for each component it cannot give\n"
    "                        exactly (a value rounded to fit 80 columns, a weight\n"
    "                        or density the 0.4 rule would read the other way);\n"
    "                        an input file FILE is refused\n"
    "  -h, --help            show this text and exit\n"
    "      --version         show the version and exit\n"
    "\n"
    "In an input file rho is a density in lb/in3 up to 0.4 and a weight in lb\n"
    "above it (the 0.4 rule), for the shapes that take either: a density above\n"
    "0.4 (lead 0.41, tungsten and gold 0.70) cannot be given as one. Give the\n"
    "part's weight instead, or a model file's \"density\" (docs/model.md).\n"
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
    "     holds more than 200 components or changed while it was read, a model\n"
    "     has an error (its file, line and column are named) or a name that an\n"
    "     input file cannot hold, the console input ended, or the command line\n"
    "     is wrong; rigidsum.out and rigidsum.dbg are then left as they were\n";

}  // namespace

std::string UsageText() { return USAGE; }

// Takes the arguments in one pass, then checks the combinations that depend on the whole line.
// Fields are only ever set, never cleared, so `line` must come in fresh: an input left from an
// earlier call would count as the first of two. On false, `line` may be partly filled.
bool ParseCommandLine(int argc, char** argv, CommandLine& line, std::string& problem) {
  ArgumentReader reader(argc, argv);
  for (Argument a; reader.Next(a);) {
    if (!a.is_option) {
      // An empty `line.input` later means that the program asks on the console, so an empty
      // argument must be refused here or it would pass for no FILE at all. The test for a second
      // input below relies on this too.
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
    // A flag with a value attached matches none of the flag branches and falls through to the
    // unknown option message, which quotes the argument whole.
    const bool flag = !a.has_value;
    // Returning at once skips the checks after the loop, so "--to-model --help" succeeds without a
    // FILE. A mistake standing before --help is still reported first.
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
      // Both flags are tested after either is set, so the pair is refused in whichever order it
      // comes, while giving the same one twice changes nothing.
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
    if (flag && a.name == "--summary") {
      line.summary = true;
      continue;
    }
    // Whatever is left must be the output directory option, so the branch for a new option has to
    // stand above this test.
    if (a.name != "-o" && a.name != "--output-dir") {
      problem = UnknownOptionText(a.text);
      return false;
    }
    std::string_view value = a.value;
    // The directory is either attached to the option or taken from the next argument. One
    // emptiness test then covers a missing value and an empty one, which would otherwise read as
    // the working directory.
    if (!a.has_value) reader.TakeValue(value);
    if (value.empty()) {
      problem = OptionNeedsValueText(a.name, "a directory");
      return false;
    }
    // A repeated option replaces the earlier value, unlike a second FILE: "-o a -o b" writes into
    // b.
    line.output_dir = value;
  }
  // This waits for the end of the loop because FILE may stand before or after the flag. A
  // conversion needs its file on the command line and does not fall back to the console question.
  if ((line.to_model || line.to_input) && line.input.empty()) {
    // The loop has refused both conversions together, so exactly one is set here and the message
    // names the right one.
    problem = ConversionNeedsFileText(line.to_model ? "--to-model" : "--to-input");
    return false;
  }
  // A nonempty `output_dir` is proof that the option was given, since the loop refuses an empty
  // directory. The other options, such as --quiet or --strict, are accepted here beside a
  // conversion.
  if ((line.to_model || line.to_input) && !line.output_dir.empty()) {
    problem = ConversionOutputDirText(line.to_model ? "--to-model" : "--to-input");
    return false;
  }
  return true;
}

}  // namespace rigidsum
