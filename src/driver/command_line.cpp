// The command line: see command_line.h.
#include "driver/command_line.h"

#include <string_view>

namespace rigidsum {
namespace {

// Turns the program's argument list into a CommandLine, or into one sentence saying why it cannot.
// ParseCommandLine walks the arguments once from left to right, telling file names from options,
// and stops at the first error or at a request for help or version. The usage text is kept apart
// from the parser, so a change to an option has to be made in both. Nothing is opened or printed
// here: the caller acts on the fields and on the returned bool.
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

// On false, `problem` holds the reason and `line` keeps whatever earlier arguments had set.
// `line.input` must be empty on entry, since a filled one counts as a first file name.
bool ParseCommandLine(int argc, char** argv, CommandLine& line, std::string& problem) {
  bool options_done = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Only the first "--" is swallowed; after it "-q" is a file name, and so is a second "--".
    if (!options_done && arg == "--") {
      options_done = true;
      continue;
    }
    // The size test sends an empty argument and a lone "-" here as well, so both get their own
    // message instead of "unknown option".
    if (options_done || arg.size() < 2 || arg[0] != '-') {
      if (arg.empty()) {
        problem = "an empty input file name";
        return false;
      }
      if (arg == "-") {
        problem = "the input must be a file that can be read twice, not standard input";
        return false;
      }
      if (!line.input.empty()) {
        problem = "more than one input file: " + line.input + " and " + std::string(arg);
        return false;
      }
      line.input = arg;
      continue;
    }
    if (arg == "-h" || arg == "--help") {
      line.help = true;
      // Returns at once, so later arguments are not looked at: "--help --bogus" succeeds, while
      // "--bogus --help" fails.
      return true;
    }
    if (arg == "--version") {
      line.version = true;
      return true;
    }
    if (arg == "-q" || arg == "--quiet") {
      line.quiet = true;
      continue;
    }
    if (arg == "--strict") {
      line.strict = true;
      continue;
    }
    // -o DIR, -oDIR, --output-dir DIR, --output-dir=DIR
    std::string_view value;
    bool has_value = false;
    if (arg == "-o" || arg == "--output-dir") {
      if (i + 1 < argc) {
        // Takes the next argument whatever it looks like and steps past it: in "-o -q" the
        // directory is "-q" and quiet stays unset.
        value = argv[++i];
        has_value = true;
      }
    } else if (arg.rfind("--output-dir=", 0) == 0) {
      value = arg.substr(13);
      has_value = true;
    } else if (arg.rfind("-o", 0) == 0 && arg.rfind("--", 0) != 0) {
      value = arg.substr(2);
      has_value = true;
    } else {
      problem = "unknown option " + std::string(arg);
      return false;
    }
    if (!has_value || value.empty()) {
      // Cuts the name at "=", so "--output-dir=" is reported as "--output-dir"; with no "=", find
      // gives npos and the whole argument is kept.
      problem = "option " + std::string(arg.substr(0, arg.find('='))) + " needs a directory";
      return false;
    }
    line.output_dir = value;
  }
  return true;
}

}  // namespace rigidsum
