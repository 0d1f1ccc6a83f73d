// The console program's command line:
//   rigidsum [-o DIR] [-q] [--strict] [FILE]      rigidsum --help | --version
//   rigidsum --to-model FILE                      rigidsum --to-input MODEL
// Without FILE the program asks for it on the console.
#pragma once

#include <string>

namespace rigidsum {

struct CommandLine {
  std::string input;       // FILE; empty: ask on the console
  std::string output_dir;  // -o, --output-dir: where the two files go; empty: here
  bool quiet = false;      // -q, --quiet: no console lines
  bool strict = false;     // --strict: status 1 after a warning or a solver failure
  bool summary = false;    // --summary: the totals on standard output after the closing line
  bool help = false;       // -h, --help
  bool version = false;    // --version
  bool to_model = false;   // --to-model: write the model of FILE to standard output
  bool to_input = false;   // --to-input: write the input file of the model FILE to standard output
};

// Reads the arguments. Returns false with `problem` saying what is wrong:
// an unknown option, an option without its value, two input files, an
// empty name, or "-" as the input (which must be a file that can be read
// twice). --help and
// --version end the reading where they stand.
bool ParseCommandLine(int argc, char** argv, CommandLine& line, std::string& problem);

// The text of --help.
std::string UsageText();

}  // namespace rigidsum
