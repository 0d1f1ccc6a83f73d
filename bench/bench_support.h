// What the benchmarks share: one typical component of each shape code,
// component input files of any size built from them, and an output file that
// discards what it is given.
#pragma once

#include <cstdio>
#include <string>

#include "input/component.h"
#include "report/out_file.h"

namespace rigidsum::bench {

constexpr int SHAPE_CODES = 13;

// A component as an engineer would type it: name, code, rho, a..e, and the
// nine coordinates of P1, P2, P3.
struct SampleComponent {
  const char* name;
  int code;
  double rho, a, b, c, d, e;
  double points[9];
};

// The typical component of shape code `code` (1 to 13).
const SampleComponent& SampleForCode(int code);

// The row the read pass makes of that component (name blank-padded).
Component SampleRow(int code);

// Writes the three input lines of the component at 1-based `position` of a
// generated file: the samples in code order 1..13, over and over, each copy
// moved by a small offset that depends on its position so that no two
// neighbours sit at the same place.
void WriteComponentLines(std::FILE* out, long position);

// An input file of `ncomp` complete components, then `extra_lines` lines of
// the next component (0 to 2: an incomplete last record).
void WriteInput(std::FILE* out, long ncomp, int extra_lines);

// The same file as a string.
std::string MakeInput(long ncomp);

// Points `file` at /dev/null (one descriptor shared by all) with the
// report's buffering and line ends, so that a benchmark pays for every write
// the program makes but no disk.
void AttachNullFile(OutFile& file, const char* name);

}  // namespace rigidsum::bench
