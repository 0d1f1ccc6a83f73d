// rigidsum-view: draws a structure in three views and exports its results
// as JSON or CSV, from the same input file and computation as rigidsum.
#include <cstdio>

#include "view/view_cli.h"

int main(int argc, char** argv) { return rigidsum_view::RunViewCommand(argc, argv, stdout, stderr); }
