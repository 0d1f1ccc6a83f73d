// The command line of rigidsum-view:
//   rigidsum-view [--svg FILE] [--json FILE] [--csv FILE] [--urdf FILE]
//                 [--sdf FILE] [--jsbsim FILE] [--strict] INPUT
// reads INPUT as rigidsum does, runs the whole computation and writes the
// files asked for; with none asked, the drawing goes to INPUT's name with
// ".svg" in place of its extension, in the working directory.
#pragma once

#include <cstdio>

namespace rigidsum_view {

// Runs the program. Returns the exit status: 0 when every file asked for was
// written (components whose results are not finite are warnings, on `err`,
// not failures), 1 instead with --strict when there was a warning; 2 after
// one line on `err` for a wrong command line, an input that cannot be opened
// or read, or an output that cannot be written (a URDF, SDF or JSBSim file
// also when the structure's weight, CG or inertias are not finite numbers:
// then no file is written). An output named "-" goes to
// `out`.
// --help and --version print on `out` and return 0.
int RunViewCommand(int argc, char** argv, std::FILE* out, std::FILE* err);

}  // namespace rigidsum_view
