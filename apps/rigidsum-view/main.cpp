// rigidsum-view: draws a structure in three views and exports its results
// as JSON or CSV, from the same input file and computation as rigidsum.
#include <cstdio>

#include "common/standard_streams.h"
#include "view_cli.h"

int main(int argc, char** argv) {
  rigidsum::HoldClosedStandardStreams();  // so that no output file takes a standard stream's place
  rigidsum::HandleSignals();
  return rigidsum_view::RunViewCommand(argc, argv, stdout, stderr);
}
